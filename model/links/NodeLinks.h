#pragma once

#include "model/links/LinkBundle.h"

#include <functional>

class Link;
class LinkRecord;
class Node;

// The links of one note, in the store's priority order: what the note's copying,
// destruction and link counts need of them.
class NodeLinks {
public:
    explicit NodeLinks(const Node* node) : node_(node) {}

    // The visible links leaving the note; for an alias, then its original's text links.
    // Empty for a hidden note.
    LinkBundle OutboundLinks() const;
    // The visible links arriving at the note; empty for a hidden note.
    LinkBundle InboundLinks() const;
    // The links leaving the note, hidden ones included, in store order.
    LinkBundle OutboundLinksIncludeHidden() const;
    // Every link from or to the note, hidden ones included.
    LinkBundle AllLinksIncludeHidden() const;
    // The visible links anchored in a span of the note's text.
    LinkBundle OutboundTextLinks() const;
    // A new link made from the record, held by the note's document; none without one.
    Link* CreateLink(const LinkRecord& record) const;
    // Detaches each link from the note's document and frees it.
    void DeleteLinks(const LinkBundle& links) const;

private:
    // The document's links that pass the test, in store order.
    LinkBundle Select(const std::function<bool(Link*)>& test) const;
    // Links leaving or arriving at the note that are not hidden; none when the note is hidden.
    LinkBundle Visible(const Node* note, bool inbound) const;

    const Node* node_;
};
