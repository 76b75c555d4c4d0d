#include "model/notes/Node.h"

#include "foundation/time/STime.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/NodeSpec.h"
#include "model/attributes/PropertyList.h"
#include "model/attributes/Props.h"
#include "model/attributes/PrototypeCache.h"
#include "model/attributes/Value.h"
#include "model/links/ChangeFacets.h"
#include "model/links/LinkBundle.h"
#include "model/links/LinkManager.h"
#include "model/links/NodeIndex.h"
#include "model/links/NodeLinks.h"
#include "model/links/StChanges.h"
#include "model/notes/Content.h"
#include "model/notes/Hypertext.h"
#include "model/notes/NodeAliases.h"
#include "model/notes/NodeName.h"
#include "model/notes/NodePosition.h"
#include "model/notes/NodeVector.h"
#include "model/notes/VylNode.h"
#include "platform/log/Log.h"

#include <cassert>

namespace {

// The part in the slot, made by make when there is none yet. Two threads may both make
// one: the first stored wins and the other is dropped.
template <class T, class Make> T* EnsurePart(std::atomic<T*>& slot, Make make)
{
    if (T* made = slot.load(std::memory_order_acquire))
        return made;
    std::unique_ptr<T> fresh = make();
    T* expected = nullptr;
    if (slot.compare_exchange_strong(expected, fresh.get(), std::memory_order_acq_rel))
        return fresh.release();
    return expected;
}

template <class T> void DropPart(std::atomic<T*>& slot) { std::unique_ptr<T> drop(slot.exchange(nullptr)); }

Props::NewNoteAttributes NewNoteAttributesOf(const Hypertext* document)
{
    return AttributeInfo(document).AttributeStorage().ForNewNotes();
}

// A new note has no name of its own and reads as the default name, so only another name
// is written, without reading the note first.
void NameNewNote(Node& note, std::string_view name)
{
    if (name == note.DefaultName())
        return;
    note.Set(note.NameAttribute(), name);
    note.Changed(ChangeFacet::kNote);
}

} // namespace

Node* Node::Create(Hypertext* document)
{
    auto root = std::make_unique<Node>(document);
    root->Initialize();
    return root.release();
}

Node* Node::Create(std::string_view name, Node* parent, Node* after, double x, double y, bool initialize)
{
    // Owned by the parent from the moment it is attached.
    Node* node = new Node(name, parent, after, x, y);
    if (initialize)
        node->Initialize();
    return node;
}

Node* Node::Create(const NodeSpec& spec, Node* parent, Node* after, double x, double y)
{
    if (!parent)
        return nullptr;
    Node* node = new Node(spec.name, parent, after, x, y);
    {
        const StChanges batch(node);
        spec.Set(node);
    }
    node->Initialize();
    return node;
}

Node::Node() : id_(nullptr) {}

Node::Node(Hypertext* document) : document_(document), id_(document)
{
    if (!document_)
        return;
    // A new note has no "ID" yet, so there is none to read first.
    WriteIdentity(id_);
    document_->AddNode(this);
}

Node::Node(std::string_view name, Node* parent, Node* after, double x, double y)
    : document_(parent ? parent->GetHypertext() : nullptr), id_(document_)
{
    assert(document_ && "file!=NULL");
    if (!document_)
        return;
    {
        const FirstWrites writes(this);
        NameNewNote(*this, name);
        Attach(parent, after);
        StampTimes();
        const Props::NewNoteAttributes attributes = NewNoteAttributesOf(document_);
        Set(attributes.xpos, Value::ForDouble(x));
        Set(attributes.ypos, Value::ForDouble(y));
        WriteIdentity(id_);
    }
    document_->AddNode(this);
}

Node::Node(const Node& source, bool cloneLinks) : document_(source.document_), id_(source.document_)
{
    if (const Content* content = source.GetContent())
        content_.store(new Content(*content));
    if (const NodeVector* adornments = source.oldAdornments_.load(std::memory_order_acquire))
        oldAdornments_.store(new NodeVector(*adornments));
    SetOutlineOrder(source.GetOutlineOrder());
    SetSiblingOrder(source.GetSiblingOrder());
    newlyCreated_ = source.newlyCreated_;
    inhibitSorting_ = source.inhibitSorting_;
    localLibrary_ = source.localLibrary_;
    RequestPrototype(source.GetPrototypeRequest());
    properties_.CloneFrom(source.properties_);
    SetName(NodeName(&source).MakeNameForDuplicate(source.Name()));
    StampTimes();
    WriteIdentity(id_);
    if (document_)
        document_->AddNode(this);
    // Once the copy is a note of the document under its own identity, which its links record.
    if (cloneLinks)
        NodeLinks(&source).OutboundLinksIncludeHidden().OmitPrototypes().CloneLinksFrom(this, this);
}

