/*
 * Reads a note through a bare pointer: a null one is swapped for the NotANode object, and an
 * invalid note gives an empty rectangle or name.
 */
#include "model/notes/VylNode.h"

#include "model/notes/Node.h"
#include "model/notes/NotANode.h"

boost::shared_ptr<VylNode> VylNode::For(Node* node) { return boost::shared_ptr<VylNode>(new VylNode(node)); }

SRect VylNode::Rect() const
{
    const Node* node = node_ ? node_ : NotANode::Get();
    if (node->Invalid())
        return SRect(0, 0, 0, 0);
    double x = node->GetDouble("Xpos");
    double y = node->GetDouble("Ypos");
    // The last two arguments are edges, not sizes: Xpos 2 with Width 3 gives a right edge of 5.
    return SRect(x, y, x + node->GetDouble("Width"), y + node->GetDouble("Height"));
}

std::string VylNode::Name() const
{
    const Node* node = node_ ? node_ : NotANode::Get();
    return node->Invalid() ? std::string() : node->Name();
}

std::string VylNode::WorkingString() const
{
    // Lock() hands out this same non-recursive mutex, so a caller already holding it must not call
    // here.
    std::lock_guard guard(lock_);
    return workingString_;
}

void VylNode::WorkingString(std::string text)
{
    std::lock_guard guard(lock_);
    workingString_ = std::move(text);
}
