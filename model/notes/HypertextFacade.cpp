/*
 * Passes questions and requests on to one document and gives a default when there is none to ask.
 * Two guards are in use: some methods need Valid(), while others need just a non-null pointer and
 * so still reach a document that Valid() turns down. Walks over the notes begin at Root() and
 * follow Next(), and settings go through GetPreferences(). Those methods and Valid() are virtual,
 * so a derived class that overrides one also changes the methods built on it.
 */
#include "model/notes/HypertextFacade.h"

#include "app/preferences/Prefs.h"
#include "foundation/time/STime.h"
#include "graphics/Colors.h"
#include "language/core/ActionContext.h"
#include "model/attributes/Value.h"
#include "model/notes/Hypertext.h"
#include "model/notes/NoHypertext.h"
#include "model/notes/Node.h"
#include "model/notes/NotANode.h"
#include "model/notes/SelectionPolicy.h"
#include "model/notes/VylDocument.h"

namespace {

// The link label is drawn smaller than the note labels of the map.
constexpr double kLinkLabelScale = 0.75;

} // namespace

HypertextFacade::HypertextFacade(const Node* note) : document_(note ? note->GetHypertext() : nullptr) {}

// The leading :: is needed because inside the class this method's own name hides the class of the
// same name.
Hypertext* HypertextFacade::NoHypertext() { return ::NoHypertext::Get(); }

bool HypertextFacade::Valid() const { return document_ && document_->IsValid(); }

bool HypertextFacade::CanEdit() const { return document_ && document_->CanEdit(); }

// The configuration comes from a static call, so it does not belong to this one document, yet it
// is withheld unless the document is valid.
Config* HypertextFacade::GetConfiguration() const
{
    return Valid() ? Hypertext::GetConfiguration() : nullptr;
}

// A plain conversion to the base class, so a null document gives a null holder. It needs the full
// definition of Hypertext, which the header does not have.
LinkHolder* HypertextFacade::AsLinkHolder() const { return document_; }

Prefs* HypertextFacade::GetPreferences() const { return document_ ? document_->GetPreferences() : nullptr; }

MacroList* HypertextFacade::GetMacros() const { return document_ ? document_->GetMacros() : nullptr; }

History* HypertextFacade::GetHistory() const { return document_ ? document_->GetHistory() : nullptr; }

HypertextConstructionHelp* HypertextFacade::ConstructionHelp() const
{
    return Valid() ? document_->ConstructionHelp() : nullptr;
}

ActionContext* HypertextFacade::CurrentContext() const
{
    return Valid() ? document_->CurrentContext() : nullptr;
}

VylFunctionLibrary* HypertextFacade::Library() const { return Valid() ? document_->Library() : nullptr; }

// Asks document_ directly instead of calling this class's GetDocument(), which requires Valid().
// The undo manager can thus still be reached when Valid() is false.
VylUndoManager* HypertextFacade::UndoManager() const
{
    const VylDocument* object = document_ ? document_->GetDocument() : nullptr;
    return object ? object->UndoManager() : nullptr;
}

Node* HypertextFacade::Root() const { return document_ ? document_->Root() : nullptr; }

Node* HypertextFacade::FirstNode() const { return document_ ? document_->FirstNode() : nullptr; }

Node* HypertextFacade::MyNode() const { return NotANode::Get(); }

// Next() is read after the visit, so a visitor must not destroy the note it is given. Closing is
// tested again before each visit because a visitor may itself start it.
void HypertextFacade::Apply(const Visitor& visit) const
{
    if (Invalid())
        return;
    for (Node* node = Root(); node && !document_->IsClosing(); node = node->Next())
        visit(node);
}

// The matches are gathered before the caller sees them, so the caller can change the tree while
// going through the result. If B and C pass among A, B and C, this gives B and C, Count() gives 2
// and First() gives B.
NodeVector HypertextFacade::Collect(const Test& test) const
{
    NodeVector found;
    for (Node* node = Root(); node; node = node->Next())
        if (test(node))
            found.Add(node);
    return found;
}

NodeVector HypertextFacade::Nodes() const
{
    return Collect([](Node*) { return true; });
}

int64_t HypertextFacade::Count(const Test& test) const
{
    int64_t count = 0;
    for (Node* node = Root(); node; node = node->Next())
        count += test(node) ? 1 : 0;
    return count;
}

// Stops at the first match, so the test does not run on later notes; Count() and Collect() walk to
// the end.
Node* HypertextFacade::First(const Test& test) const
{
    for (Node* node = Root(); node; node = node->Next())
        if (test(node))
            return node;
    return nullptr;
}

NodeVector HypertextFacade::GetAllNodes() const { return Valid() ? document_->GetAllNodes() : NodeVector(); }

int64_t HypertextFacade::CellCount() const { return Valid() ? document_->CellCount() : 0; }

