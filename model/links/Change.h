#pragma once

#include "foundation/queues/VylThreadSafeBoolean.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <mutex>

class Changeable;
class ChangeableList;
class ChangeDocket;
class Hypertext;
class Node;
class NodeSet;

namespace platform {
class OperationQueue;
}

// A document's change record: how many change scopes are open, whether recording is off,
// whether the document is closing, and the docket of changes reported since the last
// delivery. The document owns one; when a batch ends, a delivery copy of it is handed to
// the main queue and tells each registered view what to refresh.
class Change {
public:
    Change();
    // The delivery copy: the counts and the closing value of the source, a copy of its
    // docket, no document yet. It also watches the source's closing, so a delivery still
    // waiting when its document closes does nothing.
    Change(const Change& source);
    Change& operator=(const Change&) = delete;
    virtual ~Change();

    // The delivery copy that takes the docket's entries along and leaves the docket empty,
    // in one step: a report arriving meanwhile waits for the next delivery, never lost.
    boost::shared_ptr<Change> TakeDelivery();

    // The current docket; a closing record's answers nothing and records nothing.
    virtual boost::shared_ptr<ChangeDocket> Docket() const;

    // Records the facets for the note unless recording is off or the record is closing.
    virtual void Add(const Node* node, uint64_t mask);
    virtual void Clear();
    virtual void Remove(const Node* node);

    // The ignore count: while it is not 0 nothing is recorded.
    virtual void Enable(int64_t count);
    virtual int64_t GetEnabled() const;
    virtual bool Enabled() const;
    // Moves the ignore count by delta in one step and answers the new count.
    int64_t BumpIgnore(int64_t delta);

    virtual bool HasChange(uint64_t mask) const;
    virtual bool HasChange(const Node* node, uint64_t mask) const;
    virtual bool empty() const;
    // Empty while closing or while recording is off.
    virtual NodeSet ChangedNodes() const;
    virtual bool IsModified() const;

    // The hold count: the open change scopes, or a freeze value set directly.
    virtual void Hold(int64_t count);
    virtual int64_t Holding() const;
    // Moves the hold count by delta in one step and answers the new count: scopes on
    // several threads open and close without losing one another's steps.
    int64_t BumpHold(int64_t delta);

    virtual bool IsClosing() const;
    // Closes for good: stops the change queue and swaps in a docket that records nothing.
    // The document's closing sequence tells its notes first, while the record is still open.
    virtual void WillClose();
    // Kept for the reader's finishing pass; changes neither recording nor delivery.
    virtual void Suspend(bool flag);

    // The serial queue on which batches end; empty after WillClose.
    virtual boost::shared_ptr<platform::OperationQueue> BumpQueue() const;

    // Delivery, on the main thread, on a delivery copy.
    virtual void ExecuteForViews(const ChangeableList& views, Hypertext* model);
    virtual void ExecuteFor(Changeable* view);
    virtual void UpdateView(Changeable* view);
    virtual void DocumentHasChanged(Changeable* view);

private:
    Change(const Change& source, boost::shared_ptr<ChangeDocket> docket);

    // Marks the record closing, lets go of the steps still waiting (resuming a suspended
    // queue so that they leave) and waits for the running one.
    void StopQueue();
    boost::shared_ptr<ChangeDocket> CurrentDocket() const;
    // The closing cell that tells whether the document is still open.
    const boost::shared_ptr<VylThreadSafeBoolean>& DocumentClosing() const;

    std::atomic<int64_t> holdCount_{0};
    std::atomic<int64_t> ignoreCount_{0};
    const boost::shared_ptr<VylThreadSafeBoolean> closing_;
    // The closing cell of the record this one was copied from; empty for a document's own.
    const boost::shared_ptr<VylThreadSafeBoolean> sourceClosing_;
    bool layoutNeeded_ = false;
    bool updateNeeded_ = false;
    bool textUpdateNeeded_ = false;
    // Guards the swap of the queue and the docket at closing against readers on other threads.
    mutable std::mutex partsLock_;
    boost::shared_ptr<platform::OperationQueue> changeQueue_;
    boost::shared_ptr<ChangeDocket> docket_;
    // The docket the record was made with. It lives as long as the record (closing only
    // closes it, and a closed docket records nothing), so a report reaches it without the
    // parts lock.
    const boost::shared_ptr<ChangeDocket> recording_;
    // The document met while delivering. Its document object is asked afresh each time
    // (the model holds that one weakly), and only while the source record is open: a model
    // closes its record before it goes away.
    Hypertext* model_ = nullptr;
};
