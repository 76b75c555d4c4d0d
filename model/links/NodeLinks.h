#pragma once

#include "model/links/LinkBundle.h"
#include "model/links/LinkStyle.h"
#include "model/notes/NodeFacade.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Hypertext;
class Link;
class LinkHolder;
class LinkManager;
class LinkRecord;
class LinkType;
class LinkTypes;
class Path;

// The note aspect through which the system reads and changes links: a note's outbound
// and inbound links by kind, the stub links that leave or enter its container, making
// and deleting links, and the document's link types as seen from the note. It holds
// nothing: every answer comes from the document's store and type table at the call,
// and over an invalid note, or a document without a store, every answer is empty.
class NodeLinks : public NodeFacade {
public:
    using NodeFacade::NodeFacade;
    // Over the holder's root, for questions about the whole document.
    explicit NodeLinks(const LinkHolder* holder);
    static NodeLinks ForHypertext(const Hypertext* document);

    // The document's store, and questions about all its links.
    virtual LinkManager* Links() const;
    // Null for a negative index or one at or beyond the count.
    virtual Link* Get(int64_t index) const;
    virtual int64_t LinkCount() const;
    virtual LinkBundle All() const;
    virtual LinkBundle OutboundLinksIncludeHidden() const;
    // Every link from or to the note, hidden ones included.
    virtual LinkBundle AllLinksIncludeHidden() const;
    virtual bool Has(const Link* link) const;
    // Outbound links only.
    virtual bool HasLinks() const;
    virtual bool HasInboundLinks() const;
    virtual bool HasInboundLinksOmitPrototypes() const;
    virtual bool HasTextLinks() const;
    // Moves the link so that it ends at that position of the store's list.
    virtual void Insert(Link* link, uint32_t index) const;
    virtual int32_t PriorityOf(const Link* link) const;

    // The visible links of the note, in priority order. An alias lists its own outbound
    // links and then its original's text links.
    virtual LinkBundle OutboundLinks() const;
    virtual LinkBundle InboundLinks() const;
    virtual LinkBundle OutboundBasicLinks() const;
    virtual LinkBundle InboundBasicLinks() const;
    virtual LinkBundle OutboundTextLinks() const;
    virtual LinkBundle InboundTextLinks() const;
    virtual LinkBundle WebLinks() const;
    // Every visible link of the document whose name the path accepts.
    virtual LinkBundle LinksOnPath(const Path* path) const;
    // Links whose other end lies in another container; prototype links do not count
    // as inbound stubs.
    virtual LinkBundle OutboundStubLinks() const;
    virtual LinkBundle InboundStubLinks() const;
    virtual bool RoadmapHasPrototypeLinks() const;
    virtual void RoadmapHasPrototypeLinks(bool flag) const;

    // A new link made from the record; it joins its source's document as it is made.
    virtual Link* CreateLink(const LinkRecord& record) const;
    virtual Link* CreateLink(const LinkRecord* record) const;
    virtual Link* CreateLink(Node* source, Node* destination) const;
    // Registers the type when the table lacks it.
    virtual Link* CreateLink(Node* source, Node* destination, std::string_view type) const;
    // Takes each link out of its document and frees it once no reader may hold it.
    virtual void DeleteLinks(const LinkBundle& links) const;
    // A "prototype" link from the prototype to the note, hidden while that type is.
    virtual Link* CreatePrototypeLink(Node* prototype) const;

    // The document's link types.
    virtual LinkTypes* GetLinkTypes() const;
    virtual bool HasLinkType(std::string_view name) const;
    // Black, visible, its label shown, style 0.
    virtual void CreateLinkType(std::string_view name) const;
    virtual std::vector<std::string> LinkTypeNames() const;
    // The names, in the table's order, that some link of the document bears.
    virtual std::vector<std::string> LinkTypeNamesInUse() const;
    // A name the table lacks is visible, with style 0.
    virtual bool LinkTypeIsVisible(std::string_view name) const;
    virtual LinkStyle LinkStyleFor(std::string_view name) const;
    // Gives every link's type an entry in the table.
    virtual void UpdateLinkTypes() const;
    // Adds the type unless the table has one of its name.
    virtual void UpdateLinkTypes(const LinkType& type) const;
    // Adds the link's type unless the table has its name; copies the type only then.
    void UpdateLinkTypes(const Link& link) const;
    virtual bool UsesLinkType(const LinkType* type) const;
    // Nothing while the document is closing.
    virtual void ExchangeLinks(Link* a, Link* b) const;
    virtual void ReorderLinks(Link* a, Link* b) const;
    // Every type takes the colour text.
    virtual void MapLinkColor(std::string_view colorText) const;
    // The root: where web links point.
    virtual bool IsDestinationOfWebLink() const;
    virtual LinkHolder* GetLinkHolder() const;
};
