#pragma once

#include "graphics/Colors.h"
#include "model/attributes/OwnedValue.h"
#include "model/links/LinkHolder.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

class ActionContext;
class ActionPool;
class AgentManager;
class Attribute;
class Change;
class Config;
class History;
class HypertextConstructionHelp;
class LinkManager;
class LinkTypes;
class MacroList;
class Node;
class NodeIndex;
class NodeVector;
class Prefs;
class Props;
class RuleManager;
class SelectionPolicy;
class STime;
class Value;
class ValueRecyclingPool;
class VylDocument;
class VylErrorManager;
class VylFunctionLibrary;
class VylThrottledQueue;

namespace platform {
class OperationQueue;
}

// The in-memory document: it owns the note tree through its root, every
// per-document service (attribute registry, links, change record, note index,
// history, preferences, agents), the deleted notes not yet freed and the
// document's operation queues. The platform document object binds itself
// weakly with SetDocument.
class Hypertext : public Colorful, public LinkHolder {
public:
    static constexpr std::string_view kScrapType = "com.morvanda.vylanthor.scrap";

    Hypertext();
    // With skipProperties true the registry stays without built-in attributes
    // and the root's dates and position stay unset.
    explicit Hypertext(bool skipProperties);
    Hypertext(const Hypertext&) = delete;
    Hypertext& operator=(const Hypertext&) = delete;
    ~Hypertext() override;

    // Services.
    Colors& GetColorTable() override;
    virtual Prefs* GetPreferences() const;
    Hypertext* AsHypertext() { return this; }
    virtual void SetDefaultValue(std::string_view attribute, std::string_view value);
    virtual bool IsValid() const;
    static Config* GetConfiguration();
    virtual ActionContext* CurrentContext() const;
    virtual Change* Changes() const;
    virtual RuleManager* Rules() const;
    virtual AgentManager* Agents() const;
    virtual History* GetHistory() const;
    virtual bool HasRead(std::string_view name) const;
    virtual Props* AttributeStorage() const;
    virtual HypertextConstructionHelp* ConstructionHelp() const;
    virtual NodeIndex* GetIndex() const;
    virtual SelectionPolicy* Selection() const;
    virtual MacroList* GetMacros() const;
    virtual ActionPool* GetActionPool() const;
    ValueRecyclingPool* ValuePool() const { return valuePool_.get(); }
    virtual VylFunctionLibrary* Library() const;
    virtual std::string ScrapType() const { return std::string(kScrapType); }
    virtual bool InhibitActions(bool inhibit);
    virtual bool CanEdit() const;
    virtual void SetModified(bool modified);

    // Writing.
    virtual void WillWrite();
    virtual void DidWrite();
    virtual bool IsWriting() const;

    // Links, through the link store.
    LinkManager* Links() const override;
    LinkTypes* GetLinkTypes() const override;
    void AddLink(Link* link) override;
    void RemoveLink(Link* link) override;
    virtual void ExchangeLinks(Link* a, Link* b);
    virtual void ReorderLinks(Link* a, Link* b);
    bool HasLink(const Link* link) const override;
    virtual int64_t LinkCount() const;
    void LinkAdded(Link* link) override;
    void LinkRemoved(Link* link) override;

    // Operation queues.
    virtual platform::OperationQueue* NetworkQueue() const;
    virtual platform::OperationQueue* IndexQueue() const;
    virtual platform::OperationQueue* CompositeQueue() const;
    virtual platform::OperationQueue* ImportQueue() const;
    virtual platform::OperationQueue* TagQueue() const;
    virtual VylThrottledQueue* ThrottledQueue() const;
    virtual void StopTagging();

    // The note registry and the outline order.
    virtual int64_t CellCount() const;
    virtual void NewlyCreated(Node* node);
    virtual void AddNode(Node* node);
    virtual void Renamed(Node* node);
    virtual void RemoveNode(Node* node);
    virtual NodeVector GetAllNodes() const;
    virtual void IsBeingHidden(Node* node, bool hiding);
    virtual void AboutToDelete(Node* node);
    virtual void DidDelete(Node* node);
    // The notes hidden and not yet freed, in note identity order.
    NodeVector DeletedNodes() const;
    virtual void SuspendIndexing();
    virtual void ResumeIndexing();
    virtual bool IsSuspended() const;
    virtual void UpdateOutlineOrder();
    virtual void UpdateSiblingOrder(Node* parent);
    virtual void MarkOutlineOrderStale() { outlineOrderStale_ = true; }
    virtual bool IsOutlineOrderStale() const { return outlineOrderStale_; }

    // Agents, rules and edicts.
    virtual void UpdateAgentsNow();
    virtual void EnableAgents(bool enable);
    virtual void DoUpdateAgent(Node* agent);
    virtual void DoUpdateRule(Node* node);
    virtual void WillUpdateEdicts();
    virtual void DidUpdateAgents();
    virtual void UpdateAgent(Node* agent);
    virtual void UpdateRule(Node* node);
    virtual STime LastEdictUpdate() const;

    // The tree.
    virtual Node* FirstNode() const;
    Node* Root() const override;
    // Held while the note tree's links change; walks off the main queue take a
    // snapshot under it.
    std::recursive_mutex& TreeLock() const { return treeLock_; }
    // Every note of the tree in preorder from the root, taken under the tree lock.
    NodeVector TreeSnapshot() const;

