#include "language/core/Agent.h"

#include "language/core/MatchList.h"

Agent* Agent::Create(std::string_view name, Node* parent, Node* after, double x, double y, bool initialize)
{
    // Owned by the parent from the moment it is attached.
    Agent* agent = new Agent(name, parent, after, x, y);
    if (initialize)
        agent->Initialize();
    agent->NewlyCreated(true);
    return agent;
}

void Agent::PrepareContext(MatchList& matches) { matches.CurrentAgent(this); }
