/*
 * Collects change reports for a document and later turns them into view refreshes. Reports enter
 * through Add and gather in the docket until TakeDelivery moves them into a copy of the record. On
 * that copy, ExecuteForViews walks the views, ExecuteFor works out from the entries which
 * refreshes a view needs, and UpdateView posts them to the main queue. Closing flips a shared flag
 * that the record and its copies test at each stage, so late work drops out. The counts are
 * atomics; the mutex covers just the queue and docket pointers.
 */
#include "model/links/Change.h"

#include "model/links/ChangeDocket.h"
#include "model/links/Changeable.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/NodeSet.h"
#include "model/notes/VylDocument.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/OperationQueue.h"

#include <boost/make_shared.hpp>

#include <cassert>
#include <utility>

// The member order matters: docket_ is declared before recording_, so it is already built when
// recording_ copies it and both name the same docket.
Change::Change()
    : closing_(boost::make_shared<VylThreadSafeBoolean>(false)),
      changeQueue_(boost::make_shared<platform::OperationQueue>(1)),
      docket_(boost::make_shared<ChangeDocket>()),
      recording_(docket_)
{
}

// The source keeps its entries here, whereas TakeDelivery empties it.
Change::Change(const Change& source)
    : Change(source, boost::make_shared<ChangeDocket>(*source.CurrentDocket()))
{
}

// A delivery copy ends no batch, so it has no change queue of its own.
Change::Change(const Change& source, boost::shared_ptr<ChangeDocket> docket)
    : holdCount_(source.Holding()),
      ignoreCount_(source.GetEnabled()),
      closing_(boost::make_shared<VylThreadSafeBoolean>(source.IsClosing())),
      sourceClosing_(source.DocumentClosing()),
      docket_(std::move(docket)),
      recording_(docket_)
{
}

// Deliveries still waiting for this document must not reach it any more.
Change::~Change() { StopQueue(); }

void Change::StopQueue()
{
    // Set before the queue is touched, so a step that is still running can already see the record
    // closing.
    closing_->SetValue(true);
    boost::shared_ptr<platform::OperationQueue> queue;
    {
        // Moving the pointer out leaves changeQueue_ empty, so BumpQueue answers an empty pointer
        // from now on and a second call, such as the destructor's after WillClose, has nothing to
        // wait for. The wait comes after the lock is released: a running step that needs
        // partsLock_ to reach the docket would otherwise never finish.
        const std::lock_guard lock(partsLock_);
        queue = std::move(changeQueue_);
    }
    if (queue) {
        // Cancelling comes before resuming; the other way round, steps held back by a suspended
        // queue could start running.
        queue->CancelAllOperations();
        queue->SetSuspended(false);
        queue->WaitUntilAllOperationsAreFinished();
    }
}

boost::shared_ptr<Change> Change::TakeDelivery()
{
    // Plain new, because boost::make_shared cannot reach the private constructor.
    return boost::shared_ptr<Change>(new Change(*this, CurrentDocket()->Take()));
}

boost::shared_ptr<ChangeDocket> Change::Docket() const { return CurrentDocket(); }

boost::shared_ptr<ChangeDocket> Change::CurrentDocket() const
{
    const std::lock_guard lock(partsLock_);
    return docket_;
}

// A copy stores this answer as its sourceClosing_, so a copy of a copy still watches the
// document's own record and not the copy in between.
const boost::shared_ptr<VylThreadSafeBoolean>& Change::DocumentClosing() const
{
    return sourceClosing_ ? sourceClosing_ : closing_;
}

void Change::Add(const Node* node, uint64_t mask)
{
    if (!Enabled() || IsClosing()) {
        return;
    }
    // Reported once per write: straight to the docket, with neither the parts lock nor a
    // counted copy of the docket.
    recording_->Add(node, mask);
}

void Change::Clear() { CurrentDocket()->clear(); }

void Change::Remove(const Node* node) { CurrentDocket()->Remove(node); }

// Overwrites the count, including steps other callers made with BumpIgnore.
void Change::Enable(int64_t count) { ignoreCount_.store(count); }

int64_t Change::GetEnabled() const { return ignoreCount_.load(); }

int64_t Change::BumpIgnore(int64_t delta) { return ignoreCount_.fetch_add(delta) + delta; }

// GetEnabled answers the ignore count, so 0 means recording is on; a negative count turns it off
// just as a positive one does.
bool Change::Enabled() const { return GetEnabled() == 0; }

bool Change::HasChange(uint64_t mask) const { return CurrentDocket()->HasChange(mask); }

bool Change::HasChange(const Node* node, uint64_t mask) const
{
    return CurrentDocket()->HasChange(node, mask);
}

bool Change::empty() const { return CurrentDocket()->empty(); }

NodeSet Change::ChangedNodes() const
{
    if (IsClosing() || !Enabled()) {
        return {};
    }
    return CurrentDocket()->ChangedNodes();
}

