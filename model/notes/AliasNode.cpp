/*
 * Makes a note that shows another note's content and attributes while keeping its own place and
 * size. Both CreateFor functions construct the alias and then call Build, which registers it with
 * the original and turns forwarding on last. After that DoGet prefers the alias's own values and
 * falls back to the original, and DoSet sends inheritable values to the original. ForgetOriginal
 * cuts the tie, after which the alias answers from its own data.
 */
#include "model/notes/AliasNode.h"

#include "model/attributes/Attribute.h"
#include "model/attributes/Value.h"
#include "model/links/ChangeFacets.h"
#include "model/notes/Hypertext.h"
#include "model/notes/NodeLook.h"
#include "model/notes/NodePosition.h"

namespace {

constexpr double kAliasOffset = 0.5;

} // namespace

AliasNode* AliasNode::CreateFor(Node* note)
{
    if (!CanAlias(note))
        return nullptr;
    // For a forwarding alias this is the note it stands for, so an alias of an alias points
    // straight at that note and no chain forms.
    Node* original = note->GetOriginal();
    auto* alias = new AliasNode(original, note->Father(), note);
    alias->Build(original, note->GetDouble("Xpos") + kAliasOffset, note->GetDouble("Ypos"));
    note->Father()->Changed(ChangeFacet::kChildren);
    return alias;
}

AliasNode* AliasNode::CreateFor(Node* note, Node* parent, Node* after, double x, double y, bool initialize)
{
    if (!CanAlias(note) || !parent)
        return nullptr;
    Node* original = note->GetOriginal();
    auto* alias = new AliasNode(original, parent, after);
    alias->Build(original, x, y);
    if (initialize)
        alias->Initialize();
    if (Node* father = note->Father())
        father->Changed(ChangeFacet::kChildren);
    return alias;
}

bool AliasNode::CanAlias(const Node* note)
{
    // The first CreateFor uses the father without a check of its own, so a note without one must
    // be refused here.
    return note && note->GetHypertext() && !note->IsHidden() && note->CanBeAliased() && !note->IsRoot()
        && note->Father();
}

// Attached and registered by the base as any note; the original's name is taken only so
// that the note is never nameless while it is being built.
AliasNode::AliasNode(Node* original, Node* parent, Node* after) : Node(original->Name(), parent, after, 0, 0)
{
    original_ = original;
}

// Forwarding stays off until the end, so every write here stays on the alias.
void AliasNode::Build(Node* original, double x, double y)
{
    // With no name of its own the alias shows the original's, including later renames, because
    // DoGet falls through to the original.
    Remove("Name");
    const NodePosition source(original);
    NodePosition(this).SetPosition(x, y);
    SetDouble("Width", source.GetWidth());
    SetDouble("Height", source.GetHeight());
    CloneValue("Created", original);
    CloneValue("Modified", original);
    SetUnsigned("Alias", original->GetFablemarshID());
    // The original now knows the alias; the destructor undoes this through DeletingAlias.
    original->AddAlias(this);
    forwarding_ = true;
}

AliasNode::~AliasNode()
{
    // Torn down while the original can still be reached. After ForgetOriginal the pointer is null,
    // so a freed original is not told of the deletion.
    TearDown();
    if (original_)
        original_->DeletingAlias(this);
    original_ = nullptr;
    forwarding_ = false;
}

void AliasNode::ForgetOriginal()
{
    original_ = nullptr;
    forwarding_ = false;
}

Node* AliasNode::Clone(bool) const
{
    // A clone is another alias of the same original, not a copy of this object. The answer is null
    // once the original is gone or when CanAlias refuses it, so callers must allow for null.
    if (!original_)
        return nullptr;
    return CreateFor(original_, Father(), ElderBrother(), GetDouble("Xpos") + kAliasOffset, GetDouble("Ypos"), true);
}

// The original's own Content object is handed out, so an edit made through the alias changes the
// text of both notes.
Content* AliasNode::GetContent() { return original_ ? original_->GetContent() : Node::GetContent(); }

const Content* AliasNode::GetContent() const
{
    // In a const method original_ still points to a non-const Node, so the cast is needed to
    // choose the const overload.
    return original_ ? static_cast<const Node*>(original_)->GetContent() : Node::GetContent();
}

Content& AliasNode::EnsureContent() { return original_ ? original_->EnsureContent() : Node::EnsureContent(); }

void AliasNode::Hide(bool hide)
{
    Hypertext* document = GetHypertext();
    if (!document)
        return;
    if (hide) {
        // A note already hidden (inside a deleted container, say) keeps its place.
        if (IsHidden())
            return;
        // Read before Node::Hide, because DoGet answers the null string for the position too once
        // the alias is hidden.
        savedX_ = GetDouble("Xpos");
        savedY_ = GetDouble("Ypos");
        savedParent_ = Father();
        savedElder_ = savedParent_ && savedParent_->IsAgent() ? nullptr : ElderBrother();
        Node::Hide();
        // The original is told only if the hiding took effect.
        if (original_ && IsHidden())
            original_->HidingAlias(this, true);
        return;
    }
    if (!IsHidden())
        return;
    Node::Show();
    // Back after its elder, where that is still there, running the container's OnAdd again.
    if (savedParent_)
        NodePosition(this).DoMoveToInternal(savedParent_, savedElder_, savedX_, savedY_);
    // Cleared so that a later Show cannot move the alias by pointers left from an earlier hiding.
    savedParent_ = nullptr;
    savedElder_ = nullptr;
    if (original_)
        original_->HidingAlias(this, false);
}

bool AliasNode::HiddenOrOriginalHidden() const { return IsHidden() || (original_ && original_->IsHidden()); }

// The order of the tests matters. A hidden alias or original blanks every attribute; next, a
// missing original leaves the alias's own data; then the two dates are read from the original even
// though Build stored copies here. Otherwise an own value such as Width wins, and an attribute
// without one comes from the original.
const Value* AliasNode::DoGet(const Attribute* attribute) const
{
    if (HiddenOrOriginalHidden())
        return Value::NullStringValue();
    if (!original_)
        return Node::DoGet(attribute);
    if (attribute->NameView() == "Created" || attribute->NameView() == "Modified")
        return original_->DoGet(attribute);
    if (const Value* own = DoGetImmediate(attribute))
        return own;
    return original_->DoGet(attribute);
}

void AliasNode::DoSet(Attribute* attribute, OwnedValue&& value)
{
    if (!forwarding_ || !original_ || !attribute->CanInherit()) {
        Node::DoSet(attribute, std::move(value));
        return;
    }
    const Value* own = DoGetImmediate(attribute);
    // Compared before the value is moved into the original, since it must not be read afterwards.
    // An alias with no own value counts as changed.
    bool changed = !own || !value || own->compare(*value) != 0;
    original_->DoSet(attribute, std::move(value));
    if (changed)
        Changed(attribute);
}

Node* AliasNode::GetPrototype() const { return original_ ? original_->GetPrototype() : nullptr; }

void AliasNode::SetPrototype(Node* prototype, bool copyChildren)
{
    // Without an original the request is dropped.
    if (original_)
        original_->SetPrototype(prototype, copyChildren);
}

uint32_t AliasNode::GetAliasID() const { return original_ ? original_->GetFablemarshID() : 0; }

// While forwarding is off the alias answers as its own original, as it does during Build and after
// ForgetOriginal.
Node* AliasNode::GetOriginal() { return forwarding_ && original_ ? original_ : this; }

const Node* AliasNode::GetOriginal() const { return forwarding_ && original_ ? original_ : this; }

std::string AliasNode::GetShape() const { return NodeLook(GetOriginal()).GetShape(); }
