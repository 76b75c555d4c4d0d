/*
 * Turns questions about one note's links into calls on its document's link store and link-type
 * table. A query fetches the store through Links() or the table through GetLinkTypes(), both by
 * way of the note's document, and has a fallback answer when there is none. The derived questions,
 * such as whether links exist or which are stubs, filter what OutboundLinks() and InboundLinks()
 * return. Making links goes through a LinkRecord and deleting goes through the links themselves,
 * so neither asks the store here.
 */
#include "model/links/NodeLinks.h"

#include "graphics/PColor.h"
#include "model/links/CLink.h"
#include "model/links/LinkHolder.h"
#include "model/links/LinkManager.h"
#include "model/links/LinkRecord.h"
#include "model/links/LinkType.h"
#include "model/links/LinkTypes.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"

#include <limits>
#include <memory>
#include <unordered_set>

NodeLinks::NodeLinks(const LinkHolder* holder) : NodeFacade(holder ? holder->Root() : nullptr) {}

NodeLinks NodeLinks::ForHypertext(const Hypertext* document) { return NodeLinks(document ? document->Root() : nullptr); }

// Null both without a document and for a document without a store, so callers need a single test.
// Being virtual, an override redirects the store queries below as well.
LinkManager* NodeLinks::Links() const
{
    Hypertext* document = GetHypertext();
    return document ? document->Links() : nullptr;
}

Link* NodeLinks::Get(int64_t index) const
{
    LinkManager* store = Links();
    // The range is tested before the cast to 32 bits: 4294967296 would otherwise wrap to 0 and
    // fetch the first link. An index past the count but within 32 bits is left to the store to
    // answer.
    if (!store || index < 0 || index > std::numeric_limits<uint32_t>::max())
        return nullptr;
    return store->Get(static_cast<uint32_t>(index));
}

int64_t NodeLinks::LinkCount() const
{
    LinkManager* store = Links();
    return store ? store->size() : 0;
}

LinkBundle NodeLinks::All() const
{
    LinkManager* store = Links();
    return store ? store->All() : LinkBundle();
}

LinkBundle NodeLinks::OutboundLinksIncludeHidden() const
{
    LinkManager* store = Links();
    return store ? store->ListLinksFrom(note_, true) : LinkBundle();
}

LinkBundle NodeLinks::AllLinksIncludeHidden() const
{
    LinkManager* store = Links();
    return store ? store->ListLinks(note_, true) : LinkBundle();
}

bool NodeLinks::Has(const Link* link) const
{
    LinkManager* store = Links();
    return store && store->Has(link);
}

// Builds the whole list to answer, and so follows its rules: hidden links do not count, and an
// alias without links of its own still answers true when its original has visible text links.
bool NodeLinks::HasLinks() const { return !OutboundLinks().empty(); }

bool NodeLinks::HasInboundLinks() const { return !InboundLinks().empty(); }

bool NodeLinks::HasInboundLinksOmitPrototypes() const { return !InboundLinks().OmitPrototypes().empty(); }

bool NodeLinks::HasTextLinks() const
{
    return OutboundLinks().Any([](Link* link) { return link->IsTextLink(); });
}

// The index is unsigned, so 0 needs its own branch: index - 1 would wrap to 4294967295. An index
// of 3 becomes "after the link at 2".
void NodeLinks::Insert(Link* link, uint32_t index) const
{
    LinkManager* store = Links();
    if (!store)
        return;
    // Past the first place the link goes just after the one that then sits before it.
    if (index == 0)
        store->Insert(link, 0u, false);
    else
        store->Insert(link, index - 1, true);
}

int32_t NodeLinks::PriorityOf(const Link* link) const
{
    LinkManager* store = Links();
    return store ? store->PriorityOf(link) : 0;
}

LinkBundle NodeLinks::OutboundLinks() const
{
    LinkManager* store = Links();
    if (!store)
        return {};
    // Both lists leave hidden links out already.
    LinkBundle links = store->ListLinksFrom(note_, false);
    // Only the original's text links join the list; its basic links stay out. An alias whose
    // original is missing or invalid lists just its own links.
    const Node* original = note_->GetOriginal();
    if (IsAlias() && original && NodeFacade(original).Valid())
        links.Add(store->ListTextLinksFrom(original, false));
    return links;
}

