#pragma once

#include "model/links/LinkBundle.h"

#include <map>

class Hypertext;
class Link;
class Node;

// A snapshot for export: each note's visible outbound text links, filled once from the
// whole document so that an export run does not ask the link store for every note.
// Built and read by one run, without a lock.
class LinkIndex {
public:
    // Notes by identifier, so that a walk over the map has the same order on every run.
    struct ByIdentifier {
        bool operator()(const Node* a, const Node* b) const;
    };
    using Map = std::map<const Node*, LinkBundle, ByIdentifier>;

    explicit LinkIndex(Hypertext* document);
    virtual ~LinkIndex() = default;

    virtual Map Get() const { return links_; }
    // Empty for a note without text links.
    virtual LinkBundle ForNode(const Node* note) const;
    // Enters a visible text link under its source.
    virtual void Add(Link* link);

private:
    Map links_;
};
