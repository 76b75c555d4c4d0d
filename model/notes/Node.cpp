#include "model/notes/Node.h"

#include "foundation/queues/VylThreadSafeCount.h"
#include "foundation/time/STime.h"
#include "model/attributes/PropertyList.h"
#include "model/attributes/PrototypeCache.h"
#include "model/links/ChangeFacets.h"
#include "model/links/LinkBundle.h"
#include "model/links/NodeLinks.h"
#include "model/notes/Content.h"
#include "model/notes/Hypertext.h"
#include "model/notes/NodeAliases.h"
#include "model/notes/NodeName.h"
#include "model/notes/NodeVector.h"
#include "model/notes/VylNode.h"
#include "platform/log/Log.h"

#include <boost/make_shared.hpp>

#include <cassert>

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

Node::Node() : id_(nullptr) { MakeParts(); }

Node::Node(Hypertext* document) : document_(document), id_(document)
{
    MakeParts();
    content_ = std::make_unique<Content>();
    if (!document_)
        return;
    SetID(id_);
    document_->AddNode(this);
}

Node::Node(std::string_view name, Node* parent, Node* after, double x, double y)
    : document_(parent ? parent->GetHypertext() : nullptr), id_(document_)
{
    MakeParts();
    content_ = std::make_unique<Content>();
    assert(document_ && "file!=NULL");
    if (!document_)
        return;
    SetName(name);
    Attach(parent, after);
    StampTimes();
    SetDouble("Xpos", x);
    SetDouble("Ypos", y);
    SetID(id_);
    document_->AddNode(this);
}

Node::Node(const Node& source, bool cloneLinks) : document_(source.document_), id_(source.document_)
{
    if (source.content_)
        content_ = std::make_unique<Content>(*source.content_);
    prototypeCache_ = std::make_unique<PrototypeCache>();
    aliases_ = std::make_unique<NodeAliases>(this);
    oldAdornments_ = std::make_unique<NodeVector>(*source.oldAdornments_);
    box_ = VylNode::For(this);
    outlineOrder_ = source.outlineOrder_->Copy();
    siblingOrder_ = source.siblingOrder_->Copy();
    newlyCreated_ = source.newlyCreated_;
    inhibitSorting_ = source.inhibitSorting_;
    localLibrary_ = source.localLibrary_;
    RequestPrototype(source.GetPrototypeRequest());
    properties_.CloneFrom(source.properties_);
    SetName(NodeName(&source).MakeNameForDuplicate(source.Name()));
    StampTimes();
    if (cloneLinks)
        NodeLinks(&source).OutboundLinksIncludeHidden().OmitPrototypes().CloneLinksFrom(this, this);
    WriteIdentity(id_);
    if (document_)
        document_->AddNode(this);
}

Node::~Node()
{
    beingDestroyed_ = true;
    Hide();
    // A note that could not be hidden (its document cannot be edited) must
    // still leave the selection and its parent, or they would keep a freed note.
    if (IsSelected())
        Deselect();
    if (document_) {
        std::lock_guard tree(document_->TreeLock());
        Unhook();
    } else {
        Unhook();
    }
    if (document_)
        document_->DidDelete(this);
    if (document_ && document_->Links())
        NodeLinks(this).DeleteLinks(NodeLinks(this).AllLinksIncludeHidden());
    aliases_.reset();
    DestroyChildren();
    properties_.DeleteValues();
    prototypeCache_.reset();
    oldAdornments_.reset();
    if (document_)
        document_->RemoveNode(this);
    document_ = nullptr;
    content_.reset();
}

void Node::MakeParts()
{
    prototypeCache_ = std::make_unique<PrototypeCache>();
    aliases_ = std::make_unique<NodeAliases>(this);
    oldAdornments_ = std::make_unique<NodeVector>();
    box_ = VylNode::For(this);
    outlineOrder_ = boost::make_shared<VylThreadSafeCount>();
    siblingOrder_ = boost::make_shared<VylThreadSafeCount>();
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
    parent->Changed(ChangeFacet::kChildren);
    Changed(ChangeFacet::kNote);
}

void Node::StampTimes()
{
    STime now;
    SetTime("Created", now);
    SetTime("Modified", now);
}

void Node::DestroyChildren()
{
    Node* child = Son();
    while (child) {
        Node* next = child->Brother();
        delete child;
        child = next;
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
    bool forwarding = CanForward();
    CanForward(false);
    SetUnsigned("ID", id.GetID());
    Set("Creator", std::string_view(id.GetCreator()));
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

void Node::AddAlias(Node* alias) { aliases_->Add(alias); }

void Node::HidingAlias(Node* alias, bool hiding) { aliases_->Hiding(alias, hiding); }

void Node::DeletingAlias(Node* alias)
{
    if (aliases_)
        aliases_->Deleting(alias);
}

NodeVector Node::Aliases() const { return aliases_->Aliases(); }

bool Node::IsContainer() const { return GetOriginal()->Son() != nullptr; }

void Node::Initialize()
{
    if (document_)
        document_->NewlyCreated(this);
}

int64_t Node::GetOutlineOrder() const { return outlineOrder_->Count(); }

void Node::SetOutlineOrder(int64_t order) { outlineOrder_->SetCount(order); }

int64_t Node::GetSiblingOrder() const { return siblingOrder_->Count(); }

void Node::SetSiblingOrder(int64_t order) { siblingOrder_->SetCount(order); }

void Node::WillHavePrototype(Link* link) { prototypeCache_->Set(link); }

Node* Node::CachedPrototypeNode() const
{
    if (!prototypeCache_) {
        platform::Log::Write("Node", "Node doesn't have a prototype cache.");
        return nullptr;
    }
    return prototypeCache_->GetNode();
}

void Node::RequestPrototype(std::string_view name) { prototypeCache_->RequestPrototype(name); }

std::string Node::GetPrototypeRequest() const { return prototypeCache_->GetPrototypeRequest(); }

NodeVector Node::OldAdornments() const { return *oldAdornments_; }

void Node::SetOldAdornments(const NodeVector& adornments) { *oldAdornments_ = adornments; }

std::string Node::OutputWorkingString() const
{
    std::lock_guard guard(box_->Lock());
    return workingString_;
}

void Node::OutputWorkingString(std::string text)
{
    std::lock_guard guard(box_->Lock());
    workingString_ = std::move(text);
}