LinkBundle NodeLinks::InboundLinks() const
{
    LinkManager* store = Links();
    return store ? store->ListLinksTo(note_, false).OmitHidden() : LinkBundle();
}

LinkBundle NodeLinks::OutboundBasicLinks() const
{
    LinkManager* store = Links();
    return store ? store->ListBasicLinksFrom(note_, false) : LinkBundle();
}

LinkBundle NodeLinks::InboundBasicLinks() const
{
    LinkManager* store = Links();
    return store ? store->ListBasicLinksTo(note_, false) : LinkBundle();
}

// Asks for this note alone. HasTextLinks() goes through OutboundLinks() and so also counts the
// text links of an alias's original; the two can therefore differ for an alias.
LinkBundle NodeLinks::OutboundTextLinks() const
{
    LinkManager* store = Links();
    return store ? store->ListTextLinksFrom(note_, false) : LinkBundle();
}

LinkBundle NodeLinks::InboundTextLinks() const
{
    LinkManager* store = Links();
    return store ? store->ListTextLinksTo(note_, false) : LinkBundle();
}

LinkBundle NodeLinks::WebLinks() const
{
    LinkManager* store = Links();
    return store ? store->ListWebLinksFrom(note_, false) : LinkBundle();
}

LinkBundle NodeLinks::LinksOnPath(const Path* path) const
{
    LinkManager* store = Links();
    return store ? store->LinksOnPath(path, false) : LinkBundle();
}

// Compares the fathers of the two ends. From a note in container A, a link to a sibling in A is
// dropped and one to a note in B is kept; a link to A itself is kept too, since A's father is not
// A. For an alias the measure is its own father, also for links that come from its original.
LinkBundle NodeLinks::OutboundStubLinks() const
{
    const Node* father = Valid() ? Father() : nullptr;
    return OutboundLinks().Collect([father](Link* link) {
        const Node* destination = link->DestNode();
        return !link->IsWebLink() && destination && destination->Father() != father;
    });
}

LinkBundle NodeLinks::InboundStubLinks() const
{
    const Node* father = Valid() ? Father() : nullptr;
    return InboundLinks().OmitPrototypes().Collect([father](Link* link) {
        const Node* source = link->SourceNode();
        return !link->IsWebLink() && source && source->Father() != father;
    });
}

bool NodeLinks::RoadmapHasPrototypeLinks() const
{
    Hypertext* document = GetHypertext();
    return document && document->RoadmapHasPrototypeLinks();
}

void NodeLinks::RoadmapHasPrototypeLinks(bool flag) const
{
    if (Hypertext* document = GetHypertext())
        document->RoadmapHasPrototypeLinks(flag);
}

Link* NodeLinks::CreateLink(const LinkRecord& record) const
{
    // The link enters its source's store as it is made; the store owns it from then on.
    return std::make_unique<CLink>(record).release();
}

Link* NodeLinks::CreateLink(const LinkRecord* record) const { return record ? CreateLink(*record) : nullptr; }

Link* NodeLinks::CreateLink(Node* source, Node* destination) const { return CreateLink(source, destination, ""); }

// This facade's note plays no part: the ends come from the arguments, and the making is left to
// the record's own CreateLink rather than to the overloads above.
Link* NodeLinks::CreateLink(Node* source, Node* destination, std::string_view type) const
{
    LinkRecord record(source, destination);
    record.name = type;
    return record.CreateLink();
}

// The bundle is not emptied, so its pointers must not be followed after the call.
void NodeLinks::DeleteLinks(const LinkBundle& links) const
{
    // Each link takes itself out of its own document, also one that is closing.
    links.Apply([](Link* link) { link->Delete(); });
}

Link* NodeLinks::CreatePrototypeLink(Node* prototype) const
{
    // The null note stands for every missing note; nothing may link to it.
    if (!prototype || Invalid())
        return nullptr;
    // The prototype is the source and this note the destination, so the link shows up among the
    // note's inbound links.
    LinkRecord record(prototype, note_);
    record.name = LinkType::kPrototype;
    // Visibility is read once, as the link is made. A hidden link is missing from InboundLinks()
    // but present in AllLinksIncludeHidden(). The style is copied, changed and set back so that
    // its other settings survive.
    if (!LinkTypeIsVisible(LinkType::kPrototype)) {
        LinkStyle style = record.style;
        style.SetHidden(true);
        record.SetStyle(style);
    }
    return record.CreateLink();
}

