/*
 * Checks the view of links that NodeLinks gives for one note: lists by kind, positions, creation,
 * deletion and link types. Tests connect the fixture's notes, whose places in two containers
 * decide which links count as stubs, and compare the answers by pointer and order. Some calls
 * concern the wrapped note alone, while others, such as All, Insert and Get, work on the whole
 * document's link list. The last tests cover LinkIndex and the finder's view of links.
 */
#include "model/links/LinkIndex.h"
#include "model/links/NodeFinder.h"
#include "model/links/LinkRecord.h"
#include "model/links/LinkType.h"
#include "model/links/LinkTypes.h"
#include "model/links/NodeLinks.h"
#include "model/notes/NodeMaker.h"
#include "tests/model/links/StoreFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two containers, left and right, with two notes in left and one in right.
class NodeLinksTest : public StoreTest {
protected:
    // x and y share a container and z lies in the other, so a link from x to y stays inside and
    // one from x to z crosses over.
    NodeLinksTest()
    {
        left = Make("left");
        right = Make("right");
        x = Make("x", left);
        y = Make("y", left);
        z = Make("z", right);
    }

    LinkTypes& Types() const { return *document->GetLinkTypes(); }

    Node* left = nullptr;
    Node* right = nullptr;
    Node* x = nullptr;
    Node* y = nullptr;
    Node* z = nullptr;
};

TEST_F(NodeLinksTest, AnInvalidNoteAnswersNothing)
{
    // A link exists in the document, so the empty answers below come from the missing note and not
    // from an empty store.
    Connect(x, y, "a");
    const NodeLinks none(static_cast<const Node*>(nullptr));
    EXPECT_EQ(none.Links(), nullptr);
    EXPECT_EQ(none.LinkCount(), 0);
    EXPECT_TRUE(none.All().empty());
    EXPECT_TRUE(none.OutboundLinks().empty());
    EXPECT_TRUE(none.InboundLinks().empty());
    EXPECT_FALSE(none.HasLinks());
    EXPECT_EQ(none.Get(0), nullptr);
    EXPECT_EQ(none.GetLinkTypes(), nullptr);
    EXPECT_EQ(none.GetLinkHolder(), nullptr);
    EXPECT_FALSE(none.IsDestinationOfWebLink());
    EXPECT_EQ(none.CreatePrototypeLink(x), nullptr);
}

TEST_F(NodeLinksTest, TestsOnTheWrappedNote)
{
    // HasLinks looks at outbound links, so y has none although x links to it. The one link into x
    // is a prototype link, so x has inbound links, but none once prototypes are omitted.
    Connect(x, y, "basic");
    Connect(z, x, "prototype");
    struct Case {
        Node* note;
        bool hasLinks;
        bool hasInbound;
        bool hasInboundOmitPrototypes;
        bool hasTextLinks;
    };
    const Case cases[] = {
        {x, true, true, false, false},
        {y, false, true, true, false},
        {z, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note->Name());
        const NodeLinks links(c.note);
        EXPECT_EQ(links.HasLinks(), c.hasLinks);
        EXPECT_EQ(links.HasInboundLinks(), c.hasInbound);
        EXPECT_EQ(links.HasInboundLinksOmitPrototypes(), c.hasInboundOmitPrototypes);
        EXPECT_EQ(links.HasTextLinks(), c.hasTextLinks);
    }
    Connect(x, z, "text", 0, 3);
    EXPECT_TRUE(NodeLinks(x).HasTextLinks());
    // The root is where the web links in these tests end, and it answers true even though this
    // test makes none.
    EXPECT_TRUE(NodeLinks(document->Root()).IsDestinationOfWebLink());
    EXPECT_FALSE(NodeLinks(x).IsDestinationOfWebLink());
}

// An alias lists its own outbound links, then its original's text links, not the
// original's basic links.
TEST_F(NodeLinksTest, AnAliasAddsItsOriginalsTextLinks)
{
    Node* alias = NodeMaker(document.get()).MakeAlias(x, right, nullptr, 0, 0);
    ASSERT_NE(alias, nullptr);
    Link* basic = Connect(x, y, "basic");
    Link* text = Connect(x, y, "text", 1, 2);
    // Made last, yet listed first, because the alias's own links come before those taken from its
    // original.
    Link* own = Connect(alias, z, "own");
    EXPECT_EQ(Of(NodeLinks(alias).OutboundLinks()), (std::vector<Link*>{own, text}));
    EXPECT_EQ(Of(NodeLinks(x).OutboundLinks()), (std::vector<Link*>{basic, text}));
}

