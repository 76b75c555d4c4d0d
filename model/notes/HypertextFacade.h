#pragma once

#include "graphics/PColor.h"
#include "model/attributes/OwnedValue.h"
#include "model/notes/NodeVector.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class ActionContext;
class Colors;
class Config;
class History;
class Hypertext;
class HypertextConstructionHelp;
class LinkHolder;
class MacroList;
class Node;
class Prefs;
class STime;
class Value;
class VylDocument;
class VylFunctionLibrary;
class VylUndoManager;

// The value through which the rest of the system reaches one document: its notes in
// document order, its selection, settings and colour table, its document object, its
// edict clock. Made on the stack, owns nothing. From the moment the document starts to
// close, or without one, it answers harmless defaults and ignores writes. The document
// aspects derive from it.
class HypertextFacade {
public:
    using Visitor = std::function<void(Node*)>;
    using Test = std::function<bool(Node*)>;

    explicit HypertextFacade(Hypertext* document) : document_(document) {}
    // The note's document; none for a missing note or the null note.
    explicit HypertextFacade(const Node* note);
    virtual ~HypertextFacade() = default;

    // The shared null document, made on first use.
    static Hypertext* NoHypertext();

    Hypertext* GetHypertext() const { return document_; }
    virtual bool Valid() const;
    bool Invalid() const { return !Valid(); }
    virtual bool CanEdit() const;

    // Parts of the document.
    virtual Config* GetConfiguration() const;
    virtual LinkHolder* AsLinkHolder() const;
    virtual Prefs* GetPreferences() const;
    virtual MacroList* GetMacros() const;
    virtual History* GetHistory() const;
    virtual HypertextConstructionHelp* ConstructionHelp() const;
    virtual ActionContext* CurrentContext() const;
    virtual VylFunctionLibrary* Library() const;
    virtual VylUndoManager* UndoManager() const;

    // Notes in document order: preorder from the root, the root first.
    virtual Node* Root() const;
    virtual Node* FirstNode() const;
    // The null note, whatever the document.
    virtual Node* MyNode() const;
    // Stops as soon as the document starts to close.
    virtual void Apply(const Visitor& visit) const;
    virtual NodeVector Collect(const Test& test) const;
    virtual NodeVector Nodes() const;
    virtual int64_t Count(const Test& test) const;
    virtual Node* First(const Test& test) const;
    // The notes of the note index.
    virtual NodeVector GetAllNodes() const;
    virtual int64_t CellCount() const;
    int64_t NodeCount() const { return CellCount(); }
    virtual int64_t LinkCount() const;
    virtual NodeVector SelectedNodes() const;
    virtual Node* SelectedNode() const;
    // The note's own work (an agent gathers its matches); false without note or document.
    virtual bool DoNode(Node* note, bool force = false) const;
    virtual void Renamed(Node* note) const;

    // Colours.
    virtual Colors& GetColorTable() const;
    virtual PColor TranslateColor(std::string_view expression) const;
    // A name the table does not hold counts as hidden.
    virtual bool ColorIsHidden(std::string_view name) const;
    virtual void SetColorIsHidden(std::string_view name, bool hidden) const;

    // The document object.
    virtual VylDocument* GetDocument() const;
    virtual std::string GetDocumentID() const;
    // The root note's "Name".
    virtual std::string DocumentName() const;
    virtual void OpenAsUntitled() const;
    // True without a usable document or document object; a document built in memory
    // under the test harness counts as open.
    virtual bool IsClosing() const;

    // Settings kept in the document's preferences.
    virtual bool AutomaticAgentUpdates() const;
    virtual bool AllowMapZoom() const;
    virtual void AllowMapZoom(bool allow) const;
    // Three quarters of the map label size.
    virtual double LinkLabelSize() const;
    virtual bool HiddenTabBar() const;
    virtual void SetHiddenTabBar(bool hidden) const;

    // Edicts, renaming and values.
    virtual void WillUpdateEdicts() const;
    virtual STime LastEdictUpdate() const;
    // True without a usable document.
    virtual bool DontRename() const;
    virtual void DontRename(bool flag) const;
    // Hands the value to the document's recycling pool.
    virtual void RetireValue(OwnedValue&& value) const;
    virtual void IsDragging(const std::vector<Node*>& notes) const;

protected:
    Hypertext* document_;
};
