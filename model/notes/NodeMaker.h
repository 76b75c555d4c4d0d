#pragma once

#include "model/attributes/AttributeType.h"

#include <string_view>

class Hypertext;
class Node;

// The factory through which the rest of the system makes notes: plain notes, aliases,
// adornments and agents, and user attributes in the document's registry. It decides where
// a new note goes, whether it is initialised (which runs its container's OnAdd) and which
// change facets its container receives. A short-lived value; it records nothing for undo.
//
// Throughout, the elder is the sibling after which the new note goes; a missing, invalid
// or hidden elder makes the note the parent's first child.
class NodeMaker {
public:
    explicit NodeMaker(Hypertext* document) : document_(document) {}
    explicit NodeMaker(const Node* note);
    virtual ~NodeMaker() = default;

    // A missing parent means the root; the outline order is recomputed afterwards.
    virtual Node* MakeNode(std::string_view name, Node* parent, Node* elder, double x, double y);
    virtual Node* Make(std::string_view name, Node* parent, Node* elder, double x, double y);
    // For making many notes in a row: the outline order is only marked stale.
    virtual Node* MakeWithoutOutlineUpdate(std::string_view name, Node* parent, Node* elder, double x, double y);
    // For readers that fill in the values afterwards: no initialisation, so no OnAdd.
    virtual Node* MakeDontInitialize(std::string_view name, Node* parent, Node* elder, double x, double y);
    // At the first free place to the right of the elder, row after row downward; (0, 0)
    // without an elder.
    virtual Node* Make(std::string_view name, Node* parent, Node* elder);

    // None for a hidden note, one that cannot be aliased, or the root. An alias of an
    // alias stands for the same original.
    virtual Node* MakeAlias(Node* note);
    virtual Node* MakeAlias(Node* original, Node* parent, Node* elder);
    virtual Node* MakeAlias(Node* original, Node* parent, Node* elder, double x, double y);

    // Named by a default AdornmentSpec.
    virtual Node* MakeAdornment(std::string_view name, Node* parent, Node* elder);
    virtual Node* MakeAdornment(
        std::string_view name, Node* parent, Node* elder, double x, double y, bool initialize);
    virtual Node* MakeAgent(std::string_view name, Node* parent, Node* elder, double x, double y, bool initialize);
    virtual Node* MakeAgent(std::string_view name, Node* parent, Node* elder);

    // A user attribute, unless one of that name exists.
    virtual void MakeAttribute(
        std::string_view name, std::string_view category, bool editable, AttributeType::Type type);
    virtual void SortAttributes();
    virtual Node* Root() const;

private:
    enum class Outline { kRecompute, kMarkStale, kLeave };

    Node* MakeNote(std::string_view name, Node* parent, Node* elder, double x, double y, bool initialize,
        Outline outline);

    Hypertext* document_;
};
