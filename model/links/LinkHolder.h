#pragma once

#include <cstdint>

class Hypertext;
class Link;
class LinkManager;
class LinkTypes;
class Node;

// The owner of links and link types as the store and the links see it: the document
// implements it, so that links and their store reach the document's root, link types
// and link events without knowing the document.
class LinkHolder {
public:
    virtual ~LinkHolder() = default;

    virtual LinkManager* Links() const = 0;
    // The document whose change scope brackets the store's removals and insertions; none
    // here, and the document keeps that answer, so the store opens no scope of its own.
    virtual Hypertext* GetChanges() const { return nullptr; }
    virtual Node* Root() const = 0;
    // Hands the link to the store.
    virtual void AddLink(Link* link) = 0;
    // Takes the link out of the store; the caller owns it again.
    virtual void RemoveLink(Link* link) = 0;
    // A prototype link's destination learns that it has, or has lost, its prototype.
    virtual void LinkAdded(Link* link) = 0;
    virtual void LinkRemoved(Link* link) = 0;
    virtual bool HasLink(const Link* link) const = 0;
    virtual LinkTypes* GetLinkTypes() const = 0;
    virtual int64_t documentID() const { return 0; }
};
