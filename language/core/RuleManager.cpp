/*
 * Both calls return at once and leave the note untouched.
 */
#include "language/core/RuleManager.h"

RuleManager::RuleManager(Hypertext*) {}

void RuleManager::RunFor(Node*) {}

void RuleManager::Remove(Node*) {}
