#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class Link;
class Node;
class Path;

// The system's list of links: an ordered sequence of link pointers, copied by value,
// that never owns its links (the document's link store does). Every link query answers
// with one; the filters answer new bundles in the order of the bundle they run over.
class LinkBundle {
public:
    using Visitor = std::function<void(Link*)>;
    using Test = std::function<bool(Link*)>;
    using const_iterator = std::vector<Link*>::const_iterator;

    // Orders links by the start of their anchor in the source's text.
    class LinkStartComparator {
    public:
        virtual ~LinkStartComparator() = default;
        virtual bool operator()(const Link* a, const Link* b) const;
    };

    LinkBundle() = default;
    explicit LinkBundle(std::vector<Link*> links) : links_(std::move(links)) {}
    LinkBundle(const LinkBundle&) = default;
    LinkBundle(LinkBundle&&) = default;
    LinkBundle& operator=(const LinkBundle&) = default;
    LinkBundle& operator=(LinkBundle&&) = default;
    virtual ~LinkBundle() = default;

    // Apply and Collect run over a copy, so the callback may change the bundle.
    virtual void Apply(const Visitor& visit) const;
    virtual LinkBundle Collect(const Test& test) const;
    // These run over the bundle itself; the callback must not change it.
    virtual bool Every(const Test& test) const;
    virtual bool Any(const Test& test) const;
    virtual Link* First(const Test& test) const;

    void Add(Link* link) { links_.push_back(link); }
    void AddItem(Link* link) { links_.push_back(link); }
    void Add(const LinkBundle& other);
    // Takes out every occurrence of the link, then places it at the anchor's first
    // occurrence (just after it with after); a missing anchor means the end.
    void Insert(Link* link, const Link* anchor, bool after);
    // The index counts after the removal; at or beyond the count means the end.
    void Insert(Link* link, uint32_t index, bool after);
    // Both leave the bundle as it was unless both links are in it.
    void Exchange(Link* a, Link* b);
    // Moves a to the place b holds before the move.
    void Reorder(Link* a, Link* b);
    // The first position of the link, or the count when it is not there.
    size_t IndexOf(const Link* link) const;
    // A copy of each link from source, each copy then given newSource as its source.
    void CloneLinksFrom(Node* source, Node* newSource) const;

    LinkBundle OmitHidden() const;
    LinkBundle OmitPrototypes() const;
    LinkBundle OmitInvisible() const;
    LinkBundle OmitWebLinks() const;
    // The links whose type name the pattern matches, hidden ones left out; "*" and the
    // empty pattern keep everything.
    LinkBundle OnPath(std::string_view pattern) const;
    LinkBundle NotOnPath(std::string_view pattern) const;
    LinkBundle LinksOnPath(const Path& path, bool includeHidden) const;
    // Without includeHidden, hidden links are left out.
    LinkBundle ListLinks(const Node* note, bool includeHidden) const;
    LinkBundle ListLinksFrom(const Node* note, bool includeHidden) const;
    LinkBundle ListLinksTo(const Node* note, bool includeHidden) const;
    LinkBundle ListBasicLinksFrom(const Node* note, bool includeHidden) const;
    LinkBundle ListBasicLinksTo(const Node* note, bool includeHidden) const;
    LinkBundle ListWebLinksFrom(const Node* note, bool includeHidden) const;
    LinkBundle ListTextLinksFrom(const Node* note, bool includeHidden) const;
    LinkBundle ListTextLinksTo(const Node* note, bool includeHidden) const;
    // The first link of each source note.
    LinkBundle WithUniqueSources() const;
    // By anchor start; links with equal starts keep their order.
    LinkBundle sort() const;
    LinkBundle reverse() const;

    size_t size() const { return links_.size(); }
    bool empty() const { return links_.empty(); }
    Link* operator[](size_t index) const { return links_[index]; }
    const_iterator begin() const { return links_.begin(); }
    const_iterator end() const { return links_.end(); }
    bool operator==(const LinkBundle& other) const { return links_ == other.links_; }

    // Which end of a link a note list looks at.
    enum class End { kSource, kDestination, kEither };

private:
    // The links touching the note at that end that are of the kind, in one pass.
    LinkBundle Touching(const Node* note, End end, bool includeHidden, bool (*kind)(const Link*)) const;
    // The links that pass, in order, in one pass.
    template <typename Keep>
    LinkBundle Filter(Keep keep) const;
    void RemoveAll(const Link* link);

    std::vector<Link*> links_;
};
