#pragma once

#include <cstdint>
#include <unordered_set>

class TreeComparator;

// An intrusive ordered tree: each element carries the links to its parent, its first
// and last child and its two neighbouring siblings, so attaching, detaching and walking
// never allocate. Notes and attribute definitions are kinds of it (through TTree). The
// tree owns nothing: the kinds decide who destroys whom.
class Tree {
public:
    Tree() = default;
    // A copy is a detached element: links belong to the place in a tree, not to the value.
    Tree(const Tree&) {}
    Tree& operator=(const Tree&) { return *this; }
    virtual ~Tree();

    virtual bool Validate() const;
    // False when the links from this element on (its children and younger brothers)
    // reach an element already in seen (a cycle) or disagree with each other (a child
    // whose father is not its parent, a brother with another father or elder brother).
    // Every element reached is added to seen.
    virtual bool ValidateInternal(std::unordered_set<const Tree*>& seen) const;
    virtual int32_t CountElderSiblings() const;

    // Attaching first unhooks the element, which keeps its own children. An element is
    // never attached below itself or below one of its descendants: that would cut the
    // subtree off into a cycle, so such a call changes nothing.
    virtual void AddSon(Tree* child);
    virtual void AddFirstSon(Tree* child);
    virtual void AddYoungestSon(Tree* child);
    virtual void AddBrother(Tree* sibling);
    virtual void AddElderBrother(Tree* sibling);

    virtual int32_t ChildCount() const;
    virtual bool HasChildren() const;
    virtual int64_t Descendants() const;
    // Height of the subtree: 1 for an element without children.
    virtual int32_t Depth() const;
    virtual bool IsRoot() const;
    virtual bool IsDescendedFrom(const Tree* other) const;
    virtual void Unhook();
    virtual void Sort(const TreeComparator& comparator);
    virtual void SortChildren(const TreeComparator& comparator);

    Tree* GetFather() const { return father_; }
    Tree* GetSon() const { return son_; }
    Tree* GetBrother() const { return brother_; }
    Tree* YoungestSon() const { return youngest_; }
    Tree* ElderBrother() const { return elder_; }
    // Preorder walks. Next from a top element visits its subtree and ends with null.
    Tree* Next() const;
    Tree* Previous() const;
    // The element that follows this element's whole subtree in preorder, or null.
    Tree* Sentinel() const;

protected:
    // Told just after the element joins a father and just before it leaves one, so that
    // kinds can keep a record per father without walking its children.
    virtual void JoinedFather() {}
    virtual void LeavingFather() {}

    // The links, for kinds that must relink directly; ValidateInternal checks the result.
    Tree* father_ = nullptr;
    Tree* brother_ = nullptr;
    Tree* son_ = nullptr;
    Tree* elder_ = nullptr;
    // The last child, kept so that appending does not walk the sibling chain.
    Tree* youngest_ = nullptr;
};
