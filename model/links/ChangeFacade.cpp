#include "model/links/ChangeFacade.h"

#include "model/links/Change.h"
#include "model/links/ChangeFacets.h"
#include "model/links/Changeable.h"
#include "language/core/HypertextQueues.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/NodeActions.h"
#include "model/notes/NoteHandle.h"
#include "model/notes/VylDocument.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/OperationQueue.h"
#include "platform/dispatch/ThreadPool.h"

#include <boost/make_shared.hpp>

#include <cassert>
#include <future>

namespace {

// The change queue whose operation the calling thread is running, if any: a step dispatched
// from there runs at once instead of waiting for itself.
thread_local const platform::OperationQueue* runningChangeQueue = nullptr;

} // namespace

ChangeFacade::ChangeFacade(Hypertext* hypertext) : hypertext_(hypertext) {}

ChangeFacade::ChangeFacade(const Node* node) : hypertext_(node != nullptr ? node->GetHypertext() : nullptr) {}

bool ChangeFacade::Valid() const { return hypertext_ != nullptr && hypertext_->IsValid(); }

Change* ChangeFacade::Record() const { return hypertext_ != nullptr ? hypertext_->Changes() : nullptr; }

bool ChangeFacade::HasRoot() const { return hypertext_ != nullptr && hypertext_->Root() != nullptr; }

void ChangeFacade::HoldChanges(int64_t count)
{
    Change* record = Record();
    if (Invalid() || record == nullptr) {
        return;
    }
    record->Hold(count);
}

int64_t ChangeFacade::AccumulatingChanges() const
{
    Change* record = Record();
    if (Invalid() || record == nullptr) {
        return 0;
    }
    return record->Holding();
}

void ChangeFacade::AccumulateChanges(int64_t count)
{
    Change* record = Record();
    if (Invalid() || record == nullptr || !HasRoot()) {
        return;
    }
    record->Hold(count);
    if (count == 0) {
        DoChanges();
    }
}

void ChangeFacade::IgnoreChanges(int64_t count)
{
    Change* record = Record();
    if (Invalid() || record == nullptr) {
        return;
    }
    record->Enable(count);
}

int64_t ChangeFacade::IgnoringChanges() const
{
    Change* record = Record();
    if (Invalid() || record == nullptr) {
        return 0;
    }
    return record->GetEnabled();
}

bool ChangeFacade::Bump(int64_t delta)
{
    Change* record = Record();
    if (record == nullptr) {
        return false;
    }
    // Raising needs an open document bound to its document object; lowering undoes a raise
    // whatever became of the document since.
    if (delta > 0 && (Invalid() || !hypertext_->HasDocument())) {
        return false;
    }
    if (record->BumpHold(delta) == 0) {
        Dispatch([hypertext = hypertext_] { ChangeFacade(hypertext).DoChanges(); });
    }
    return true;
}

bool ChangeFacade::BumpIgnore(int64_t delta)
{
    Change* record = Record();
    if (Invalid() || record == nullptr) {
        return false;
    }
    record->BumpIgnore(delta);
    return true;
}

void ChangeFacade::AddChange(const Node* node, uint64_t facets)
{
    Change* record = Record();
    if (Invalid() || record == nullptr) {
        return;
    }
    record->Add(node, facets);
}

void ChangeFacade::Changed(const Node* node, uint64_t facets)
{
    Change* record = Record();
    if (Invalid() || record == nullptr) {
        return;
    }
    record->Add(node, facets);
    // Inside a change scope the batch ends when the outermost scope closes: a write there
    // has nothing more to do.
    if (record->Holding() == 0) {
        DoChanges();
    }
}

bool ChangeFacade::HasChange(const Node* node, uint64_t facets) const
{
    Change* record = Record();
    if (Invalid() || record == nullptr) {
        return false;
    }
    return record->HasChange(node, facets);
}

void ChangeFacade::Clear()
{
    Change* record = Record();
    if (Invalid() || record == nullptr) {
        return;
    }
    record->Clear();
}

