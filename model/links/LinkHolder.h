#pragma once

#include <cstdint>

class Change;
class Link;
class LinkManager;
class LinkTypes;
class Node;

// The owner of a link store as the store sees it: the document implements it,
// so that the store can reach the document's root, link types and link events
// without knowing the document.
class LinkHolder {
public:
    virtual ~LinkHolder() = default;

    virtual LinkManager* Links() const = 0;
    // The store sees no change record through this interface.
    virtual Change* GetChanges() const { return nullptr; }
    virtual Node* Root() const = 0;
    virtual void AddLink(Link* link) = 0;
    virtual void RemoveLink(Link* link) = 0;
    virtual void LinkAdded(Link* link) = 0;
    virtual void LinkRemoved(Link* link) = 0;
    virtual bool HasLink(const Link* link) const = 0;
    virtual LinkTypes* GetLinkTypes() const = 0;
    virtual int64_t documentID() const { return 0; }
};
