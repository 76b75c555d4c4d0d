#pragma once

#include <atomic>

// An agent's result set: which notes the agent holds aliases of. Once its agent's
// document closes, it does no more work.
class AgentState {
public:
    AgentState() = default;
    AgentState(const AgentState&) = delete;
    AgentState& operator=(const AgentState&) = delete;
    virtual ~AgentState() = default;

    virtual void WillClose() { closing_.store(true); }
    virtual bool IsClosing() const { return closing_.load(); }

private:
    std::atomic<bool> closing_{false};
};
