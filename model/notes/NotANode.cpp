#include "model/notes/NotANode.h"

#include "language/core/Action.h"
#include "model/attributes/Value.h"
#include "model/notes/NodeVector.h"

NotANode* NotANode::Get()
{
    // Made once and never destroyed, so it outlives every caller.
    static NotANode* const shared = new NotANode();
    return shared;
}

Node* NotANode::Root() const { return const_cast<NotANode*>(this); }

// A value handed to a note becomes the note's; the null note keeps nothing.
void NotANode::Set(Attribute*, OwnedValue&&) {}

void NotANode::Set(std::string_view, OwnedValue&&) {}

void NotANode::DoSet(Attribute*, OwnedValue&&) {}

boost::shared_ptr<Action> NotANode::GetAction(std::string_view) const
{
    return boost::shared_ptr<Action>(Action::Create(""));
}

boost::shared_ptr<Action> NotANode::GetAction(const Attribute*) const
{
    return boost::shared_ptr<Action>(Action::Create(""));
}

NodeVector NotANode::GetSelectedCells() const { return {}; }
