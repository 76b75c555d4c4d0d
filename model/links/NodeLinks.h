#pragma once

#include "model/links/LinkBundle.h"

class Node;

// The links of one note, as the note's copying and destruction need them.
class NodeLinks {
public:
    explicit NodeLinks(const Node* node) : node_(node) {}

    // The links leaving the note, hidden ones included, in store order.
    LinkBundle OutboundLinksIncludeHidden() const;
    // Every link from or to the note, hidden ones included.
    LinkBundle AllLinksIncludeHidden() const;
    // Detaches each link from the note's document and frees it.
    void DeleteLinks(const LinkBundle& links) const;

private:
    LinkBundle Select(bool inbound) const;

    const Node* node_;
};
