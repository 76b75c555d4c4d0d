/*
 * Keeps an ordered tree through links to the father, the first and youngest sons and the
 * neighbours on both sides. Adding follows one order: refuse a move that would make a cycle,
 * Unhook the child, write the links in both directions, then call JoinedFather once the child is
 * in place. Unhook calls LeavingFather while the old links still stand. Nothing here deletes an
 * element or takes a lock; Node::Hide, for one, holds the tree lock around Unhook.
 */
#include "model/notes/Tree.h"

#include "model/notes/TreeComparator.h"

#include <algorithm>
#include <utility>
#include <vector>

Tree::~Tree() = default;

bool Tree::Validate() const { return true; }

// Follows this element's brothers as well as its sons. An element already in the caller's set
// counts as met twice and fails the check.
bool Tree::ValidateInternal(std::unordered_set<const Tree*>& seen) const
{
    // Walked with a stack rather than by recursion, so a long sibling chain or a deep
    // outline cannot exhaust the thread's stack.
    std::vector<const Tree*> pending{this};
    while (!pending.empty()) {
        const Tree* element = pending.back();
        pending.pop_back();
        if (!seen.insert(element).second) {
            return false;
        }
        if (const Tree* son = element->son_) {
            if (son->father_ != element) {
                return false;
            }
            pending.push_back(son);
        }
        if (const Tree* brother = element->brother_) {
            if (brother->elder_ != element || brother->father_ != element->father_) {
                return false;
            }
            pending.push_back(brother);
        }
    }
    return true;
}

int32_t Tree::CountElderSiblings() const
{
    int32_t count = 0;
    for (const Tree* elder = elder_; elder; elder = elder->elder_) {
        ++count;
    }
    return count;
}

void Tree::AddSon(Tree* child)
{
    if (!child || IsDescendedFrom(child)) {
        return;
    }
    // Unhooked before youngest_ is read, since the child may be the youngest itself: with sons A
    // and B, adding B again first makes A the youngest, then puts B back after it.
    child->Unhook();
    if (youngest_) {
        youngest_->brother_ = child;
        child->elder_ = youngest_;
    } else {
        son_ = child;
    }
    youngest_ = child;
    child->father_ = this;
    child->JoinedFather();
}

void Tree::AddFirstSon(Tree* child)
{
    if (!child || child == son_ || IsDescendedFrom(child)) {
        return;
    }
    child->Unhook();
    child->brother_ = son_;
    if (son_) {
        son_->elder_ = child;
    } else {
        youngest_ = child;
    }
    son_ = child;
    child->father_ = this;
    child->JoinedFather();
}

void Tree::AddYoungestSon(Tree* child)
{
    if (!HasChildren()) {
        AddFirstSon(child);
        return;
    }
    // Adding the youngest son again does nothing here, as AddBrother refuses an element as its own
    // brother; AddSon would unhook and rejoin it.
    youngest_->AddBrother(child);
}

void Tree::AddBrother(Tree* sibling)
{
    if (!sibling || sibling == brother_ || IsDescendedFrom(sibling)) {
        return;
    }
    // The sibling may come from the same father, so its old links go first: in A, B, C, calling
    // this on C with A gives B, C, A.
    sibling->Unhook();
    sibling->father_ = father_;
    sibling->elder_ = this;
    sibling->brother_ = brother_;
    if (brother_) {
        brother_->elder_ = sibling;
    } else if (father_) {
        father_->youngest_ = sibling;
    }
    brother_ = sibling;
    if (father_) {
        sibling->JoinedFather();
    }
}

void Tree::AddElderBrother(Tree* sibling)
{
    if (sibling == this) {
        return;
    }
    if (elder_) {
        elder_->AddBrother(sibling);
    } else if (father_) {
        father_->AddFirstSon(sibling);
    }
}

int32_t Tree::ChildCount() const
{
    int32_t count = 0;
    for (const Tree* child = son_; child; child = child->brother_) {
        ++count;
    }
    return count;
}

bool Tree::HasChildren() const { return son_ != nullptr; }

