#pragma once

#include "model/attributes/PropertyList.h"
#include "model/notes/NodeID.h"
#include "model/notes/TTree.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Action;
class Attribute;
class Content;
class Dictionary;
class Hypertext;
class Link;
class LinkHolder;
class MatchList;
class NodeAliases;
class NodeSpec;
class NodeVector;
class PColor;
class Prefs;
class PrototypeCache;
class SFile;
class STime;
class Value;
class VylFunctionLibrary;
class VylNode;
class XMLItem;
class XMLWriter;

// A note: an element of the document's ordered note tree that belongs to one
// document, carries an identity and owns its attribute values, its text and its
// children. Its virtual interface is the note API the facades stand on; aliases,
// adornments, agents and the null note override parts of it.
class Node : public TTree<Node*> {
public:
    // The document's top note.
    static Node* Create(Hypertext* document);
    // A note made inside the parent, after the given sibling, at (x, y).
    static Node* Create(
        std::string_view name, Node* parent, Node* after, double x, double y, bool initialize = true);
    // A note made from a NodeSpec and initialised only after the record's values and
    // prototype are written, so that its container's OnAdd runs once and sees them.
    static Node* Create(const NodeSpec& spec, Node* parent, Node* after, double x, double y);

    // The null note's form: no document, no content.
    Node();
    explicit Node(Hypertext* document);
    Node(std::string_view name, Node* parent, Node* after, double x, double y);
    // A copy of the source note under a new identity; with cloneLinks, the
    // source's outbound links (prototype links left out) are cloned onto it.
    Node(const Node& source, bool cloneLinks);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    // A kind that overrides Hide, IsSelected or the deselection calls TearDown first in
    // its own destructor, so that its overrides run while it is still that kind.
    ~Node() override;

    // Identity, document and parts.
    virtual Node* Clone(bool cloneLinks) const;
    virtual bool IsValid() const;
    bool Invalid() const { return !IsValid(); }
    virtual Hypertext* GetHypertext() const;
    virtual LinkHolder* GetLinkHolder() const;
    virtual void SetHypertext(Hypertext* document);
    virtual void WillClose();
    virtual std::string DocumentID() const;
    virtual Prefs* GetPreferences() const;
    virtual Node* Root() const;
    Node* AsNode() { return this; }
    const Node* AsNode() const { return this; }
    virtual std::string XMLKind() const;
    virtual void WriteProperties(XMLWriter& writer) const;
    virtual bool IsDestinationOfWebLink() const;
    virtual void SetID(uint32_t number, std::string_view creator);
    virtual void SetID(const NodeID& id);
    virtual std::string Creator() const;
    const NodeID& GetID() const { return id_; }
    virtual uint32_t GetFablemarshID() const;
    virtual std::string GetFablemarshCreator() const;
    // The text store, or null while the note has none; EnsureContent makes it for a write.
    // An alias answers its original's.
    virtual Content* GetContent() { return content_.load(std::memory_order_acquire); }
    virtual const Content* GetContent() const { return content_.load(std::memory_order_acquire); }
    virtual Content& EnsureContent();

    // Visibility, selection and change marking.
    virtual bool IsHidden() const { return hidden_; }
    virtual void Hide(bool hide);
    virtual void Hide();
    virtual void Show();
    virtual bool IsSelected() const;
    virtual void Select();
    virtual void Select(bool extend);
    void Deselect();
    virtual std::string Name() const;
    virtual std::string DisplayName() const;
    virtual std::string DefaultName() const;
    virtual void SetName(std::string_view name);
    virtual void HasBeenModified();
    virtual void Changed(uint64_t facets) const;
    virtual void AddChange(uint64_t facets) const;
    virtual void Changed(const Attribute* attribute) const;
    virtual void ChangedAttribute(std::string_view name) const;
    virtual bool CanEdit() const;
    virtual bool ReadOnly() const;
    bool NewlyCreated() const { return newlyCreated_; }
    void NewlyCreated(bool flag) { newlyCreated_ = flag; }
    virtual void WillResize() {}
    virtual void DidResize() {}

