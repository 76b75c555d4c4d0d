#pragma once

#include <functional>
#include <vector>

class Link;
class Node;

// An ordered collection of links, held without owning them.
class LinkBundle {
public:
    LinkBundle() = default;
    explicit LinkBundle(std::vector<Link*> links) : links_(std::move(links)) {}

    // The links the test keeps, in order.
    LinkBundle Collect(const std::function<bool(Link*)>& test) const;
    LinkBundle OmitPrototypes() const;
    LinkBundle OmitHidden() const;
    LinkBundle OmitWebLinks() const;
    // Appends every link of the other bundle in its order.
    void Add(const LinkBundle& other);
    // Clones each link into the note's document, with source as the clone's source.
    void CloneLinksFrom(Node* note, Node* source) const;
    void Apply(const std::function<void(Link*)>& block) const;
    size_t size() const { return links_.size(); }

private:
    std::vector<Link*> links_;
};