int64_t HypertextFacade::LinkCount() const { return Valid() ? document_->LinkCount() : 0; }

NodeVector HypertextFacade::SelectedNodes() const
{
    const SelectionPolicy* selection = document_ ? document_->Selection() : nullptr;
    return selection ? selection->GetSelectedCells() : NodeVector();
}

// Asks for GetSelectedCell(), as HypertextSelection::OnlySelectedNode() does.
// HypertextSelection::SelectedNode() asks for the first selected cell instead, so the two methods
// of the same name can differ.
Node* HypertextFacade::SelectedNode() const
{
    const SelectionPolicy* selection = document_ ? document_->Selection() : nullptr;
    return selection ? selection->GetSelectedCell() : nullptr;
}

bool HypertextFacade::DoNode(Node* note, bool force) const { return Valid() && note && note->Do(force); }

void HypertextFacade::Renamed(Node* note) const
{
    if (Valid())
        document_->Renamed(note);
}

// A reference cannot be null, so the shared Colors::NoColors() table stands in when there is no
// valid document.
Colors& HypertextFacade::GetColorTable() const
{
    return Valid() ? document_->GetColorTable() : Colors::NoColors();
}

PColor HypertextFacade::TranslateColor(std::string_view expression) const
{
    return Valid() ? document_->GetColorTable().Get(expression) : PColor::BadColor();
}

bool HypertextFacade::ColorIsHidden(std::string_view name) const
{
    return Valid() && document_->GetColorTable().IsHidden(name);
}

void HypertextFacade::SetColorIsHidden(std::string_view name, bool hidden) const
{
    if (Valid())
        document_->GetColorTable().SetIsHidden(name, hidden);
}

VylDocument* HypertextFacade::GetDocument() const { return Valid() ? document_->GetDocument() : nullptr; }

std::string HypertextFacade::GetDocumentID() const
{
    const VylDocument* object = GetDocument();
    return object ? object->UUID() : std::string();
}

std::string HypertextFacade::DocumentName() const
{
    const Node* root = Root();
    return root ? root->GetString("Name") : std::string();
}

void HypertextFacade::OpenAsUntitled() const
{
    if (VylDocument* object = GetDocument())
        object->OpenAsUntitled();
}

// GetDocument() is null when Valid() fails, so an invalid document counts as closing before its
// document object is asked.
bool HypertextFacade::IsClosing() const
{
    const VylDocument* object = GetDocument();
    return !object || object->IsClosing();
}

bool HypertextFacade::AutomaticAgentUpdates() const
{
    const Prefs* preferences = GetPreferences();
    return preferences && preferences->automaticAgentUpdate != 0;
}

bool HypertextFacade::AllowMapZoom() const
{
    const Prefs* preferences = GetPreferences();
    return preferences && preferences->ShouldAllowMapZoom();
}

// Writing a setting needs Valid() as well as preferences, while reading it needs just the
// preferences.
void HypertextFacade::AllowMapZoom(bool allow) const
{
    if (Prefs* preferences = Valid() ? GetPreferences() : nullptr)
        preferences->ShouldAllowMapZoom(allow);
}

// With a map label size of 12 the result is 0.75 * 12 = 9; without preferences it is 0.
double HypertextFacade::LinkLabelSize() const
{
    const Prefs* preferences = GetPreferences();
    return preferences ? kLinkLabelScale * preferences->GetMapLabelSize() : 0.0;
}

bool HypertextFacade::HiddenTabBar() const
{
    const Prefs* preferences = GetPreferences();
    return preferences && preferences->hiddenTabBar != 0;
}

void HypertextFacade::SetHiddenTabBar(bool hidden) const
{
    if (Prefs* preferences = Valid() ? GetPreferences() : nullptr)
        preferences->hiddenTabBar = hidden;
}

void HypertextFacade::WillUpdateEdicts() const
{
    if (Valid())
        document_->WillUpdateEdicts();
}

STime HypertextFacade::LastEdictUpdate() const
{
    return Valid() ? document_->LastEdictUpdate() : STime::Never();
}

// The default is true, unlike most flags here, so a caller without a valid document is told not to
// rename.
bool HypertextFacade::DontRename() const { return Invalid() || document_->DontRename(); }

void HypertextFacade::DontRename(bool flag) const
{
    if (Valid())
        document_->DontRename(flag);
}

// Tests the pointer and not Valid(), so values can still be retired when the document is no longer
// valid. Without a document nothing is moved, and the value stays with the caller.
void HypertextFacade::RetireValue(OwnedValue&& value) const
{
    if (document_)
        document_->RetireValue(std::move(value));
}

void HypertextFacade::IsDragging(const std::vector<Node*>& notes) const
{
    if (ActionContext* context = document_ ? document_->CurrentContext() : nullptr)
        context->IsDragging(notes);
}