Node::~Node()
{
    Release();
    DestroyChildren();
    properties_.DeleteValues();
    DropPart(prototypeCache_);
    DropPart(oldAdornments_);
    if (document_)
        document_->RemoveNode(this);
    document_ = nullptr;
    DropPart(content_);
    DropPart(box_);
}

void Node::Release()
{
    if (released_)
        return;
    released_ = true;
    TearDown();
    if (document_) {
        std::lock_guard tree(document_->TreeLock());
        Unhook();
    } else {
        Unhook();
    }
    if (document_)
        document_->DidDelete(this);
    // Asked of the store itself: the facade answers nothing while the document closes, and
    // a link left behind would keep pointing at this note.
    if (document_ && document_->Links())
        NodeLinks(this).DeleteLinks(document_->Links()->ListLinks(this, true));
    DropPart(aliases_);
}

void Node::TearDown()
{
    if (beingDestroyed_.exchange(true))
        return;
    Hide();
    // A note that could not be hidden (its document cannot be edited) must
    // still leave the selection and its parent, or they would keep a freed note.
    if (IsSelected())
        Deselect();
}

Content& Node::EnsureContent()
{
    return *EnsurePart(content_, [] { return std::make_unique<Content>(); });
}

VylNode* Node::Box() const
{
    Node* self = const_cast<Node*>(this);
    return EnsurePart(box_, [self] { return std::make_unique<VylNode>(self); });
}

void Node::Attach(Node* parent, Node* after)
{
    {
        std::lock_guard tree(document_->TreeLock());
        bool afterSibling
            = after && after != this && after->IsValid() && !after->IsHidden() && after->Father() == parent;
        if (afterSibling)
            after->AddBrother(this);
        else
            parent->AddFirstSon(this);
    }
    // Left out of the tree the note would stay registered nowhere a walk finds it.
    if (after && after != this && after->Father() != parent && !after->IsHidden())
        platform::Log::Write("Position", "Invalid elder moving " + Name());
    parent->Changed(ChangeFacet::kChildren);
    Changed(ChangeFacet::kNote);
}

void Node::StampTimes()
{
    const Props::NewNoteAttributes attributes = NewNoteAttributesOf(document_);
    OwnedValue created = Value::ForDate(STime());
    // Dates are counted: both attributes share the one value.
    OwnedValue modified = created->Clone();
    Set(attributes.created, std::move(created));
    Set(attributes.modified, std::move(modified));
}

void Node::DestroyChildren()
{
    // Releasing a child unhooks it, so a father's first son is always the next to go; a
    // father is freed once it has none left, when its own destructor has nothing to recurse into.
    std::vector<Node*> fathers{this};
    while (!fathers.empty()) {
        Node* father = fathers.back();
        Node* child = father->Son();
        if (child) {
            child->Release();
            fathers.push_back(child);
            continue;
        }
        fathers.pop_back();
        if (father != this)
            delete father;
    }
}

Node* Node::Clone(bool cloneLinks) const { return new Node(*this, cloneLinks); }

bool Node::IsValid() const { return true; }

Hypertext* Node::GetHypertext() const { return document_; }

LinkHolder* Node::GetLinkHolder() const { return document_; }

void Node::SetHypertext(Hypertext* document)
{
    if (document == document_)
        return;
    for (Node* child = Son(); child; child = child->Brother())
        child->SetHypertext(document);
    // The old document's selection marks the note; it must not travel into the new one.
    if (IsSelected())
        Deselect();
    if (document_)
        document_->RemoveNode(this);
    document_ = document;
    if (!document_)
        return;
    id_.MakeUnique(document_);
    // The stored identity follows the new number, so that the moved note can
    // never be saved under a number that another note of the document uses.
    WriteIdentity(id_);
    document_->AddNode(this);
}

void Node::JoinedFather()
{
    // Document order and the father's children changed: the index's tables follow them.
    if (document_)
        if (NodeIndex* index = document_->GetIndex())
            index->Moved(this);
    if (Node* father = Father(); father && IsAdornment())
        father->adornmentChildren_.fetch_add(1, std::memory_order_relaxed);
}

void Node::LeavingFather()
{
    if (Node* father = Father(); father && IsAdornment())
        father->adornmentChildren_.fetch_sub(1, std::memory_order_relaxed);
}

void Node::WillClose() {}

std::string Node::DocumentID() const { return {}; }

Prefs* Node::GetPreferences() const { return document_ ? document_->GetPreferences() : nullptr; }

Node* Node::Root() const { return document_ ? document_->Root() : nullptr; }

std::string Node::XMLKind() const { return "item"; }

void Node::WriteProperties(XMLWriter& writer) const { properties_.Write(writer, this); }

bool Node::IsDestinationOfWebLink() const { return IsRoot(); }

void Node::SetID(uint32_t number, std::string_view creator) { SetID(NodeID(number, std::string(creator))); }