void ChangeFacade::DoChanges()
{
    Change* record = Record();
    if (Invalid() || record == nullptr || !record->Enabled() || record->Holding() != 0) {
        return;
    }
    // A batch that ended off the main thread leaves the sorting to the next agent pass;
    // on the main thread a batch that may have disturbed an order sorts at once.
    if (!platform::IsMainThread()) {
        hypertext_->NeedsSort(true);
    } else if (NeedToSort()) {
        SortEveryNote();
        hypertext_->NeedsSort(false);
    }
    if (record->IsModified()) {
        SetModified(true);
    }
    // The delivery watches the record's closing. A document is destroyed only on the main
    // thread, where this block runs too, and its destruction closes the record first: a
    // block that comes after it sees the closing and never touches the model.
    const boost::shared_ptr<Change> delivery = record->TakeDelivery();
    Hypertext* const model = hypertext_;
    platform::MainQueue::Async([delivery, model] {
        assert(platform::IsMainThread());
        if (delivery->IsClosing()) {
            return;
        }
        if (VylDocument* document = model->GetDocument()) {
            delivery->ExecuteForViews(document->Changeables(), model);
        }
    });
}

void ChangeFacade::UpdateSortingIfNeeded()
{
    if (Invalid() || !hypertext_->NeedsSort()) {
        return;
    }
    const HypertextQueues queues(hypertext_);
    const VylDocument* object = hypertext_->GetDocument();
    if (!object || !object->AgentQueue()) {
        SortEveryNote();
        return;
    }
    // Only a note with two children can need a sort: the others get no task at all.
    HypertextFacade(hypertext_).Apply([&queues](Node* note) {
        const Node* first = note->Son();
        if (first && first->Brother()) {
            queues.OnAgentQueue([handle = NoteHandle(note)] {
                if (Node* found = handle.Find()) {
                    NodeActions(found).SortNow();
                }
            });
        }
    });
}

void ChangeFacade::SortEveryNote() const
{
    HypertextFacade(hypertext_).Apply([](Node* note) { NodeActions(note).SortNow(); });
}

bool ChangeFacade::NeedToSort() const
{
    Change* record = Record();
    if (Invalid() || IsClosing() || record == nullptr) {
        return false;
    }
    return record->Enabled() && record->Holding() == 0 && record->HasChange(ChangeFacet::kSorting);
}

bool ChangeFacade::HasDeletedLink() const
{
    Change* record = Record();
    if (Invalid() || IsClosing() || record == nullptr) {
        return false;
    }
    return record->Enabled() && record->Holding() == 0 && record->HasChange(ChangeFacet::kLink);
}

void ChangeFacade::WillClose()
{
    Change* record = Record();
    if (Invalid() || record == nullptr) {
        return;
    }
    record->WillClose();
}

void ChangeFacade::Suspend(bool suspend)
{
    Change* record = Record();
    if (Invalid() || record == nullptr) {
        return;
    }
    record->Suspend(suspend);
}

void ChangeFacade::SetModified(bool modified)
{
    if (Invalid()) {
        return;
    }
    hypertext_->SetModified(modified);
}

bool ChangeFacade::IsBeingRead() const { return hypertext_ != nullptr && hypertext_->IsBeingRead(); }

void ChangeFacade::IsBeingRead(bool flag)
{
    if (hypertext_ != nullptr) {
        hypertext_->IsBeingRead(flag);
    }
}

boost::shared_ptr<platform::OperationQueue> ChangeFacade::ChangeQueue() const
{
    Change* record = Record();
    return record != nullptr ? record->BumpQueue() : nullptr;
}

void ChangeFacade::Dispatch(std::function<void()> callback)
{
    if (Invalid()) {
        return;
    }
    const boost::shared_ptr<platform::OperationQueue> queue = ChangeQueue();
    if (!queue) {
        return;
    }
    if (runningChangeQueue == queue.get()) {
        callback();
        return;
    }
    const platform::OperationQueue* const running = queue.get();
    const auto runThere = [running](const std::function<void()>& step) {
        runningChangeQueue = running;
        step();
        runningChangeQueue = nullptr;
    };
    // Waiting on a suspended queue could last for good; the step runs when it resumes.
    if (queue->IsSuspended()) {
        queue->AddOperationWithBlock([runThere, callback = std::move(callback)] { runThere(callback); });
        return;
    }
    // The block holds the only reference to the promise: a block let go without running (the
    // document closed meanwhile) breaks it, which releases the wait as well.
    auto done = boost::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    queue->AddOperationWithBlock([done = std::move(done), &callback, runThere] {
        runThere(callback);
        done->set_value();
    });
    // The step needs a worker of the shared pool; a worker waiting here lets the pool start
    // another, so the step finds one even when every worker is waiting for it.
    const platform::ThreadPool::BlockingScope waiting;
    finished.wait();
}

bool ChangeFacade::IsClosing() const
{
    if (hypertext_ == nullptr) {
        return false;
    }
    if (!hypertext_->IsValid()) {
        return true;
    }
    VylDocument* document = hypertext_->GetDocument();
    return document != nullptr && document->IsClosing();
}
