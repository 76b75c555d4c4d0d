#pragma once

#include "model/notes/Node.h"

#include <string>
#include <string_view>

// A note that gathers aliases of the notes matching its query. For now it is only the
// kind: it says it is an agent, is written as one, takes no children of the user's and
// presents itself to the code it runs as the current agent.
class Agent : public Node {
public:
    // Made as a note is, then marked newly created.
    static Agent* Create(
        std::string_view name, Node* parent, Node* after, double x, double y, bool initialize = true);

    using Node::Node;

    std::string XMLKind() const override { return "agent"; }
    void PrepareContext(MatchList& matches) override;
    bool CanBeAliased() const override { return true; }
    bool IsAgent() const override { return true; }
    bool CanReceiveChildren() const override { return false; }
};