void Node::SetID(const NodeID& id)
{
    if (GetUnsignedLong("ID") == 0) {
        WriteIdentity(id);
        return;
    }
    if (id.Equal(id_))
        return;
    if (document_)
        document_->RemoveNode(this);
    id_ = id;
    WriteIdentity(id);
    // A deleted note stays out of the index until it is shown again.
    if (document_ && !IsHidden())
        document_->AddNode(this);
}

void Node::WriteIdentity(const NodeID& id)
{
    const Props::NewNoteAttributes attributes = NewNoteAttributesOf(document_);
    bool forwarding = CanForward();
    CanForward(false);
    Set(attributes.id, Value::ForUnsigned(id.GetID()));
    // The creator is a name, stored as it stands rather than read as text of the
    // attribute's type.
    Set(attributes.creator, Value::ForString(id.CreatorView()));
    CanForward(forwarding);
}

std::string Node::Creator() const { return id_.GetCreator(); }

uint32_t Node::GetFablemarshID() const { return id_.GetID(); }

std::string Node::GetFablemarshCreator() const { return id_.GetCreator(); }

bool Node::Do(bool) { return false; }

void Node::Loaded() { compositeData_ = nullptr; }

void Node::UpdateAgent()
{
    if (document_)
        document_->UpdateAgent(this);
}

void Node::UpdateRule()
{
    if (document_)
        document_->UpdateRule(this);
}

NodeAliases* Node::EnsureAliases()
{
    return EnsurePart(aliases_, [this] { return std::make_unique<NodeAliases>(this); });
}

void Node::AddAlias(Node* alias) { EnsureAliases()->Add(alias); }

void Node::HidingAlias(Node* alias, bool hiding) { EnsureAliases()->Hiding(alias, hiding); }

void Node::DeletingAlias(Node* alias)
{
    if (NodeAliases* aliases = aliases_.load(std::memory_order_acquire))
        aliases->Deleting(alias);
}

NodeVector Node::Aliases() const
{
    const NodeAliases* aliases = aliases_.load(std::memory_order_acquire);
    return aliases ? aliases->Aliases() : NodeVector();
}

bool Node::IsContainer() const { return GetOriginal()->Son() != nullptr; }

void Node::Initialize()
{
    if (!document_)
        return;
    document_->NewlyCreated(this);
    // A new note has just entered its container: its OnAdd and the adornments' actions.
    NodePosition(this).JustMoved(true, NodeVector());
}

int64_t Node::GetOutlineOrder() const { return outlineOrder_.load(std::memory_order_relaxed); }

void Node::SetOutlineOrder(int64_t order) { outlineOrder_.store(order, std::memory_order_relaxed); }

int64_t Node::GetSiblingOrder() const { return siblingOrder_.load(std::memory_order_relaxed); }

void Node::SetSiblingOrder(int64_t order) { siblingOrder_.store(order, std::memory_order_relaxed); }

PrototypeCache* Node::EnsurePrototypeCache()
{
    return EnsurePart(prototypeCache_, [] { return std::make_unique<PrototypeCache>(); });
}

void Node::WillHavePrototype(Link* link)
{
    PrototypeCache* cache = prototypeCache_.load(std::memory_order_acquire);
    if (link || cache)
        (cache ? cache : EnsurePrototypeCache())->Set(link);
}

// A note without a cache has never had a prototype.
Node* Node::CachedPrototypeNode() const
{
    const PrototypeCache* cache = prototypeCache_.load(std::memory_order_acquire);
    return cache ? cache->GetNode() : nullptr;
}

void Node::RequestPrototype(std::string_view name)
{
    PrototypeCache* cache = prototypeCache_.load(std::memory_order_acquire);
    if (!name.empty() || cache)
        (cache ? cache : EnsurePrototypeCache())->RequestPrototype(name);
}

std::string Node::GetPrototypeRequest() const
{
    const PrototypeCache* cache = prototypeCache_.load(std::memory_order_acquire);
    return cache ? cache->GetPrototypeRequest() : std::string();
}

NodeVector Node::OldAdornments() const
{
    const NodeVector* adornments = oldAdornments_.load(std::memory_order_acquire);
    return adornments ? *adornments : NodeVector();
}

void Node::SetOldAdornments(const NodeVector& adornments)
{
    NodeVector* kept = oldAdornments_.load(std::memory_order_acquire);
    if (!kept && adornments.empty())
        return;
    if (!kept)
        kept = EnsurePart(oldAdornments_, [] { return std::make_unique<NodeVector>(); });
    *kept = adornments;
}

std::string Node::OutputWorkingString() const
{
    const VylNode* box = box_.load(std::memory_order_acquire);
    return box ? box->WorkingString() : std::string();
}

void Node::OutputWorkingString(std::string text)
{
    if (text.empty() && !box_.load(std::memory_order_acquire))
        return;
    Box()->WorkingString(std::move(text));
}