LinkTypes* NodeLinks::GetLinkTypes() const
{
    Hypertext* document = GetHypertext();
    return document ? document->GetLinkTypes() : nullptr;
}

bool NodeLinks::HasLinkType(std::string_view name) const
{
    LinkTypes* types = GetLinkTypes();
    return types && types->Has(name);
}

void NodeLinks::CreateLinkType(std::string_view name) const
{
    if (LinkTypes* types = GetLinkTypes())
        types->Add(name, name, PColor::Black(), PColor::Black().AsString(), true, true, LinkStyle());
}

std::vector<std::string> NodeLinks::LinkTypeNames() const
{
    std::vector<std::string> names;
    if (LinkTypes* types = GetLinkTypes())
        for (const auto& [name, type] : *types)
            names.push_back(name);
    return names;
}

// Names are gathered from the links once, then the table's names are filtered against that set.
// With a table of a, b and c and links bearing b and d, the result is b alone: a name the table
// lacks is not reported.
std::vector<std::string> NodeLinks::LinkTypeNamesInUse() const
{
    std::unordered_set<std::string> borne;
    All().Apply([&borne](Link* link) { borne.insert(link->Name()); });
    std::vector<std::string> names = LinkTypeNames();
    std::erase_if(names, [&borne](const std::string& name) { return !borne.contains(name); });
    return names;
}

bool NodeLinks::LinkTypeIsVisible(std::string_view name) const
{
    LinkTypes* types = GetLinkTypes();
    return !types || types->Visit(name, [](const LinkType& type) { return type.Visible(); });
}

// The visitor returns the style by value, so no reference to the table's entry leaves the visit.
LinkStyle NodeLinks::LinkStyleFor(std::string_view name) const
{
    LinkTypes* types = GetLinkTypes();
    return types ? types->Visit(name, [](const LinkType& type) { return type.Style(); }) : LinkStyle();
}

// The first link bearing a missing name settles that entry; later links of the same name find it
// there and change nothing, even if their own type differs.
void NodeLinks::UpdateLinkTypes() const
{
    All().Apply([this](Link* link) { UpdateLinkTypes(link->GetType()); });
}

void NodeLinks::UpdateLinkTypes(const LinkType& type) const
{
    LinkTypes* types = GetLinkTypes();
    if (types && !types->Has(type.Name()))
        types->Add(type);
}

void NodeLinks::UpdateLinkTypes(const Link& link) const
{
    LinkTypes* types = GetLinkTypes();
    if (types && !types->Has(link.Name()))
        types->Add(link.GetType());
}

bool NodeLinks::UsesLinkType(const LinkType* type) const
{
    LinkManager* store = Links();
    return store && store->UsesLinkType(type);
}

// Exchanging and reordering go through the document, unlike Insert(), which calls the store
// directly.
void NodeLinks::ExchangeLinks(Link* a, Link* b) const
{
    if (Hypertext* document = GetHypertext())
        document->ExchangeLinks(a, b);
}

void NodeLinks::ReorderLinks(Link* a, Link* b) const
{
    if (Hypertext* document = GetHypertext())
        document->ReorderLinks(a, b);
}

void NodeLinks::MapLinkColor(std::string_view colorText) const
{
    LinkTypes* types = GetLinkTypes();
    if (!types)
        return;
    // The entries are const here, so each type is changed as a copy and handed back through Add
    // under its own name.
    for (const auto& [name, type] : *types) {
        LinkType recoloured = type;
        recoloured.SetColorString(colorText);
        types->Add(recoloured);
    }
}

bool NodeLinks::IsDestinationOfWebLink() const { return Valid() && IsRoot(); }

// Validity is tested first, so an invalid note is never asked for its holder.
LinkHolder* NodeLinks::GetLinkHolder() const { return Valid() ? note_->GetLinkHolder() : nullptr; }
