#pragma once

#include "foundation/ui/SMenu.h"
#include "model/links/LinkBundle.h"

#include <cstdint>
#include <string>

class Link;
class Node;

// Fills a menu with the notes that one note's links lead to outside its own
// container, so the user can jump along a link. A choice sends the menu's
// action; its handler builds the same menu again for the note and asks
// GetNode for the note behind the chosen item's tag. Made for one build.
class OutboundLinkStubMenu {
public:
    static constexpr const char* kAction = "doOutboundStubMenu:";

    // Neither is owned; the bundle starts empty.
    OutboundLinkStubMenu(SMenu* menu, Node* node) : menu_(menu), node_(node) {}
    virtual ~OutboundLinkStubMenu() = default;
    OutboundLinkStubMenu(const OutboundLinkStubMenu&) = delete;
    OutboundLinkStubMenu& operator=(const OutboundLinkStubMenu&) = delete;

    // Lists the links and fills the menu, one item per link, tagged by position.
    virtual void Build();
    // The note behind the item with that tag, or null.
    virtual Node* GetNode(int64_t tag) const;

protected:
    using End = Node* (Link::*)() const;

    // Keeps the links, then lists the end of each that is not a web link
    // under its container's display name and its own.
    void BuildStubs(LinkBundle links, const SMenu::Action& action, End end);
    // The end of the listed link at the tag's position, or null.
    Node* StubAt(int64_t tag, End end) const;
    // Empties the menu and makes every item send the action.
    void Prepare(const SMenu::Action& action) const;
    // Adds an enabled item tagged so.
    void AddItem(const std::string& title, int64_t tag) const;

    SMenu* menu_;
    Node* node_;
    LinkBundle links_;
};