    // Writing values: each value handed in becomes the note's, stored or
    // disposed of.
    virtual void Set(Attribute* attribute, OwnedValue&& value);
    virtual void Set(Attribute* attribute, std::string_view text);
    virtual void Set(std::string_view name, OwnedValue&& value);
    virtual void Set(std::string_view name, std::string_view text);
    void Set(const char* name, std::string_view text) { Set(std::string_view(name), text); }
    void Set(const char* name, OwnedValue&& value) { Set(std::string_view(name), std::move(value)); }
    virtual void SetSet(std::string_view name, std::string_view text);
    // Nothing unless the attribute holds dictionaries.
    virtual void SetDictionary(std::string_view name, const Dictionary& dictionary);
    virtual void SetTime(std::string_view name, const STime& time);
    virtual void SetDouble(std::string_view name, double number);
    virtual void SetColor(std::string_view name, const PColor& color);
    virtual void SetColor(std::string_view name, std::string_view colorText);
    virtual void SetLong(std::string_view name, int64_t number);
    virtual void SetUnsigned(std::string_view name, uint64_t number);
    virtual void SetBoolean(std::string_view name, bool flag);
    virtual void ToggleBoolean(std::string_view name);
    virtual void SetFile(std::string_view name, std::string_view path);
    virtual void SetFile(Attribute* attribute, std::string_view path);
    virtual void SetFile(Attribute* attribute, const SFile& file);
    virtual void SetFileValue(Attribute* attribute, std::string_view text);
    virtual void CloneValue(std::string_view name, const Node* source);

    // Reading values: Get answers a value the caller neither keeps nor frees;
    // CreateClonedValue a copy the caller owns.
    virtual const Value* Get(std::string_view name) const;
    virtual const Value* Get(const Attribute* attribute) const;
    virtual OwnedValue CreateClonedValue(const Attribute* attribute) const;
    virtual OwnedValue CreateClonedValue(std::string_view name) const;
    virtual std::string GetString(std::string_view name) const;
    virtual std::string GetString(const Attribute* attribute) const;
    virtual std::string GetFormattedString(std::string_view name, std::string_view format) const;
    virtual std::string GetFormattedString(const Attribute* attribute, std::string_view format) const;
    virtual std::string GetShortString(std::string_view name) const;
    virtual std::string GetExportString(std::string_view name, std::string_view format) const;
    virtual std::string GetExportString(const Attribute* attribute, std::string_view format) const;
    virtual double GetDouble(std::string_view name) const;
    virtual int64_t GetLong(std::string_view name) const;
    virtual uint64_t GetUnsignedLong(std::string_view name) const;
    virtual bool GetBoolean(std::string_view name) const;
    virtual bool GetBoolean(const Attribute* attribute) const;
    virtual boost::shared_ptr<const Dictionary> GetDictionary(std::string_view name) const;
    virtual SFile GetFile(std::string_view name) const;
    virtual STime GetDate(std::string_view name) const;
    virtual boost::shared_ptr<Action> GetAction(std::string_view name) const;
    virtual std::string EvaluateActionFor(std::string_view name, const Node* context) const;

    // The primitive hooks the attribute definitions call back.
    virtual const Value* DoGet(const Attribute* attribute) const;
    const Value* DoGetImmediate(const Attribute* attribute) const;
    virtual void DoSet(Attribute* attribute, OwnedValue&& value);
    virtual void DoRemove(Attribute* attribute);
    virtual Node* GetPrototype() const;
    virtual void SetPrototype(Node* prototype, bool copyChildren);
    virtual void Remove(Attribute* attribute);
    virtual void Remove(std::string_view name);
    // Hands a value the note no longer holds to its document's recycling pool, which frees
    // it once no reader can hold it; without a document it is freed at once.
    virtual void RetireValue(OwnedValue&& value) const;

