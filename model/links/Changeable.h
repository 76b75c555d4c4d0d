#pragma once

#include "model/links/VylRateLimiter.h"

#include <boost/weak_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Node;

// A view that follows the document's changes: after each batch the change record asks it,
// per changed note and facets, whether it needs a new layout, a redraw or a text refresh,
// and then asks it to perform them. Everything here runs on the main thread.
class Changeable {
public:
    virtual ~Changeable() = default;
    virtual bool IgnoringChanges() const = 0;
    virtual void IgnoreChanges(bool ignore) = 0;
    // Names the kind of view.
    virtual std::string Kind() const = 0;
    virtual void RefreshText() = 0;
    virtual void RefreshLayout() = 0;
    virtual void Update() = 0;
    virtual void WillDelete(const Node* node) = 0;
    virtual void DocumentHasChanged() = 0;
    // The three questions may be asked with the null note; they must answer quickly and
    // leave the document alone.
    virtual bool IsUpdateNeeded(const Node* node, uint64_t facets) = 0;
    virtual bool IsLayoutNeeded(const Node* node, uint64_t facets) = 0;
    virtual bool IsTextUpdateNeeded(const Node* node, uint64_t facets) = 0;
};

// The document's registered views, in registration order, not owned. Copied by value
// wherever a snapshot is needed.
class ChangeableList {
public:
    virtual ~ChangeableList() = default;

    // For a view in the list, removes its first occurrence.
    virtual void Remove(Changeable* view);
    virtual bool Has(const Changeable* view) const;
    // Ignores null and a view already in the list.
    virtual void Add(Changeable* view);
    // Tells every view of a snapshot, in order, so a view may leave the list meanwhile.
    virtual void WillDelete(const Node* node);

    std::size_t size() const { return views_.size(); }
    bool empty() const { return views_.empty(); }
    std::vector<Changeable*>::const_iterator begin() const { return views_.begin(); }
    std::vector<Changeable*>::const_iterator end() const { return views_.end(); }

private:
    std::vector<Changeable*> views_;
};

// What an interface-side change-aware object (the map pane's, the inspector, the text
// windows, the torn-off views) answers and does; a ChangeableView adapts it.
class TChangeable {
public:
    virtual ~TChangeable() = default;
    virtual bool IsLayoutNeededFor(const Node* node, uint64_t facets) = 0;
    virtual bool IsUpdateNeededFor(const Node* node, uint64_t facets) = 0;
    virtual bool IsTextUpdateNeededFor(const Node* node, uint64_t facets) = 0;
    virtual void UpdateEverything() = 0;
    virtual void Redraw() = 0;
    virtual void RedrawText() = 0;
    virtual void DocumentHasChanged() = 0;
    virtual void WillDelete(const Node* node) = 0;
    virtual std::string Kind() const = 0;
    // Refreshes the views' own controllers call; the adapter never does.
    virtual void ItemHasMoved() = 0;
    virtual void UpdateGeometry() = 0;
    virtual void ItemOrderHasChanged() = 0;
};

// The registered form of a change-aware object: forwards the three questions and throttles
// each of the three refreshes, so a view refreshes at once on the first change and then at
// most once per limiter interval while changes keep coming. It keeps the object weakly: an
// object that goes away first turns every call into nothing.
class ChangeableView : public Changeable {
public:
    explicit ChangeableView(boost::weak_ptr<TChangeable> view);
    // Cancels the limiters, so no pending timer reaches a destroyed adapter.
    ~ChangeableView() override;
    ChangeableView(const ChangeableView&) = delete;
    ChangeableView& operator=(const ChangeableView&) = delete;

    bool IgnoringChanges() const override { return ignoring_; }
    void IgnoreChanges(bool ignore) override { ignoring_ = ignore; }
    std::string Kind() const override;
    void RefreshText() override;
    void RefreshLayout() override;
    void Update() override;
    void WillDelete(const Node* node) override;
    void DocumentHasChanged() override;
    bool IsUpdateNeeded(const Node* node, uint64_t facets) override;
    bool IsLayoutNeeded(const Node* node, uint64_t facets) override;
    bool IsTextUpdateNeeded(const Node* node, uint64_t facets) override;

private:
    boost::weak_ptr<TChangeable> view_;
    bool ignoring_ = false;
    VylRateLimiter layoutLimiter_;
    VylRedrawLimiter redrawLimiter_;
    VylTextUpdateLimiter textLimiter_;
};