bool Change::IsModified() const { return CurrentDocket()->IsModified(); }

void Change::Hold(int64_t count) { holdCount_.store(count); }

int64_t Change::Holding() const { return holdCount_.load(); }

// fetch_add answers the old count, so delta is added again to get the new one: with two scopes
// open, lowering by 1 gives 2 - 1 = 1, and the next lowering gives 0. Of several threads lowering
// at once, just the one that reaches 0 sees it.
int64_t Change::BumpHold(int64_t delta) { return holdCount_.fetch_add(delta) + delta; }

bool Change::IsClosing() const { return closing_->Value() || (sourceClosing_ && sourceClosing_->Value()); }

void Change::WillClose()
{
    // The running step is waited for first, so it still finds the real docket; the swap follows
    // once no step is left.
    StopQueue();
    boost::shared_ptr<ChangeDocket> old;
    {
        const std::lock_guard lock(partsLock_);
        old = std::exchange(docket_, boost::make_shared<NoChangeDocket>());
    }
    // A reader that still holds the old docket finds it closed.
    old->WillClose();
}

void Change::Suspend(bool) {}

boost::shared_ptr<platform::OperationQueue> Change::BumpQueue() const
{
    const std::lock_guard lock(partsLock_);
    return changeQueue_;
}

void Change::ExecuteForViews(const ChangeableList& views, Hypertext* model)
{
    if (CurrentDocket()->empty()) {
        return;
    }
    const ChangeableList snapshot = views;
    for (Changeable* view : snapshot) {
        if (IsClosing()) {
            return;
        }
        if (view == nullptr || model == nullptr || !model->IsValid()) {
            continue;
        }
        VylDocument* document = model->GetDocument();
        // Asked again for each view, since the work done for an earlier one may have changed the
        // registrations.
        if (document == nullptr || !document->Changeables().Has(view)) {
            continue;
        }
        if (model_ == nullptr) {
            model_ = model;
        }
        document->ExecuteForView(view, [this](Changeable* registered) {
            if (!registered->IgnoringChanges()) {
                ExecuteFor(registered);
            }
        });
    }
}

void Change::ExecuteFor(Changeable* view)
{
    if (!Enabled() || IsClosing() || view == nullptr) {
        return;
    }
    layoutNeeded_ = updateNeeded_ = textUpdateNeeded_ = false;
    for (const ChangeDocket::Entry& entry : CurrentDocket()->Entries()) {
        if (IsClosing()) {
            break;
        }
        if (model_ == nullptr && entry.node != nullptr) {
            model_ = entry.node->GetHypertext();
        }
        // The null note asks for a layout even with facets 0, which is why this test stands before
        // the facets check.
        if (entry.node == nullptr) {
            layoutNeeded_ = true;
        }
        if (entry.facets == 0) {
            continue;
        }
        // Once a view has said yes to a text refresh or an update, later entries no longer ask it
        // that question; the layout question below is put for each entry that has facets.
        if (!textUpdateNeeded_) {
            textUpdateNeeded_ = view->IsTextUpdateNeeded(entry.node, entry.facets);
        }
        if (!updateNeeded_) {
            updateNeeded_ = view->IsUpdateNeeded(entry.node, entry.facets);
        }
        if (view->IsLayoutNeeded(entry.node, entry.facets)) {
            layoutNeeded_ = true;
        }
    }
    // After a break on closing this schedules nothing, because UpdateView tests IsClosing again.
    UpdateView(view);
    layoutNeeded_ = updateNeeded_ = textUpdateNeeded_ = false;
}

void Change::UpdateView(Changeable* view)
{
    if (Holding() != 0 || IsClosing()) {
        return;
    }
    // Each refresh runs one main-queue turn later, and only if the view is still registered
    // with a document that is still open. The document is destroyed on the main thread
    // only, after closing its record, so an open record means a live model here.
    const auto schedule = [closing = DocumentClosing(), model = model_, view](void (Changeable::*refresh)()) {
        // The block captures the closing cell, model and view by value and not this record, so it
        // does not depend on the delivery copy still existing when it runs.
        platform::MainQueue::Async([closing, model, view, refresh] {
            assert(platform::IsMainThread());
            if (closing->Value() || model == nullptr) {
                return;
            }
            VylDocument* document = model->GetDocument();
            if (document != nullptr && document->IsValid(view)) {
                (view->*refresh)();
            }
        });
    };
    if (textUpdateNeeded_) {
        schedule(&Changeable::RefreshText);
    }
    // A layout refresh takes the place of a plain update. With all three flags set, two blocks are
    // posted: RefreshText, then RefreshLayout.
    if (layoutNeeded_) {
        schedule(&Changeable::RefreshLayout);
    } else if (updateNeeded_) {
        schedule(&Changeable::Update);
    }
}

void Change::DocumentHasChanged(Changeable*) {}