    // Hooks that kinds of note override.
    virtual bool IsSticky() const { return false; }
    virtual bool IsLocked() const;
    virtual bool Do(bool force);
    virtual void Loaded();
    virtual bool Prepare() { return false; }
    virtual bool IsReady() const { return false; }
    virtual bool HasBeenDone() const { return true; }
    virtual bool Match(Node*) { return false; }
    virtual void UpdateAgent();
    virtual void UpdateRule();
    // Gives the environment of code run for this note what its kind adds to it.
    virtual void PrepareContext(MatchList&) {}
    virtual bool IsAdornment() const { return false; }
    virtual bool CanLink() const { return true; }
    // A note's own picture, kept apart from its text: only adornments keep one.
    using PictureData = boost::shared_ptr<const std::vector<uint8_t>>;
    virtual PictureData GetPictureData() const { return {}; }
    virtual void SetPicture(PictureData) {}
    virtual std::string ImageKey() const { return {}; }
    virtual void ImageKey(std::string_view) {}
    virtual void WillHide();
    virtual void WillShow();
    virtual void WillHideSelf() {}
    virtual void WillShowSelf() {}
    virtual bool IsAlias() const { return false; }
    virtual bool IsAliasFor(const Node*) const { return false; }
    virtual void CanForward(bool) {}
    virtual bool CanForward() const { return false; }
    virtual void AddAlias(Node* alias);
    virtual void HidingAlias(Node* alias, bool hiding);
    virtual void DeletingAlias(Node* alias);
    virtual NodeVector Aliases() const;
    virtual bool CanBeAliased() const { return true; }
    virtual uint32_t GetAliasID() const { return 0; }
    virtual Node* GetOriginal() { return this; }
    virtual const Node* GetOriginal() const { return this; }
    virtual bool AcceptsDrop() const { return true; }
    virtual bool IsAgent() const { return false; }
    virtual bool IsContainer() const;
    virtual bool IsActiveAgent() const { return false; }
    virtual bool CanReceiveChildren() const { return true; }
    virtual void Initialize();
    virtual void Cleanup(bool) {}

    // Orders, flags and per-note parts.
    int64_t GetOutlineOrder() const;
    void SetOutlineOrder(int64_t order);
    int64_t GetSiblingOrder() const;
    void SetSiblingOrder(int64_t order);
    bool NeedsGeographicUpdate() const { return needsGeographicUpdate_; }
    void NeedsGeographicUpdate(bool flag) { needsGeographicUpdate_ = flag; }
    virtual void WillHavePrototype(Link* link);
    Node* CachedPrototypeNode() const;
    void RequestPrototype(std::string_view name);
    std::string GetPrototypeRequest() const;
    Attribute* SortAttribute() const;
    Attribute* GetAttribute(std::string_view name) const;
    NodeVector OldAdornments() const;
    void SetOldAdornments(const NodeVector& adornments);
    const XMLItem* CompositeData() const { return compositeData_; }
    void SetCompositeData(const XMLItem* data) { compositeData_ = data; }
    bool NeedsToBeIndexed() const { return needsToBeIndexed_; }
    void NeedsToBeIndexed(bool flag) { needsToBeIndexed_ = flag; }
    bool InhibitSorting() const { return inhibitSorting_; }
    void InhibitSorting(bool flag) { inhibitSorting_ = flag; }
    bool Update() const { return update_; }
    void Update(bool flag) { update_ = flag; }
    // Made on first use.
    VylNode* Box() const;
    boost::shared_ptr<VylFunctionLibrary> LocalLibrary() const { return localLibrary_; }
    void LocalLibrary(boost::shared_ptr<VylFunctionLibrary> library) { localLibrary_ = std::move(library); }
    PropertyList* Properties() { return &properties_; }
    const PropertyList* Properties() const { return &properties_; }
    Attribute* NameAttribute() const;
    bool IsBeingDestroyed() const { return beingDestroyed_; }
    // Kept by the document's selection while it holds the note, so that asking whether a
    // note is selected searches nothing.
    bool InSelection() const { return inSelection_.load(std::memory_order_relaxed); }
    void InSelection(bool flag) { inSelection_.store(flag, std::memory_order_relaxed); }
    // How many of the children are adornments, kept as children join and leave, so that a
    // container without adornments answers at once.
    int32_t AdornmentChildCount() const { return adornmentChildren_.load(std::memory_order_relaxed); }