    // The platform document object.
    virtual void SetDocument(const boost::shared_ptr<VylDocument>& document);
    virtual VylDocument* GetDocument() const;
    // For work posted for later, which must not keep the document object alive.
    boost::weak_ptr<VylDocument> WeakDocument() const { return document_; }
    VylDocument* Document() const { return GetDocument(); }
    // Whether a document object is bound, without taking hold of it: change scopes ask this
    // on every opening.
    bool HasDocument() const { return !document_.expired(); }
    // Once WillClose ran, or while the document object is closing.
    bool IsClosing() const;
    virtual void WillClose();

    // Flags and kept data.
    virtual bool NeedsSort() const { return needsSort_; }
    virtual void NeedsSort(bool flag) { needsSort_ = flag; }
    virtual std::string GetDefaultPathname() const { return defaultPathname_; }
    virtual void SetDefaultPathname(std::string_view path) { defaultPathname_ = path; }
    virtual bool RoadmapHasPrototypeLinks() const { return roadmapHasPrototypeLinks_; }
    virtual void RoadmapHasPrototypeLinks(bool flag) { roadmapHasPrototypeLinks_ = flag; }
    virtual VylErrorManager* ErrorManager() const;
    virtual void SetErrorManager(VylErrorManager* manager) { errorManager_ = manager; }
    virtual std::string FablemarshData() const { return fablemarshData_; }
    virtual void FablemarshData(std::string data) { fablemarshData_ = std::move(data); }
    virtual std::string WindowData() const { return windowData_; }
    virtual void WindowData(std::string data) { windowData_ = std::move(data); }
    virtual std::string Preview() const { return preview_; }
    virtual void Preview(std::string data) { preview_ = std::move(data); }
    virtual void IsBeingRead(bool flag) { isBeingRead_ = flag; }
    virtual bool IsBeingRead() const { return isBeingRead_; }
    virtual bool DontRename() const { return dontRename_; }
    virtual void DontRename(bool flag) { dontRename_ = flag; }
    virtual bool TaggerNeedsUpdate() const { return taggerNeedsUpdate_; }
    virtual void TaggerNeedsUpdate(bool flag) { taggerNeedsUpdate_ = flag; }
    virtual Attribute* NameAttribute() const;
    // The definition of "DisplayExpression", read for every name drawn.
    Attribute* DisplayExpressionAttribute() const;

    // Values.
    virtual void RetireValue(OwnedValue&& value) const;
    virtual void CleanupDeletedValues();
    virtual void InitializeProperties();

private:
    // The named definition, looked up until the registry defines it and kept from then on,
    // as the built-in definitions last as long as the document.
    Attribute* KeptAttribute(std::atomic<Attribute*>& kept, std::string_view name) const;
    void MakeMembers();
    void MakeQueues();
    void MakeRoot();
    void StampRoot();
    void TellNotesClosing();
    void StopQueues();
    void FreeDeletedNotes();
    void FreeTree();

    boost::shared_ptr<NodeIndex> index_;
    boost::shared_ptr<Change> changes_;
    boost::shared_ptr<LinkManager> links_;
    boost::shared_ptr<History> history_;
    boost::shared_ptr<MacroList> macros_;
    boost::shared_ptr<Prefs> preferences_;
    boost::shared_ptr<RuleManager> rules_;
    boost::shared_ptr<AgentManager> agents_;
    boost::shared_ptr<Props> props_;
    boost::shared_ptr<LinkTypes> linkTypes_;
    boost::shared_ptr<ActionContext> context_;
    boost::shared_ptr<HypertextConstructionHelp> constructionHelp_;
    boost::shared_ptr<SelectionPolicy> selection_;
    boost::shared_ptr<Colors> colors_;
    std::unique_ptr<ValueRecyclingPool> valuePool_;
    std::unique_ptr<ActionPool> actionPool_;
    boost::weak_ptr<VylDocument> document_;
    std::unique_ptr<Node> root_;
    mutable std::mutex deletedLock_;
    // Kept by address rather than by identity: a deleted note may be renumbered
    // while it waits here, and a set ordered by identity would then lose it.
    std::unique_ptr<std::unordered_set<Node*>> deleted_;
    mutable std::recursive_mutex treeLock_;
    // Set from the change queue's thread, read on the main queue.
    std::atomic<bool> needsSort_{false};
    // Cleared by agent updates on their queues, set on the main queue.
    std::atomic<bool> outlineOrderStale_{false};
    std::string defaultPathname_;
    boost::shared_ptr<platform::OperationQueue> networkQueue_;
    boost::shared_ptr<platform::OperationQueue> indexQueue_;
    boost::shared_ptr<platform::OperationQueue> compositeQueue_;
    boost::shared_ptr<platform::OperationQueue> importQueue_;
    boost::shared_ptr<platform::OperationQueue> tagQueue_;
    boost::shared_ptr<VylThrottledQueue> throttledQueue_;
    bool roadmapHasPrototypeLinks_ = false;
    bool dontRename_ = false;
    VylErrorManager* errorManager_ = nullptr;
    std::unique_ptr<STime> lastEdictUpdate_;
    std::string fablemarshData_;
    std::string preview_;
    std::string windowData_;
    bool isBeingRead_ = false;
    boost::shared_ptr<VylFunctionLibrary> library_;
    mutable std::atomic<Attribute*> nameAttribute_{nullptr};
    mutable std::atomic<Attribute*> displayExpressionAttribute_{nullptr};
    bool taggerNeedsUpdate_ = true;
};

// The document the builder of sample documents makes: its registry is filled
// only after the whole document exists.
class Pomel : public Hypertext {
public:
    Pomel() : Hypertext(true) { Hypertext::InitializeProperties(); }
};
