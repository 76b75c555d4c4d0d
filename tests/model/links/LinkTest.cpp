/*
 * Checks how a link answers about its ends, anchor, looks and documents, and how a change to it
 * reaches the notes it joins. Links with a source are made through the fixture; those without one
 * are built as a CLink and owned by the test. Hidden state, the notes' link lists and a note's
 * cached prototype depend on both the link and its notes, so several tests change one side and
 * then ask the other. The last test covers the text form of document identifiers.
 */
#include "model/links/CLink.h"

#include "model/links/LinkManager.h"
#include "model/links/NodeLinks.h"
#include "model/notes/NodeText.h"
#include "tests/model/links/LinkFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

class LinkTest : public LinkFixture {
protected:
    // A link between the two notes, with an anchor and an address when it is a web link.
    // A link without a source belongs to no document, so the test keeps it.
    Link* Between(Node* source, Node* destination, bool web)
    {
        LinkRecord record(source, destination);
        record.name = "basic";
        // An anchor together with an address makes a web link even when the destination is an
        // ordinary note, which the hidden-state cases rely on.
        if (web) {
            record.sourceStart = 0;
            record.sourceLength = 3;
            record.url = "https://example.org/";
        }
        if (source)
            return Create(record);
        unheld.push_back(std::make_unique<CLink>(record));
        return unheld.back().get();
    }

    // Owns the links made without a source. The vector may grow, but that moves the pointers, not
    // the links, so earlier results of Between stay valid until the test object goes.
    std::vector<std::unique_ptr<Link>> unheld;
};