    // Hiding and showing the subtree, step by step. DoHideSelf hides the note alone
    // (with its aliases); DoHide walks the subtree.
    virtual void DoHideSelf();
    virtual void DoShowSelf();
    virtual void DoShow();
    virtual void DoHide();

    // The prepared output text; either thread of the document writer may use it.
    std::string OutputWorkingString() const;
    void OutputWorkingString(std::string text);

protected:
    // Writes "ID" and "Creator" from the identity with alias forwarding off.
    void WriteIdentity(const NodeID& id);
    // Leaves the document's view of the note (hidden, deselected) through the virtual
    // operations; the first call counts, later ones do nothing.
    void TearDown();
    // Keep the father's count of adornment children. A kind is known only once its own
    // constructor runs, so an adornment also counts itself there and uncounts itself in
    // its destructor.
    void JoinedFather() override;
    void LeavingFather() override;

private:
    // Made by a new note's constructor around its first writes: inside a change scope the
    // note's own reports (name, place, times, position, identity) are kept on this thread
    // and filed as one when it ends, since the scope delivers them together anyway.
    class FirstWrites {
    public:
        explicit FirstWrites(const Node* note);
        ~FirstWrites();
        FirstWrites(const FirstWrites&) = delete;
        FirstWrites& operator=(const FirstWrites&) = delete;

    private:
        const Node* note_;
        const bool collecting_;
    };

    NodeAliases* EnsureAliases();
    PrototypeCache* EnsurePrototypeCache();
    // Places a new note under the parent, after the sibling when it is a visible child.
    void Attach(Node* parent, Node* after);
    void StampTimes();
    // The part of freeing that comes before the children are freed: the note leaves the
    // document's view, its father, its links and its aliases. The first call counts.
    void Release();
    // Frees the whole subtree with an explicit list of fathers rather than by recursion,
    // so a deep outline cannot exhaust the stack; each note is released before its
    // children and freed after them, as a recursive teardown would.
    void DestroyChildren();

    // What every read of a value touches, side by side: a read then fetches the fewest
    // cache lines of a note it has not touched lately.
    Hypertext* document_ = nullptr;
    std::atomic<bool> beingDestroyed_{false};
    bool released_ = false;
    // Read from other threads: a note inheriting from this one asks whether it is deleted.
    std::atomic<bool> hidden_{false};
    std::atomic<bool> inSelection_{false};
    bool newlyCreated_ = false;
    bool needsGeographicUpdate_ = false;
    bool needsToBeIndexed_ = true;
    bool inhibitSorting_ = false;
    bool update_ = false;
    PropertyList properties_;
    NodeID id_;
    // Parts most notes never use, each made on first use by whichever thread needs it
    // first and owned by the note.
    std::atomic<Content*> content_{nullptr};
    std::atomic<PrototypeCache*> prototypeCache_{nullptr};
    std::atomic<NodeAliases*> aliases_{nullptr};
    std::atomic<NodeVector*> oldAdornments_{nullptr};
    // Also guards the prepared output text, which it keeps.
    mutable std::atomic<VylNode*> box_{nullptr};
    const XMLItem* compositeData_ = nullptr;
    boost::shared_ptr<VylFunctionLibrary> localLibrary_;
    // Written by the main thread while views on other threads read them.
    std::atomic<int64_t> outlineOrder_{0};
    std::atomic<int64_t> siblingOrder_{0};
    std::atomic<int32_t> adornmentChildren_{0};
};
