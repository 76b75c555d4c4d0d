/*
 * Answers each macro lookup with the empty text, whatever the name.
 */
#include "language/core/MacroList.h"

MacroList::MacroList(Hypertext*) {}

std::string MacroList::Get(std::string_view) const { return {}; }
