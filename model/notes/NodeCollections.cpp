/*
 * Builds each list by following the tree links and adding node pointers to a fresh NodeVector.
 * Whole subtrees go through Below, which holds the document's tree lock for the entire walk, while
 * sibling lists go through SiblingsFrom, which skips adornments. Adornments and ancestors have
 * walks of their own, and the selection comes from HypertextSelection.
 */
#include "model/notes/NodeCollections.h"

#include "model/notes/Hypertext.h"
#include "model/notes/HypertextSelection.h"
#include "model/notes/Node.h"

#include <mutex>
#include <vector>

NodeVector NodeCollections::Below(const Node* top)
{
    NodeVector found;
    const Hypertext* document = top->GetHypertext();
    // The lock belongs to the document, so a note outside any document answers an empty list.
    if (!document)
        return found;
    std::lock_guard tree(document->TreeLock());
    Node* const sentinel = top->Sentinel();
    // The walk begins at the first son, so top itself is not listed; the sentinel keeps Next()
    // from running on past the subtree.
    for (Node* node = top->Son(); node && node != sentinel; node = node->Next())
        found.Add(node);
    return found;
}

NodeVector NodeCollections::SiblingsFrom(const Node* first)
{
    NodeVector found;
    for (const Node* node = first; node; node = node->Brother())
        if (!node->IsAdornment())
            found.Add(const_cast<Node*>(node));
    return found;
}

NodeVector NodeCollections::All() const
{
    Node* root = Valid() ? note_->Root() : nullptr;
    return root ? Below(root) : NodeVector();
}

NodeVector NodeCollections::Ancestors() const
{
    NodeVector found;
    for (Node* node = note_->Father(); node; node = node->Father())
        found.Add(node);
    return found;
}

NodeVector NodeCollections::Adornments() const
{
    const Node* container = note_->GetOriginal();
    int32_t left = container->AdornmentChildCount();
    // The count lets a container without adornments answer at once. Adornments usually lie
    // together at one end of their container (behind the notes, or made before them), so
    // the walk comes in from both ends and stops once it has found them all.
    std::vector<Node*> fromFront;
    std::vector<Node*> fromBack;
    Node* front = container->Son();
    Node* back = container->YoungestSon();
    auto take = [&left](Node* child, std::vector<Node*>& into) {
        if (left > 0 && child->IsAdornment()) {
            into.push_back(child);
            --left;
        }
    };
    // For children A1 N1 N2 A2 A3 with a count of 3, the first round takes A1 and A3, the second
    // A2, and N2 is never tested. fromBack then holds A3 A2 and is read in reverse, giving A1 A2
    // A3.
    while (left > 0 && front && back) {
        take(front, fromFront);
        // With an odd number of children both ends meet here on the middle one, already taken from
        // the front. With an even number, front steps onto back after both were tested, and the
        // second check ends the walk.
        if (front == back)
            break;
        take(back, fromBack);
        front = front->Brother();
        if (front == back)
            break;
        back = back->ElderBrother();
    }
    NodeVector found;
    for (Node* adornment : fromFront)
        found.Add(adornment);
    for (auto adornment = fromBack.rbegin(); adornment != fromBack.rend(); ++adornment)
        found.Add(*adornment);
    return found;
}

NodeVector NodeCollections::Descendants() const { return Below(note_); }

NodeVector NodeCollections::Children() const
{
    NodeVector found;
    for (Node* child = note_->Son(); child; child = child->Brother())
        found.Add(child);
    return found;
}

NodeVector NodeCollections::Siblings() const
{
    Node* parent = note_->Father();
    return parent ? SiblingsFrom(parent->Son()) : NodeVector();
}

NodeVector NodeCollections::YoungerSiblings() const
{
    return note_->Father() ? SiblingsFrom(note_->Brother()) : NodeVector();
}

NodeVector NodeCollections::ThisAndYoungerSiblings() const
{
    // Without the father test a root would be listed as its own sibling.
    return note_->Father() ? SiblingsFrom(note_) : NodeVector();
}

NodeVector NodeCollections::GetSelectedCells() const
{
    return HypertextSelection(note_->GetHypertext()).SelectedNodes();
}