TEST_F(LinkTest, HiddenFollowsTheEndsAndAWebLinkOnlyItsSource)
{
    Node* gone = Make("gone");
    gone->Hide(true);
    ASSERT_TRUE(gone->IsHidden());
    struct Case {
        const char* what;
        Node* source;
        Node* destination;
        bool web;
        bool hidden;
    };
    // Without a source a link is not hidden. With one, a hidden source hides it; otherwise a web
    // link shows, and another link is hidden when its destination is hidden or missing.
    const Case cases[] = {
        {"both ends shown", a, b, false, false},
        {"no source", nullptr, b, false, false},
        {"no source or destination", nullptr, nullptr, false, false},
        {"hidden source", gone, b, false, true},
        {"hidden destination", a, gone, false, true},
        {"no destination", a, nullptr, false, true},
        {"web link without destination", a, nullptr, true, false},
        {"web link to a hidden note", a, gone, true, false},
        {"web link from a hidden note", gone, nullptr, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Link* link = Between(c.source, c.destination, c.web);
        EXPECT_EQ(link->IsWebLink(), c.web);
        EXPECT_EQ(link->IsHidden(), c.hidden);
    }
}

TEST_F(LinkTest, EndsAnswerOnlyForAShownLinkWithASource)
{
    Node* child = Node::Create("child", b, nullptr, 0, 0);
    ASSERT_EQ(child->Father(), b);
    const Link* sourceless = Between(nullptr, child, false);
    // A null argument does not match a missing source. The child test still looks at the
    // destination of this link, but the descendant test answers false without a source.
    EXPECT_FALSE(sourceless->StartsAt(nullptr));
    EXPECT_FALSE(sourceless->EndsAt(child));
    EXPECT_TRUE(sourceless->SourceOrDestinationAreChildrenOf(b));
    EXPECT_FALSE(sourceless->SourceOrDestinationAreDescendantsOf(document->Root()));

    const Link* shown = Between(a, child, false);
    EXPECT_TRUE(shown->StartsAt(a));
    EXPECT_TRUE(shown->EndsAt(child));
    EXPECT_FALSE(shown->StartsAt(child));
    EXPECT_FALSE(shown->StartsAt(nullptr));
    EXPECT_TRUE(shown->SourceOrDestinationAreDescendantsOf(b));
    EXPECT_FALSE(shown->SourceOrDestinationAreDescendantsOf(Make("elsewhere")));

    // The link is not rebuilt: its ends' state is looked up at the call, so hiding one note stops
    // both StartsAt and EndsAt, even for the note that is still shown.
    child->Hide(true);
    EXPECT_FALSE(shown->StartsAt(a));
    EXPECT_FALSE(shown->EndsAt(child));
}

TEST_F(LinkTest, NamesOfTheLink)
{
    struct Case {
        const char* name;
        const char* fullName;
        bool prototype;
    };
    // An empty name is shown as dashes, and the prototype name must match exactly, case and
    // trailing space included.
    const Case cases[] = {
        {"", "---", false},
        {"basic", "basic", false},
        {"prototype", "prototype", true},
        {"Prototype", "Prototype", false},
        {"prototype ", "prototype ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Link* link = Between(nullptr, b, false);
        link->SetName(c.name);
        EXPECT_EQ(link->FullName(), c.fullName);
        EXPECT_EQ(link->IsPrototype(), c.prototype);
    }
}

// The text's literal is split after \x80 because a hex escape swallows every hex digit that
// follows, and a to f are hex digits.
TEST_F(LinkTest, AnchorTextCountsUtf16UnitsAndShortensAtTheTextsEnd)
{
    // "😀" takes two units, so "abcdef" begins at unit 2 of this 8-unit text.
    NodeText(a).SetText("\xF0\x9F\x98\x80" "abcdef");
    struct Case {
        int32_t start;
        int32_t length;
        const char* anchor;
    };
    // With 8 units in the text, start 5 and length 10 leave units 5 to 7, which is def. Start 8 is
    // already past the last unit and gives (web), while a length of 0 gives nothing.
    const Case cases[] = {
        {2, 3, "abc"},
        {0, 2, "\xF0\x9F\x98\x80"},
        {5, 10, "def"},
        {8, 3, "(web)"},
        {-1, 0, ""},
        {0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "," << c.length);
        LinkRecord record(a, b);
        record.sourceStart = c.start;
        record.sourceLength = c.length;
        EXPECT_EQ(Create(record)->AnchorText(), c.anchor);
    }
}

TEST_F(LinkTest, AnchorIncludesBothEndsAndRangesSetStartThenLength)
{
    Link* link = Between(a, b, false);
    link->SetSourceRange(TextSpan(4, 3, false));
    link->SetDestRange(TextSpan(0, 6, false));
    EXPECT_EQ(link->GetSourceEnd(), 7);
    EXPECT_EQ(link->GetDestEnd(), 6);
    // Start 4 and length 3 give end 7, and both 4 and 7 count as inside, so a length of 3 covers
    // four positions.
    EXPECT_FALSE(link->IsTextLinkFor(3));
    EXPECT_TRUE(link->IsTextLinkFor(4));
    EXPECT_TRUE(link->IsTextLinkFor(7));
    EXPECT_FALSE(link->IsTextLinkFor(8));
    EXPECT_FALSE(link->IsGraphicLinkFor(4));
    // Moving the end keeps the start: 10 - 4 = 6.
    link->SetSourceEnd(10);
    EXPECT_EQ(link->GetSourceLength(), 6);
}

TEST_F(LinkTest, OffsetsDropTinyCoordinates)
{
    Link* link = Between(a, b, false);
    // Each coordinate is cut on its own: 0.005 and -0.009 become 0, while their partners stay.
    link->SetLabelOffset(SPoint(0.005, -12.5));
    link->SetControlPointOffset(SPoint(3, -0.009));
    EXPECT_EQ(link->LabelOffset().x, 0);
    EXPECT_EQ(link->LabelOffset().y, -12.5);
    EXPECT_EQ(link->ControlPointOffset().x, 3);
    EXPECT_EQ(link->ControlPointOffset().y, 0);
}

TEST_F(LinkTest, OwnArrowTypeOverridesTheTypesUntilSetBack)
{
    LinkType pointed("pointed", "pointed", PColor::Black(), "normal", true, true, LinkStyle());
    pointed.ArrowType(1);
    AddType(pointed);
    Link* link = Create("pointed");
    EXPECT_EQ(link->RawArrowType(), -1);
    EXPECT_EQ(link->ArrowType(), 1);
    // 0 counts as the link's own choice and overrides the type's 1; it takes -1 to go back to the
    // type.
    link->ArrowType(0);
    EXPECT_EQ(link->ArrowType(), 0);
    EXPECT_EQ(link->RawArrowType(), 0);
    link->ArrowType(-1);
    EXPECT_EQ(link->ArrowType(), 1);
}

TEST_F(LinkTest, DocumentsOfTheEnds)
{
    Link* link = Between(a, b, false);
    const DocumentIdentifier here = DocumentIdentifier::FromText(IdentifiedDocument::kUUID);
    ASSERT_FALSE(here.IsNone());
    EXPECT_EQ(link->SourceDocument(), here);
    EXPECT_EQ(link->DestDocument(), here);
    EXPECT_TRUE(link->SameDocument());
    EXPECT_EQ(link->DestID(), b->GetFablemarshID());

    link->DestDocument("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
    EXPECT_TRUE(link->SameDocument()) << "identifiers compare by value, not by text";
    link->DestDocument("not a uuid");
    EXPECT_TRUE(link->DestDocument().IsNone());
    EXPECT_FALSE(link->SameDocument());
    link->SourceDocument("");
    link->DestDocument("");
    EXPECT_FALSE(link->SameDocument()) << "no source document is never the same";
}

TEST_F(LinkTest, DeleteTakesTheLinkOutAndTellsItsPrototypeDestination)
{
    Link* kept = Create("basic");
    // A prototype link makes its source the destination's cached prototype, so b answers a until
    // the link is deleted.
    Link* link = Create(Link::kPrototypeType);
    ASSERT_EQ(b->CachedPrototypeNode(), a);
    const int64_t before = document->LinkCount();
    link->Delete();
    EXPECT_EQ(document->LinkCount(), before - 1);
    EXPECT_EQ(b->CachedPrototypeNode(), nullptr);
    EXPECT_TRUE(document->HasLink(kept));
}

TEST_F(LinkTest, AnEndChangedInTheStoreMovesTheLinkInItsNotesLists)
{
    Node* c = Make("c");
    Link* link = Create("basic");
    // The lists are computed and kept before the ends change.
    ASSERT_EQ(NodeLinks(a).OutboundLinks().size(), 1u);
    ASSERT_EQ(NodeLinks(b).InboundLinks().size(), 1u);
    // Asking c now covers its empty list before the move, so a list that was kept and not renewed
    // would show up below.
    EXPECT_EQ(NodeLinks(c).OutboundLinks().size(), 0u);

    link->SetSourceNode(c);
    EXPECT_EQ(NodeLinks(a).OutboundLinks().size(), 0u);
    EXPECT_EQ(NodeLinks(c).OutboundLinks().size(), 1u);

    link->SetDestNode(a);
    EXPECT_EQ(NodeLinks(b).InboundLinks().size(), 0u);
    EXPECT_EQ(NodeLinks(a).InboundLinks().size(), 1u);
    EXPECT_EQ(link->DestID(), a->GetFablemarshID());
}

TEST_F(LinkTest, WebAddressesThatABrowserCanOpen)
{
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.org/a?b=c", true},
        {"mailto:someone@example.org", true},
        {"", false},
        {"no scheme", false},
        {"https://example.org/with space", false},
        {":missing", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Link* link = Between(a, b, false);
        link->SetURL(c.url);
        EXPECT_EQ(link->GetNSURL(), c.openable ? c.url : "");
    }
}

TEST(DocumentIdentifierTest, OnlyUuidTextMakesAnIdentifier)
{
    struct Case {
        const char* text;
        const char* written;
    };
    // The form is 8-4-4-4-12 hex digits in either case, written back in upper case. A digit too
    // few or too many, a moved dash, a G or braces give none.
    const Case cases[] = {
        {"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0", "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"},
        {"00000000-0000-0000-0000-000000000000", "00000000-0000-0000-0000-000000000000"},
        {"", ""},
        {"fake", ""},
        {"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F", ""},
        {"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F00", ""},
        {"0F1E2D3C4-B5A-6978-8796-A5B4C3D2E1F0", ""},
        {"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1FG", ""},
        {"{F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DocumentIdentifier identifier = DocumentIdentifier::FromText(c.text);
        EXPECT_EQ(identifier.ToText(), c.written);
        EXPECT_EQ(identifier.IsNone(), std::string(c.written).empty());
        EXPECT_EQ(DocumentIdentifier::FromText(identifier.ToText()), identifier);
    }
    EXPECT_NE(DocumentIdentifier::FromText("00000000-0000-0000-0000-000000000000"), DocumentIdentifier());
}

} // namespace
