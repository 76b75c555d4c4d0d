/*
 * Builds the document model, hands out its services and takes it apart again. Construction makes
 * the services before the root note, because the note is created against the model, and fills the
 * attribute registry after both. Closing tells the notes first, then closes the change record,
 * then lets go of the platform document object. Destruction repeats those steps where needed,
 * stops the queues, and then frees the deleted notes before the tree. The document object is held
 * weakly, so each use locks it and copes with its absence.
 */
#include "model/notes/Hypertext.h"

#include "app/preferences/Config.h"
#include "app/preferences/Prefs.h"
#include "foundation/queues/VylThrottledQueue.h"
#include "foundation/time/STime.h"
#include "language/core/ActionContext.h"
#include "language/core/ActionPool.h"
#include "language/core/AgentManager.h"
#include "language/core/MacroList.h"
#include "language/core/RuleManager.h"
#include "language/core/VylFunctionLibrary.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/Props.h"
#include "model/attributes/ValueRecyclingPool.h"
#include "model/links/Change.h"
#include "model/links/LinkManager.h"
#include "model/links/LinkTypes.h"
#include "model/links/NodeIndex.h"
#include "model/links/StChanges.h"
#include "model/notes/History.h"
#include "model/notes/HypertextConstructionHelp.h"
#include "model/notes/ModelServices.h"
#include "model/notes/Node.h"
#include "model/notes/NodeVector.h"
#include "model/notes/NotANode.h"
#include "model/notes/SelectionPolicy.h"
#include "model/notes/VylDocument.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/OperationQueue.h"

#include <cassert>

namespace {

boost::shared_ptr<platform::OperationQueue> MakeQueue(int32_t width)
{
    return boost::shared_ptr<platform::OperationQueue>(new platform::OperationQueue(width));
}

} // namespace

Hypertext::Hypertext()
{
    MakeMembers();
    MakeQueues();
    MakeRoot();
    // A virtual call made in a constructor runs this class's own version, not an override in a
    // derived class.
    InitializeProperties();
    // Comes after the registry is filled, since it writes attributes by name.
    StampRoot();
}

// A caller passing true fills the registry itself once the object exists, as Pomel does.
Hypertext::Hypertext(bool skipProperties)
{
    MakeMembers();
    MakeRoot();
    MakeQueues();
    if (!skipProperties)
        InitializeProperties();
}

void Hypertext::MakeMembers()
{
    // What the preferences and colour readers ask of a document goes through the model.
    ModelServices::Install();
    // Several of these are given the model while the members made further down are still null. A
    // service whose constructor asks the document for another one must therefore be made after it,
    // so keep that in mind when reordering or adding lines.
    index_.reset(new NodeIndex());
    changes_.reset(new Change());
    links_.reset(new LinkManager(this));
    history_.reset(new History(this));
    macros_.reset(new MacroList(this));
    // release gives up the returned pointer's ownership, and the shared pointer takes it over.
    preferences_ = boost::shared_ptr<Prefs>(Prefs::FromGlobalPreferences(this).release());
    rules_.reset(new RuleManager(this));
    agents_.reset(new AgentManager());
    props_.reset(new Props());
    linkTypes_.reset(new LinkTypes());
    context_.reset(new ActionContext());
    constructionHelp_.reset(new HypertextConstructionHelp(this));
    selection_.reset(new PomelSelectionPolicy(this));
    colors_.reset(new Colors());
    valuePool_ = std::make_unique<ValueRecyclingPool>();
    actionPool_ = std::make_unique<ActionPool>();
    deleted_ = std::make_unique<std::unordered_set<Node*>>();
    throttledQueue_ = VylThrottledQueue::Make();
    lastEdictUpdate_ = std::make_unique<STime>();
    library_.reset(new VylFunctionLibrary());
}

// The queues have no quality-of-service classes: their widths are what the
// document relies on.
void Hypertext::MakeQueues()
{
    networkQueue_ = MakeQueue(5);
    indexQueue_ = MakeQueue(3);
    tagQueue_ = MakeQueue(1);
    compositeQueue_ = MakeQueue(1);
    importQueue_ = MakeQueue(1);
}

void Hypertext::MakeRoot() { root_.reset(Node::Create(this)); }

void Hypertext::StampRoot()
{
    // Stays in force until the function returns, so it covers all four writes.
    StIgnoreChanges ignore(this);
    root_->SetTime("Created", STime());
    root_->SetTime("Modified", STime());
    root_->SetDouble("Xpos", 0);
    root_->SetDouble("Ypos", 0);
}