TEST_F(NodeLinksTest, ListsByKind)
{
    Link* basic = Connect(x, y, "basic");
    Link* text = Connect(x, y, "text", 2, 3);
    Link* web = Connect(x, document->Root(), "web", 5, 1, "https://example.org/");
    Link* back = Connect(y, x, "back", 0, 1);
    Link* hidden = Connect(x, z, "hidden");
    // Hiding the destination drops the link from the ordinary lists, while those that include
    // hidden links and All keep it.
    z->Hide(true);

    const NodeLinks links(x);
    struct Case {
        const char* name;
        LinkBundle answer;
        std::vector<Link*> expected;
    };
    // The answers are computed while this table is built, so each link and the hiding of z must
    // come before it. A web link counts as a text link, and lists that mix kinds keep the order of
    // creation.
    const Case cases[] = {
        {"OutboundLinks", links.OutboundLinks(), {basic, text, web}},
        {"InboundLinks", links.InboundLinks(), {back}},
        {"OutboundBasicLinks", links.OutboundBasicLinks(), {basic}},
        {"InboundBasicLinks", NodeLinks(y).InboundBasicLinks(), {basic}},
        {"OutboundTextLinks", links.OutboundTextLinks(), {text, web}},
        {"InboundTextLinks", links.InboundTextLinks(), {back}},
        {"WebLinks", links.WebLinks(), {web}},
        {"OutboundLinksIncludeHidden", links.OutboundLinksIncludeHidden(), {basic, text, web, hidden}},
        {"AllLinksIncludeHidden", links.AllLinksIncludeHidden(), {basic, text, web, back, hidden}},
        {"All", links.All(), {basic, text, web, back, hidden}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Of(c.answer), c.expected);
    }
    EXPECT_EQ(links.LinkCount(), 5);
    // Positions for Get run from 0 to 4 here, and anything outside gives null.
    EXPECT_EQ(links.Get(-1), nullptr);
    EXPECT_EQ(links.Get(4), hidden);
    EXPECT_EQ(links.Get(5), nullptr);
    // Priorities start at 1: the web link is at position 2, so its priority is 3.
    EXPECT_EQ(links.PriorityOf(web), 3);
}

// A stub link's other end lies in another container; an inbound prototype link is none.
TEST_F(NodeLinksTest, StubLinksLeaveOrEnterTheContainer)
{
    Link* sibling = Connect(x, y, "sibling");
    Link* away = Connect(x, z, "away");
    // The root lies outside x's container, yet a web link to it is not a stub.
    Link* web = Connect(x, document->Root(), "web", 0, 1, "https://example.org/");
    Link* prototype = Connect(z, x, "prototype");
    Link* arriving = Connect(z, x, "arriving");
    Link* fromSibling = Connect(y, x, "from sibling");
    EXPECT_EQ(Of(NodeLinks(x).OutboundLinks()), (std::vector<Link*>{sibling, away, web}));
    EXPECT_EQ(Of(NodeLinks(x).OutboundStubLinks()), (std::vector<Link*>{away}));
    EXPECT_EQ(Of(NodeLinks(x).InboundLinks()), (std::vector<Link*>{prototype, arriving, fromSibling}));
    EXPECT_EQ(Of(NodeLinks(x).InboundStubLinks()), (std::vector<Link*>{arriving}));
    // Leaving out prototype links applies to the inbound list only. Seen from z, the same link is
    // an outbound stub.
    EXPECT_EQ(Of(NodeLinks(z).OutboundStubLinks()), (std::vector<Link*>{prototype, arriving}));
}

TEST_F(NodeLinksTest, InsertMovesALinkToAPosition)
{
    Link* a = Connect(x, y, "a");
    Link* b = Connect(x, y, "b");
    Link* c = Connect(x, y, "c");
    Link* d = Connect(x, y, "d");
    Link* moved = Connect(x, y, "moved");
    const NodeLinks links(x);
    links.Insert(moved, 0);
    EXPECT_EQ(Of(links.All()), (std::vector<Link*>{moved, a, b, c, d}));
    // The position is counted with the link already taken out: from a, b, c, d, position 2 is just
    // before c. Counted in the old list, the link would have landed after a.
    links.Insert(moved, 2);
    EXPECT_EQ(Of(links.All()), (std::vector<Link*>{a, b, moved, c, d}));
    // A position past the end puts the link last.
    links.Insert(moved, 9);
    EXPECT_EQ(Of(links.All()), (std::vector<Link*>{a, b, c, d, moved}));
}

