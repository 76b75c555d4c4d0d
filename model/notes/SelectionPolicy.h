#pragma once

#include "model/notes/NodeVector.h"

#include <atomic>
#include <mutex>

class Hypertext;
class Node;

// A document's selection: the selected notes in the order they were
// selected, shared by every view of the document, with an anchor and the
// two direction flags of extending selections.
class SelectionPolicy {
public:
    explicit SelectionPolicy(Hypertext* document) : document_(document) {}
    virtual ~SelectionPolicy() = default;
    SelectionPolicy(const SelectionPolicy&) = delete;
    SelectionPolicy& operator=(const SelectionPolicy&) = delete;

    virtual Node* GetSelectedCell() const = 0;
    virtual Node* GetFirstSelectedCell() const { return GetSelectedCell(); }
    virtual Node* FirstSelectedCellInOutline() const { return GetSelectedCell(); }
    virtual Node* LastSelectedCellInOutline() const { return GetSelectedCell(); }
    virtual Node* GetAnchor() const { return nullptr; }
    virtual void SetAnchor(Node*) {}
    virtual NodeVector GetSelectedCells() const;
    virtual int64_t SelectionCount() const { return 0; }
    virtual void ClearSelection() = 0;
    virtual void SetSelection(Node*, bool) {}
    virtual void SetSelection(const NodeVector&, bool) {}
    virtual void Deselect(Node* node) = 0;
    virtual bool IsSelected(const Node* node) const = 0;
    bool IsSelectingUp() const { return selectingUp_; }
    void IsSelectingUp(bool flag) { selectingUp_ = flag; }
    bool IsSelectingDown() const { return selectingDown_; }
    void IsSelectingDown(bool flag) { selectingDown_ = flag; }

protected:
    Hypertext* document_;
    // Recursive, so an operation holding it may call another that takes it.
    mutable std::recursive_mutex lock_;
    NodeVector selected_;
    std::atomic<bool> selectingUp_{false};
    std::atomic<bool> selectingDown_{false};
};

// The selection of a document: selecting a note that was not selected
// before records a visit in the reading history.
class PomelSelectionPolicy : public SelectionPolicy {
public:
    using SelectionPolicy::SelectionPolicy;

    Node* GetSelectedCell() const override;
    Node* GetFirstSelectedCell() const override;
    Node* FirstSelectedCellInOutline() const override;
    Node* LastSelectedCellInOutline() const override;
    Node* GetAnchor() const override { return anchor_; }
    void SetAnchor(Node* anchor) override { anchor_ = anchor; }
    NodeVector GetSelectedCells() const override;
    int64_t SelectionCount() const override;
    void ClearSelection() override;
    // Extending with a note already selected deselects it.
    void SetSelection(Node* node, bool extend) override;
    void SetSelection(const NodeVector& nodes, bool extend) override;
    void Deselect(Node* node) override;
    bool IsSelected(const Node* node) const override;

private:
    NodeVector SortedInOutline() const;
    // Adds the note unless it is selected; answers whether it was added.
    bool AddIfMissing(Node* node);
    // The list and the notes' marks change together, lock_ held.
    void Added(Node* node);
    void Removed(Node* node);

    std::atomic<Node*> anchor_{nullptr};
};

// The selection of no document: always empty.
class NoSelectionPolicy : public SelectionPolicy {
public:
    NoSelectionPolicy() : SelectionPolicy(nullptr) {}

    Node* GetSelectedCell() const override { return nullptr; }
    void ClearSelection() override {}
    void Deselect(Node*) override {}
    bool IsSelected(const Node*) const override { return false; }
};

// Orders notes by outline order; a missing note sorts last.
struct OutlineOrderComparator {
    bool operator()(const Node* a, const Node* b) const;
};

// Saves a document's selection and restores it when the scope ends.
class StSelection {
public:
    explicit StSelection(Hypertext* document);
    ~StSelection();
    StSelection(const StSelection&) = delete;
    StSelection& operator=(const StSelection&) = delete;

private:
    Hypertext* document_;
    NodeVector saved_;
};
