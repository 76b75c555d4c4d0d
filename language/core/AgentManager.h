#pragma once

class Hypertext;
class Node;

// Schedules and runs the agent updates of one document. Updates happen only while it is
// enabled, never while the document is being written, and never while agents are
// switched off for the whole application.
class AgentManager {
public:
    AgentManager() = default;
    AgentManager(const AgentManager&) = delete;
    AgentManager& operator=(const AgentManager&) = delete;
    virtual ~AgentManager() = default;

    // Bracket writing the document.
    virtual void WillWrite() { writing_ = true; }
    virtual void DidWrite() { writing_ = false; }
    virtual bool IsWriting() const { return writing_; }
    // Updates every agent and note of the document at once.
    virtual void UpdateNow(Hypertext* document);
    // Updates one agent.
    virtual void Update(Node* agent);
    virtual bool IsEnabled() const { return enabled_; }
    virtual void Enable(bool enabled) { enabled_ = enabled; }

    // The switch for every document of the application.
    static bool GloballyEnabled();
    static void SetGloballyEnabled(bool enabled);

private:
    bool enabled_ = true;
    bool writing_ = false;
};