// Undoing a deletion makes the link again from its record, under its serial, and puts
// it back at its priority.
TEST_F(NodeLinksTest, ADeletedLinkComesBackAtItsPlaceUnderItsSerial)
{
    Link* first = Connect(x, y, "first");
    Link* second = Connect(y, z, "second");
    const NodeLinks links(x);
    const int32_t priority = links.PriorityOf(first);
    // The record, the priority and the serial are all taken before the deletion, while the link
    // can still be read.
    LinkRecord record(*first);
    record.restoreSerial = true;
    const uint64_t serial = first->Serial();
    links.DeleteLinks(LinkBundle({first}));
    // The remaining link runs from y to z and does not touch x, which shows that All covers the
    // whole document.
    EXPECT_EQ(Of(links.All()), (std::vector<Link*>{second}));

    Link* back = record.CreateLink();
    // Converts a priority, counted from 1, to a position, counted from 0: priority 1 becomes
    // position 0, ahead of the second link.
    links.Insert(back, static_cast<uint32_t>(priority - 1));
    EXPECT_EQ(Of(links.All()), (std::vector<Link*>{back, second}));
    EXPECT_EQ(back->Serial(), serial);
    // The serial must lead to the new link object, not just be stored in it.
    EXPECT_EQ(links.Links()->Find(serial), back);
}

TEST_F(NodeLinksTest, CreatingLinks)
{
    const NodeLinks links(x);
    Link* typed = links.CreateLink(x, y, "agrees");
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->Name(), "agrees");
    EXPECT_EQ(typed->SourceNode(), x);
    EXPECT_EQ(typed->DestNode(), y);
    EXPECT_TRUE(links.HasLinkType("agrees"));
    // Both ends are passed in, so a link can be made through x's wrapper without involving x.
    // Without a type its name is empty.
    Link* untyped = links.CreateLink(y, z);
    ASSERT_NE(untyped, nullptr);
    EXPECT_EQ(untyped->Name(), "");
    EXPECT_EQ(Of(links.All()), (std::vector<Link*>{typed, untyped}));
    EXPECT_TRUE(links.Has(untyped));
}

TEST_F(NodeLinksTest, PrototypeLinksAreHiddenWhileTheirTypeIs)
{
    Node* prototype = Make("Prototype");
    struct Case {
        bool typeVisible;
        bool linkVisible;
    };
    const Case cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeVisible);
        LinkType type = LinkType::ForName(LinkType::kPrototype);
        type.SetVisible(c.typeVisible);
        // The type goes into the table before the link is made, because the new link's own style
        // is expected to follow the type's visibility. The second pass relies on this entry
        // replacing the first.
        Types().Add(type);
        Link* link = NodeLinks(x).CreatePrototypeLink(prototype);
        ASSERT_NE(link, nullptr);
        EXPECT_TRUE(link->IsPrototype());
        // The link runs from the prototype to the note that uses it, the reverse of the order in
        // the call.
        EXPECT_EQ(link->SourceNode(), prototype);
        EXPECT_EQ(link->DestNode(), x);
        EXPECT_EQ(link->GetStyleImmediate().IsHidden(), !c.linkVisible);
        EXPECT_EQ(NodeFacade(x).GetPrototype(), prototype);
        // Removed so that the next pass starts with no prototype link on x.
        link->Delete();
    }
    EXPECT_EQ(NodeLinks(x).CreatePrototypeLink(nullptr), nullptr);
}

TEST_F(NodeLinksTest, LinkTypesSeenFromANote)
{
    const NodeLinks links(x);
    links.CreateLinkType("agrees");
    EXPECT_TRUE(links.HasLinkType("agrees"));
    EXPECT_FALSE(links.HasLinkType("Agrees"));
    const std::vector<std::string> names = links.LinkTypeNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "agrees"), names.end());
    // A type that is merely listed is not in use. It takes a link to make it so.
    EXPECT_TRUE(links.LinkTypeNamesInUse().empty());
    Connect(x, y, "agrees");
    EXPECT_EQ(links.LinkTypeNamesInUse(), (std::vector<std::string>{"agrees"}));

    // An unknown type counts as visible and has a style of zero, so callers need not add it first.
    EXPECT_TRUE(links.LinkTypeIsVisible("no such type"));
    EXPECT_EQ(links.LinkStyleFor("no such type").AsInt(), 0u);
    LinkType shy = LinkType::ForName("shy");
    shy.SetVisible(false);
    Types().Add(shy);
    EXPECT_FALSE(links.LinkTypeIsVisible("shy"));
    EXPECT_TRUE(links.LinkStyleFor("shy").IsHidden());
    // The cast allows the address of a temporary to be taken, and the temporary lasts until the
    // end of the statement. As it is not an entry of the table, the match must go by the type's
    // content rather than its address.
    EXPECT_TRUE(links.UsesLinkType(&static_cast<const LinkType&>(LinkType::ForName("agrees"))));
    EXPECT_FALSE(links.UsesLinkType(&shy));
}

