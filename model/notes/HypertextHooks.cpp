/*
 * Looks after the document's links, agents, rules, writing state and retired values. Link calls go
 * to a store that may be absent. Agent and rule runs, and the start of writing, happen inside an
 * StChanges object that lives until the method returns. Requests for the document object go
 * through a weak pointer and are dropped once that object is gone. WillWrite() and DidWrite()
 * belong in pairs, since the writing flag stays set between them.
 */
#include "model/notes/Hypertext.h"

#include "foundation/time/STime.h"
#include "language/core/ActionContext.h"
#include "language/core/AgentManager.h"
#include "language/core/HypertextQueues.h"
#include "language/core/RuleManager.h"
#include "model/attributes/ValueReclaimer.h"
#include "model/attributes/ValueRecyclingPool.h"
#include "model/links/Change.h"
#include "model/links/Link.h"
#include "model/links/LinkManager.h"
#include "model/links/NodeIndex.h"
#include "model/links/StChanges.h"
#include "model/notes/HypertextConstructionHelp.h"
#include "model/notes/Node.h"
#include "model/notes/VylDocument.h"
#include "platform/dispatch/Operation.h"
#include "platform/dispatch/OperationQueue.h"

#include <boost/make_shared.hpp>

LinkManager* Hypertext::Links() const { return links_.get(); }

LinkTypes* Hypertext::GetLinkTypes() const { return linkTypes_.get(); }

void Hypertext::AddLink(Link* link)
{
    if (links_)
        links_->Add(link);
}

// Also while closing: a link destroyed then must leave the store, or clearing the store
// would free it a second time.
void Hypertext::RemoveLink(Link* link)
{
    if (links_)
        links_->Remove(link);
}

void Hypertext::ExchangeLinks(Link* a, Link* b)
{
    if (links_ && !changes_->IsClosing())
        links_->Exchange(a, b);
}

void Hypertext::ReorderLinks(Link* a, Link* b)
{
    if (links_ && !changes_->IsClosing())
        links_->Reorder(a, b);
}

bool Hypertext::HasLink(const Link* link) const { return link && links_ && links_->Has(link); }

int64_t Hypertext::LinkCount() const { return links_ ? static_cast<int64_t>(links_->size()) : 0; }

// A prototype link is reported to the note at its destination end. LinkRemoved() reports null to
// the same end, so the note does not keep a pointer to a removed link.
void Hypertext::LinkAdded(Link* link)
{
    if (link && link->IsPrototype() && link->DestNode())
        link->DestNode()->WillHavePrototype(link);
}

void Hypertext::LinkRemoved(Link* link)
{
    if (link && link->IsPrototype() && link->DestNode())
        link->DestNode()->WillHavePrototype(nullptr);
}

void Hypertext::EnableAgents(bool enable) { agents_->Enable(enable); }

void Hypertext::UpdateAgentsNow()
{
    if (!AgentManager::GloballyEnabled())
        return;
    StChanges changes(this);
    agents_->UpdateNow(this);
    // Tested after the agents have run, because the document may have stopped being valid
    // meanwhile.
    if (IsValid())
        WillUpdateEdicts();
    // Edicts run with the action language; until then no note has one to perform.
}

// Does the work here, whereas UpdateAgent() hands the request to the document object. The outline
// is renumbered first, so the agent runs against current order numbers.
void Hypertext::DoUpdateAgent(Node* agent)
{
    StChanges changes(this);
    UpdateOutlineOrder();
    agents_->Update(agent);
}

void Hypertext::DoUpdateRule(Node* node)
{
    StChanges changes(this);
    rules_->RunFor(node);
}

void Hypertext::UpdateAgent(Node* agent)
{
    if (boost::shared_ptr<VylDocument> document = document_.lock())
        document->UpdateAgent(agent);
}

void Hypertext::UpdateRule(Node* node)
{
    if (boost::shared_ptr<VylDocument> document = document_.lock())
        document->UpdateRule(node);
}

void Hypertext::WillUpdateEdicts() { *lastEdictUpdate_ = STime(); }

STime Hypertext::LastEdictUpdate() const { return *lastEdictUpdate_; }

void Hypertext::DidUpdateAgents()
{
    CleanupDeletedValues();
    // Retired values are drained on every call, but a rebuild is queued just when the index asks
    // for one.
    if (!index_->NeedsUpdate())
        return;
    // Rebuilt off the main thread; the document waits for its index queue before it goes.
    const boost::weak_ptr<NodeIndex> index = index_;
    HypertextQueues(this).RebuildIndex(boost::make_shared<platform::Operation>(ValueReclaimer::Reading([index] {
        // The weak pointer keeps a waiting operation from prolonging the index's life; locking it
        // holds the index for the update, or skips the work if it is gone.
        if (const boost::shared_ptr<NodeIndex> held = index.lock())
            held->UpdateIfNeeded();
    })));
}

void Hypertext::WillWrite()
{
    constructionHelp_->IsWriting(true);
    StChanges changes(this);
    agents_->WillWrite();
    if (boost::shared_ptr<VylDocument> document = document_.lock())
        document->WillWrite();
}

void Hypertext::DidWrite()
{
    constructionHelp_->IsWriting(false);
    agents_->DidWrite();
    if (boost::shared_ptr<VylDocument> document = document_.lock())
        document->DidWrite();
}

bool Hypertext::IsWriting() const { return constructionHelp_->IsWriting(); }

void Hypertext::RetireValue(OwnedValue&& value) const
{
    if (value)
        valuePool_->Add(std::move(value));
}

void Hypertext::CleanupDeletedValues() { valuePool_->DrainIfNeeded(); }

// Returns the old state so that calls can nest: an inner caller that gets true back and restores
// it leaves the outer inhibition in place.
bool Hypertext::InhibitActions(bool inhibit)
{
    bool previous = context_->Inhibited();
    context_->Inhibited(inhibit);
    return previous;
}

void Hypertext::StopTagging()
{
    if (!tagQueue_)
        return;
    // The order matters. Cancelling first spares the waiting work, and a suspended queue starts
    // nothing, so it must be resumed before the wait or the wait might not end. The queue is
    // released last, when nothing runs on it.
    tagQueue_->CancelAllOperations();
    tagQueue_->SetSuspended(false);
    tagQueue_->WaitUntilAllOperationsAreFinished();
    tagQueue_.reset();
}