// Only on the main thread: deliveries and refreshes waiting on the main queue keep the
// model by address and rely on its closed record to tell them it is gone.
Hypertext::~Hypertext()
{
    // Checked only in builds with assertions on; elsewhere the rule rests on whoever destroys the
    // model.
    assert(platform::IsMainThread());
    // Must precede closing the change record, because TellNotesClosing does nothing once that
    // record is closing. If WillClose already ran, the notes are not told twice.
    TellNotesClosing();
    changes_->WillClose();
    SetDocument(nullptr);
    // From here on notes are freed, so background operations that might still use them have to end
    // first. The links are likewise cleared while the notes at their ends still exist.
    StopQueues();
    index_->Cancel();
    links_->Clear();
    FreeDeletedNotes();
    valuePool_->Drain();
    // Forgotten at once: dropping the visits note by note as the tree is freed scans the
    // whole history for every visited note.
    history_->Reset();
    FreeTree();
    {
        std::lock_guard guard(deletedLock_);
        deleted_.reset();
    }
    // Values the notes gave up while they were freed.
    valuePool_->Drain();
}

void Hypertext::StopQueues()
{
    // Every queue is cancelled before any is waited for, so the others do not go on starting work
    // during the wait.
    platform::OperationQueue* queues[] = {
        networkQueue_.get(), indexQueue_.get(), compositeQueue_.get(), importQueue_.get(), tagQueue_.get()};
    for (auto* queue : queues)
        if (queue)
            queue->CancelAllOperations();
    // A suspended queue starts nothing, so operations left in it would never finish and the wait
    // below would not return.
    for (auto* queue : queues)
        if (queue)
            queue->SetSuspended(false);
    // Cancelling does not break off an operation already running; the calling thread stays here
    // until such operations end.
    for (auto* queue : queues)
        if (queue)
            queue->WaitUntilAllOperationsAreFinished();
    // Cleared last, so that whatever the final operations put there is dropped too.
    if (throttledQueue_)
        throttledQueue_->Clear();
}

void Hypertext::FreeDeletedNotes()
{
    NodeVector deleted = DeletedNodes();
    // Looked up by address: a document may hold many thousands of deleted notes.
    const std::unordered_set<const Node*> members(deleted.begin(), deleted.end());
    // Only the top of each deleted branch is picked, as its descendants go with it: if A and its
    // child B are both deleted, B is left out because its father A is a member. The choice is
    // complete before the first delete, since the test reads notes and their fathers, which must
    // still exist.
    NodeVector topmost = deleted.Collect(
        [&members](Node* node) { return !node->IsAlias() && !members.contains(node->Father()); });
    for (Node* node : topmost)
        delete node;
}

void Hypertext::FreeTree()
{
    // Aliases are freed while the other notes of the tree still exist, and the root then takes the
    // rest with it. Collecting them beforehand means the walk never has to step on from a note
    // just freed.
    NodeVector aliases = TreeSnapshot().Collect([](Node* node) { return node->IsAlias(); });
    for (Node* alias : aliases)
        delete alias;
    root_.reset();
}

// Every note hears of the closing while the change record is still open, so
// that agents can stop their own work first.
void Hypertext::TellNotesClosing()
{
    // This makes the call harmless when repeated: WillClose followed by the destructor reaches the
    // notes once.
    if (!root_ || changes_->IsClosing())
        return;
    // Works on a snapshot, so the tree lock is not held by this function while the notes act on
    // the news.
    TreeSnapshot().Apply([](Node* node) { node->WillClose(); });
}

// The model and its services remain allocated afterwards, and the queues are not stopped until the
// destructor runs.
void Hypertext::WillClose()
{
    TellNotesClosing();
    changes_->WillClose();
    SetDocument(nullptr);
}

Colors& Hypertext::GetColorTable() { return *colors_; }

Prefs* Hypertext::GetPreferences() const { return preferences_.get(); }

void Hypertext::SetDefaultValue(std::string_view attribute, std::string_view value)
{
    AttributeInfo(this).SetDefault(attribute, value);
}

// Unlike IsClosing, this does not ask the document object, so a model can still be valid while its
// document object is closing.
bool Hypertext::IsValid() const { return !changes_->IsClosing() && root_ != nullptr; }

