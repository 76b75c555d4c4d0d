#pragma once

#include <cstdint>
#include <functional>

#include <boost/shared_ptr.hpp>

class Change;
class Hypertext;
class Node;

namespace platform {
class OperationQueue;
}

// The document aspect through which the rest of the system reports changes, batches them,
// switches recording off and on and sets delivery going. A small value made on the stack,
// over one document (not owned); over a missing or invalid document it does nothing and
// answers 0 or false. All its state is the document's change record.
class ChangeFacade {
public:
    explicit ChangeFacade(Hypertext* hypertext);
    // The note's document.
    explicit ChangeFacade(const Node* node);
    virtual ~ChangeFacade() = default;

    bool Valid() const;
    bool Invalid() const { return !Valid(); }

    // The hold count: delivery waits while it is not 0.
    virtual void AccumulateChanges(int64_t count);
    virtual int64_t AccumulatingChanges() const;
    // Sets the hold count without delivering; 999 freezes delivery for good.
    virtual void HoldChanges(int64_t count);
    // The ignore count: nothing is recorded while it is not 0.
    virtual void IgnoreChanges(int64_t count);
    virtual int64_t IgnoringChanges() const;
    // Move the counts by delta at once; true when the move was made. A raise of the hold
    // count is dropped by a closed document and by one without its document object; the
    // ignore count moves only on an open document. When the hold count comes back to 0 the
    // batch ends on the change queue, waiting for it.
    virtual bool Bump(int64_t delta);
    virtual bool BumpIgnore(int64_t delta);
    virtual void AddChange(const Node* node, uint64_t facets);
    // Records, then delivers unless a scope holds delivery.
    virtual void Changed(const Node* node, uint64_t facets);
    // Ends a batch: hands a delivery copy of the record to the main queue.
    virtual void DoChanges();
    virtual void WillClose();
    virtual bool HasDeletedLink() const;
    virtual void Suspend(bool suspend);
    virtual void SetModified(bool modified);
    // After an agent pass: when a batch may have left a container unsorted, sorts every
    // note, on the agent queue when the document has one. The mark stays until a
    // main-thread delivery sorts.
    virtual void UpdateSortingIfNeeded();
    virtual bool IsBeingRead() const;
    virtual void IsBeingRead(bool flag);
    virtual void Clear();
    virtual bool HasChange(const Node* node, uint64_t facets) const;
    // Runs the callback on the change queue and waits for it; nothing once closed; at once
    // when called from the change queue itself. On a suspended queue the callback waits
    // there for the resumption and the call returns at once, so it must own what it uses.
    virtual void Dispatch(std::function<void()> callback);
    virtual boost::shared_ptr<platform::OperationQueue> ChangeQueue() const;
    virtual bool IsClosing() const;
    // Whether a batch may have disturbed a sorted container.
    bool NeedToSort() const;

private:
    void SortEveryNote() const;
    Change* Record() const;
    bool HasRoot() const;

    Hypertext* const hypertext_;
};
