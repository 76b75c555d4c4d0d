/*
 * Holds the application-wide agent switch in one atomic flag, on from the start, so threads can
 * read and set it without a lock.
 */
#include "language/core/AgentManager.h"

#include <atomic>

namespace {

std::atomic<bool>& GlobalSwitch()
{
    static std::atomic<bool> enabled{true};
    return enabled;
}

} // namespace

void AgentManager::UpdateNow(Hypertext*) {}

void AgentManager::Update(Node*) {}

bool AgentManager::GloballyEnabled() { return GlobalSwitch().load(); }

void AgentManager::SetGloballyEnabled(bool enabled) { GlobalSwitch().store(enabled); }