Config* Hypertext::GetConfiguration()
{
    // One configuration for the whole process, shared by all documents and made on the first call.
    static Config config;
    return &config;
}

ActionContext* Hypertext::CurrentContext() const { return context_.get(); }

Change* Hypertext::Changes() const { return changes_.get(); }

RuleManager* Hypertext::Rules() const { return rules_.get(); }

AgentManager* Hypertext::Agents() const { return agents_.get(); }

History* Hypertext::GetHistory() const { return history_.get(); }

bool Hypertext::HasRead(std::string_view name) const { return history_->HasRead(name); }

Props* Hypertext::AttributeStorage() const { return props_.get(); }

HypertextConstructionHelp* Hypertext::ConstructionHelp() const { return constructionHelp_.get(); }

NodeIndex* Hypertext::GetIndex() const { return index_.get(); }

SelectionPolicy* Hypertext::Selection() const { return selection_.get(); }

MacroList* Hypertext::GetMacros() const { return macros_.get(); }

ActionPool* Hypertext::GetActionPool() const { return actionPool_.get(); }

VylFunctionLibrary* Hypertext::Library() const { return library_.get(); }

bool Hypertext::CanEdit() const { return true; }

Node* Hypertext::FirstNode() const { return root_ ? root_->Son() : nullptr; }

Node* Hypertext::Root() const { return root_.get(); }

NodeVector Hypertext::TreeSnapshot() const
{
    NodeVector nodes;
    // Held for the whole walk, so the links followed by Next cannot change midway under a thread
    // that respects the lock. Being recursive, it may already be held by the caller. The snapshot
    // holds plain pointers and does not keep the notes alive.
    std::lock_guard tree(treeLock_);
    for (Node* node = root_.get(); node; node = node->Next())
        nodes.Add(node);
    return nodes;
}

void Hypertext::SetDocument(const boost::shared_ptr<VylDocument>& document) { document_ = document; }

// The temporary hold ends with the return, so the pointer does not keep the document object alive.
// Work that runs later should take WeakDocument and lock it then.
VylDocument* Hypertext::GetDocument() const { return document_.lock().get(); }

bool Hypertext::IsClosing() const
{
    if (changes_->IsClosing())
        return true;
    // The local pointer keeps the document object alive while it is being asked.
    boost::shared_ptr<VylDocument> document = document_.lock();
    return document && document->IsClosing();
}

void Hypertext::SetModified(bool modified)
{
    if (boost::shared_ptr<VylDocument> document = document_.lock())
        document->SetModified(modified);
}

VylErrorManager* Hypertext::ErrorManager() const
{
    boost::shared_ptr<VylDocument> document = document_.lock();
    // A bound document's own error manager takes precedence; the one given to SetErrorManager
    // serves only while none is bound.
    return document ? document->Errors() : errorManager_;
}

Attribute* Hypertext::NameAttribute() const { return KeptAttribute(nameAttribute_, "Name"); }

Attribute* Hypertext::DisplayExpressionAttribute() const
{
    return KeptAttribute(displayExpressionAttribute_, "DisplayExpression");
}

Attribute* Hypertext::KeptAttribute(std::atomic<Attribute*>& kept, std::string_view name) const
{
    // Threads that arrive before anything is kept may each do the lookup; the atomic pointer lets
    // them store and read without a lock.
    if (Attribute* cached = kept.load())
        return cached;
    Attribute* found = AttributeInfo(this).GetAttribute(name);
    // Kept only once it is defined, so a registry filled later is still found.
    if (found && found->IsValid())
        kept.store(found);
    // May be null or not yet valid, so callers have to check. Nothing was kept in that case, and
    // the next call looks again.
    return found;
}

void Hypertext::InitializeProperties() { constructionHelp_->InitializeProperties(props_.get()); }

platform::OperationQueue* Hypertext::NetworkQueue() const { return networkQueue_.get(); }

platform::OperationQueue* Hypertext::IndexQueue() const { return indexQueue_.get(); }

platform::OperationQueue* Hypertext::CompositeQueue() const { return compositeQueue_.get(); }

platform::OperationQueue* Hypertext::ImportQueue() const { return importQueue_.get(); }

platform::OperationQueue* Hypertext::TagQueue() const { return tagQueue_.get(); }

// Like the queues above, it is owned by the model, and the plain pointer must not be used after
// the model is gone.
VylThrottledQueue* Hypertext::ThrottledQueue() const { return throttledQueue_.get(); }