TEST_F(NodeLinksTest, UpdateLinkTypesGivesEveryLinksTypeAnEntry)
{
    const NodeLinks links(x);
    Connect(x, y, "unlisted");
    // Removes the entry while the link keeps its type name, so that the update has something to
    // restore.
    Types().Delete("unlisted");
    ASSERT_FALSE(links.HasLinkType("unlisted"));
    links.UpdateLinkTypes();
    EXPECT_TRUE(links.HasLinkType("unlisted"));

    // A type already there keeps its fields.
    LinkType shy = LinkType::ForName("unlisted");
    shy.SetLabel("changed");
    links.UpdateLinkTypes(shy);
    // The label passed in is ignored because the entry already exists.
    EXPECT_EQ(Types().GetLabel("unlisted"), "unlisted");
}

TEST_F(NodeLinksTest, MapLinkColorRecoloursEveryType)
{
    const NodeLinks links(x);
    // The explicit string_view gives the braced list a single element type, which the loop needs.
    for (const std::string_view name : {LinkType::kUntitled, LinkType::kPrototype, std::string_view("agrees")})
        links.CreateLinkType(name);
    links.MapLinkColor("#ff0000");
    for (const auto& [name, type] : Types()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(type.ColorString(), "#ff0000");
    }
}

TEST_F(NodeLinksTest, ExchangeAndReorderStopWhileTheDocumentCloses)
{
    Link* a = Connect(x, y, "a");
    Link* b = Connect(x, y, "b");
    const NodeLinks links(x);
    links.ExchangeLinks(a, b);
    EXPECT_EQ(Of(links.All()), (std::vector<Link*>{b, a}));
    // From b, a this moves b behind a, which undoes the exchange.
    links.ReorderLinks(b, a);
    EXPECT_EQ(Of(links.All()), (std::vector<Link*>{a, b}));
    document->WillClose();
    // After WillClose the call must leave the order as it is. The store is read directly to
    // confirm it.
    links.ExchangeLinks(a, b);
    EXPECT_EQ(Of(Store().All()), (std::vector<Link*>{a, b}));
}

TEST_F(NodeLinksTest, TheLinkIndexHoldsVisibleOutboundTextLinksPerNote)
{
    Connect(x, y, "basic only");
    Link* text = Connect(y, x, "text", 0, 2);
    Link* later = Connect(y, z, "later", 4, 1);
    Link* third = Connect(z, x, "third", 0, 1);
    Node* gone = Make("gone");
    Connect(gone, x, "from a deleted note", 0, 1);
    // Hidden before the index is built, so its link is left out and the note gets no entry.
    gone->Hide(true);

    const LinkIndex index(document.get());
    EXPECT_TRUE(index.ForNode(x).empty());
    EXPECT_EQ(Of(index.ForNode(y)), (std::vector<Link*>{text, later}));
    EXPECT_EQ(Of(index.ForNode(z)), (std::vector<Link*>{third}));
    EXPECT_TRUE(index.ForNode(gone).empty());
    // Only y and z have entries. A note with just basic links, such as x, takes up no place, and
    // asking for it gives an empty list.
    EXPECT_EQ(index.Get().size(), 2u);
    EXPECT_TRUE(LinkIndex(nullptr).Get().empty());
}

TEST_F(NodeLinksTest, TheFinderKnowsTheDocumentsNotesAndLinks)
{
    Link* link = Connect(x, y, "a");
    document->SetDefaultPathname("/tmp/notes.vyl");
    const NodeFinder finder(x);
    // The finder was made from x but answers for the whole document, including a note in the other
    // container.
    EXPECT_TRUE(finder.HasNode(z));
    EXPECT_TRUE(finder.HasLink(link));
    EXPECT_EQ(finder.DefaultPathname(), "/tmp/notes.vyl");
    link->Delete();
    EXPECT_FALSE(finder.HasLink(link));

    const NodeFinder none(static_cast<const Node*>(nullptr));
    EXPECT_FALSE(none.HasNode(z));
    EXPECT_FALSE(none.HasLink(nullptr));
    EXPECT_EQ(none.DefaultPathname(), "");
}

} // namespace