int64_t Tree::Descendants() const
{
    int64_t count = 0;
    std::vector<const Tree*> pending;
    if (son_) {
        pending.push_back(son_);
    }
    while (!pending.empty()) {
        const Tree* element = pending.back();
        pending.pop_back();
        ++count;
        if (element->brother_) {
            pending.push_back(element->brother_);
        }
        if (element->son_) {
            pending.push_back(element->son_);
        }
    }
    return count;
}

int32_t Tree::Depth() const
{
    int32_t depth = 1;
    // Each entry carries its level: a brother keeps it, a son adds one, so a leaf answers 1 and a
    // chain of three answers 3.
    std::vector<std::pair<const Tree*, int32_t>> pending;
    if (son_) {
        pending.emplace_back(son_, 2);
    }
    while (!pending.empty()) {
        auto [element, level] = pending.back();
        pending.pop_back();
        depth = std::max(depth, level);
        if (element->brother_) {
            pending.emplace_back(element->brother_, level);
        }
        if (element->son_) {
            pending.emplace_back(element->son_, level + 1);
        }
    }
    return depth;
}

bool Tree::IsRoot() const { return father_ == nullptr || father_ == this; }

// An element counts as descended from itself, which is how the add methods refuse to put one under
// itself. A null other gives false.
bool Tree::IsDescendedFrom(const Tree* other) const
{
    for (const Tree* element = this;; element = element->father_) {
        if (element == other) {
            return true;
        }
        if (element->IsRoot()) {
            return false;
        }
    }
}

void Tree::Unhook()
{
    if (!father_ && !brother_ && !elder_) {
        return;
    }
    if (father_) {
        LeavingFather();
    }
    // The tests against son_ and youngest_ spare a root that is its own father: it is not among
    // its sons, so its list must stay.
    if (elder_) {
        elder_->brother_ = brother_;
    } else if (father_ && father_->son_ == this) {
        father_->son_ = brother_;
    }
    if (brother_) {
        brother_->elder_ = elder_;
    } else if (father_ && father_->youngest_ == this) {
        father_->youngest_ = elder_;
    }
    father_ = nullptr;
    brother_ = nullptr;
    elder_ = nullptr;
}

void Tree::Sort(const TreeComparator& comparator)
{
    SortChildren(comparator);
    for (Tree* child = son_; child; child = child->brother_) {
        child->Sort(comparator);
    }
}

void Tree::SortChildren(const TreeComparator& comparator)
{
    if (!son_ || !son_->brother_) {
        return;
    }
    std::vector<Tree*> children;
    for (Tree* child = son_; child; child = child->brother_) {
        children.push_back(child);
    }
    std::stable_sort(children.begin(), children.end(), std::cref(comparator));
    Tree* elder = nullptr;
    for (Tree* child : children) {
        child->elder_ = elder;
        if (elder) {
            elder->brother_ = child;
        }
        elder = child;
    }
    // The last child may still point at a brother from its old place: C, A, B sorted to A, B, C
    // leaves C pointing at A, a ring, until this clears it.
    elder->brother_ = nullptr;
    son_ = children.front();
    youngest_ = elder;
}

Tree* Tree::Next() const
{
    if (son_) {
        return son_;
    }
    // Climbs until an element has a brother, stopping below the root. With A and B under the root
    // and A1 under A, the order is root, A, A1, B, null.
    for (const Tree* element = this;; element = element->father_) {
        if (element->brother_) {
            return element->brother_;
        }
        if (!element->father_ || element->father_->IsRoot()) {
            return nullptr;
        }
    }
}

Tree* Tree::Previous() const
{
    if (IsRoot()) {
        return nullptr;
    }
    if (!elder_) {
        return father_;
    }
    Tree* last = elder_;
    while (last->youngest_) {
        last = last->youngest_;
    }
    return last;
}

// Answers the element that follows this whole subtree, or null. The father test ends the climb at
// a root that is its own father.
Tree* Tree::Sentinel() const
{
    for (const Tree* element = this; element; element = element->father_) {
        if (element->brother_) {
            return element->brother_;
        }
        if (element->father_ == element) {
            return nullptr;
        }
    }
    return nullptr;
}
