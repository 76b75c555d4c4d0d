/*
 * Follows a link from its record to what it shows and does: looks, text span, web texts, prototype
 * marking, type action, cloning and serials. Create turns a LinkRecord or a type name into a link
 * in the fixture's document, and the link then looks up its type by name in that document's table.
 * The fixture adds one type, "styled", whose looks differ from the defaults in most respects, so
 * an answer tells where it came from. A recording compiler stands in for the real one and keeps
 * the actions that ran.
 */
#include "model/links/CLink.h"

#include "language/core/ActionCompiler.h"
#include "model/links/Change.h"
#include "model/links/ChangeFacets.h"
#include "model/links/LinkManager.h"
#include "model/links/StChanges.h"
#include "model/notes/NodeMaker.h"
#include "tests/model/links/LinkFixture.h"
#include "tests/model/notes/RecordingCompiler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

class CLinkTest : public LinkFixture {
protected:
    CLinkTest()
    {
        document->GetColorTable().Add("warm", PColor(100, 200, 300), false);
        document->GetColorTable().Add("cool", PColor(7, 8, 9), false);
        // The two flags make links of this type visible but keep their label hidden.
        LinkType styled("styled", "Styled label", PColor(7, 8, 9), "cool", true, false, LinkStyle(LinkStyle::kDashed));
        styled.ArrowType(1);
        styled.OnLink("ran");
        AddType(styled);
    }

    // The OnLink actions that ran, each with its note and link.
    std::vector<RecordingCompiler::Run> Runs() const { return compiler.Runs(); }

    RecordingCompiler compiler;
    // Declared after the compiler it installs, so it is undone before that compiler is destroyed.
    const ScopedActionCompiler installed{compiler};
};

std::string Flag(bool flag) { return flag ? "1" : "0"; }

TEST_F(CLinkTest, LooksComeFromTheLinkItselfThenItsTypeThenDefaults)
{
    // Sets its own colour, style and arrow on top of the type; the second link has the type's name
    // and nothing else, so the type must supply the rest.
    LinkRecord own(a, b);
    own.name = "styled";
    own.color = "warm";
    own.style = LinkStyle(LinkStyle::kBold);
    own.arrowType = 2;
    LinkRecord typed(a, b);
    typed.name = "styled";
    // Without a source there is no document, so no link types.
    LinkRecord untyped;
    untyped.name = "styled";

    const Link* ownLink = Create(own);
    const Link* typedLink = Create(typed);
    // Made directly instead of through Create, so the test owns it and it belongs to no document.
    const auto untypedLink = std::make_unique<CLink>(untyped);
    ASSERT_EQ(untypedLink->GetFile(), nullptr);

    struct Case {
        const char* what;
        std::function<std::string(const Link&)> read;
        // Expected answers for the link with its own looks, the one with a type alone, and the one
        // without a document.
        std::string own, type, none;
    };
    // An own style replaces the type's instead of adding to it: the first link reads 128 (bold),
    // not 128 plus 16. Bold, Dashed and GetStyleImmediate look at the link's own bits alone, so
    // the second link has style 16 (dashed) but answers 0 to Dashed. Without a type, the label is
    // the type name itself.
    const Case cases[] = {
        {"Label", [](const Link& l) { return l.Label(); }, "Styled label", "Styled label", "styled"},
        {"GetColorString", [](const Link& l) { return l.GetColorString(); }, "warm", "cool", "normal"},
        {"GetColor", [](const Link& l) { return l.GetColor().AsString(); }, PColor(100, 200, 300).AsString(),
            PColor(7, 8, 9).AsString(), PColor::Black().AsString()},
        {"UsingInheritedColor", [](const Link& l) { return Flag(l.UsingInheritedColor()); }, "0", "1", "1"},
        {"GetStyle", [](const Link& l) { return std::to_string(l.GetStyle().AsInt()); }, "128", "16", "0"},
        {"GetStyleImmediate", [](const Link& l) { return std::to_string(l.GetStyleImmediate().AsInt()); }, "128",
            "0", "0"},
        {"Bold", [](const Link& l) { return Flag(l.Bold()); }, "1", "0", "0"},
        {"Dashed", [](const Link& l) { return Flag(l.Dashed()); }, "0", "0", "0"},
        {"Visible", [](const Link& l) { return Flag(l.Visible()); }, "1", "1", "1"},
        {"ShowLabel", [](const Link& l) { return Flag(l.ShowLabel()); }, "0", "0", "1"},
        {"ArrowType", [](const Link& l) { return std::to_string(l.ArrowType()); }, "2", "1", "0"},
        {"OnLink", [](const Link& l) { return l.OnLink(); }, "ran", "ran", ""},
        {"GetType", [](const Link& l) { return l.GetType().Label(); }, "Styled label", "Styled label", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.read(*ownLink), c.own);
        EXPECT_EQ(c.read(*typedLink), c.type);
        EXPECT_EQ(c.read(*untypedLink), c.none);
    }
}

// This link has a document, but its type name is not in the table. The looks are the same defaults
// as for a link without a document.
TEST_F(CLinkTest, ATypeTheTableDoesNotHoldLooksPlain)
{
    Link* link = Create("nobody");
    EXPECT_EQ(link->Label(), "nobody");
    EXPECT_EQ(link->GetColorString(), "normal");
    EXPECT_EQ(link->GetColor().AsString(), PColor::Black().AsString());
    EXPECT_TRUE(link->Visible());
    EXPECT_TRUE(link->ShowLabel());
    EXPECT_EQ(link->GetStyle().AsInt(), 0u);
    EXPECT_EQ(link->ArrowType(), 0);
}

TEST_F(CLinkTest, LooksFollowTheTypeAsItChanges)
{
    Link* link = Create("styled");
    // A copy, so the edits reach the link only once AddType puts it back in the table. The link
    // was made earlier and still shows them, which means it looks its type up when asked.
    LinkType changed = document->GetLinkTypes()->Get("styled", false);
    changed.SetLabel("Renamed label");
    changed.SetColorString("warm");
    AddType(changed);
    EXPECT_EQ(link->Label(), "Renamed label");
    EXPECT_EQ(link->GetColorString(), "warm");
}

TEST_F(CLinkTest, VisibleNeedsAShownTypeAndNoOwnHiddenBit)
{
    AddType(LinkType("unseen", "unseen", PColor::Black(), "normal", false, true, LinkStyle()));
    struct Case {
        const char* type;
        bool ownVisible;
        bool visible;
    };
    // The link's own hidden bit and the type's visibility must both allow it; making a link
    // visible can't bring back one whose type is hidden.
    const Case cases[] = {
        {"styled", true, true},
        {"styled", false, false},
        {"unseen", true, false},
        {"unseen", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.ownVisible);
        Link* link = Create(c.type);
        link->SetVisible(c.ownVisible);
        EXPECT_EQ(link->Visible(), c.visible);
        // The own bit follows SetVisible alone, whatever the type says.
        EXPECT_EQ(link->GetStyleImmediate().IsHidden(), !c.ownVisible);
    }
}

// "normal" stands for no colour of its own, both in a record and in a later SetColor, so setting
// it returns the link to the type's "cool".
TEST_F(CLinkTest, OwnColourNormalMeansTheTypesColour)
{
    LinkRecord record(a, b);
    record.name = "styled";
    record.color = "normal";
    Link* link = Create(record);
    EXPECT_TRUE(link->UsingInheritedColor());
    EXPECT_EQ(link->GetColorString(), "cool");
    link->SetColor("warm");
    EXPECT_FALSE(link->UsingInheritedColor());
    link->SetColor("normal");
    EXPECT_EQ(link->GetColorString(), "cool");
}

TEST_F(CLinkTest, TextLinkSpans)
{
    struct Case {
        int32_t start;
        int32_t length;
        bool text;
        bool plain;
    };
    // Plain goes by zero length alone. Text needs a start that is not negative, and 0,0 does not
    // count as a span; so 9,0, an empty span at position 9, is both text and plain, while -1,5 is
    // neither.
    const Case cases[] = {
        {0, 0, false, true},
        {-1, 5, false, false},
        {-1, 0, false, true},
        {0, 1, true, false},
        {9, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "," << c.length);
        LinkRecord record(a, b);
        record.sourceStart = c.start;
        record.sourceLength = c.length;
        Link* link = Create(record);
        EXPECT_EQ(link->IsTextLink(), c.text);
        EXPECT_EQ(link->IsPlainLink(), c.plain);
        EXPECT_FALSE(link->IsGraphicLink());
    }
}

// A text link made from an alias gets the original note as its source, since the source is moved
// there on creation. The alias is still reported as changed.
TEST_F(CLinkTest, ATextLinkFromAnAliasStartsAtItsOriginal)
{
    Node* alias = NodeMaker(a).MakeAlias(a, document->Root(), nullptr);
    ASSERT_NE(alias, nullptr);
    LinkRecord record(alias, b);
    record.sourceStart = 3;
    record.sourceLength = 4;
    {
        // Held, so that the record can be read before it is delivered.
        StChanges scope(document.get());
        Link* text = Create(record);
        EXPECT_EQ(text->SourceNode(), a);
        EXPECT_TRUE(document->Changes()->HasChange(alias, ChangeFacet::kLink));
    }

    // No span is set, so this link keeps the alias itself as its source.
    LinkRecord basic(alias, b);
    EXPECT_EQ(Create(basic)->SourceNode(), alias);
}

TEST_F(CLinkTest, WebTextsNeedAnAddress)
{
    LinkRecord record(a, b);
    record.title = "A title";
    record.target = "_blank";
    Link* plain = Create(record);
    EXPECT_EQ(plain->Title(), "");
    EXPECT_EQ(plain->Target(), "");
    // The same record with an address added: title and target now come through, where before they
    // read as empty.
    record.url = "https://example.org/";
    Link* web = Create(record);
    EXPECT_EQ(web->Title(), "A title");
    EXPECT_EQ(web->Target(), "_blank");
}

TEST_F(CLinkTest, APrototypeLinkMarksItsSource)
{
    Node* other = Make("other");
    ASSERT_FALSE(a->GetBoolean("IsPrototype"));
    Link* link = Create(Link::kPrototypeType);
    EXPECT_TRUE(a->GetBoolean("IsPrototype"));
    EXPECT_FALSE(other->GetBoolean("IsPrototype"));
    // Moving an existing prototype link marks the new source too, so the marking is not limited to
    // creation. The cast is there because Create returns the base type.
    static_cast<CLink*>(link)->SetSource(other);
    EXPECT_TRUE(other->GetBoolean("IsPrototype"));

    Create("basic");
    EXPECT_FALSE(b->GetBoolean("IsPrototype"));
}

TEST_F(CLinkTest, TheTypesActionRunsForANewLinkButNotWhileTheDocumentIsRead)
{
    // Links that come in while a document is being read are not new, so their type's action must
    // not run again.
    document->IsBeingRead(true);
    Create("styled");
    document->IsBeingRead(false);
    EXPECT_TRUE(Runs().empty());

    Link* made = Create("styled");
    ASSERT_EQ(Runs().size(), 1u);
    EXPECT_EQ(Runs()[0].code, "ran");
    // The action gets the source note as its context, along with the new link.
    EXPECT_EQ(Runs()[0].note, a);
    EXPECT_EQ(Runs()[0].link, made);
}

TEST_F(CLinkTest, ACloneJoinsTheStoreFromItsNewSource)
{
    Node* other = Make("other");
    LinkRecord record(a, b);
    record.name = "styled";
    record.color = "warm";
    record.comment = "why";
    Link* link = Create(record);
    // The clone takes over destination, colour and comment but gets its own serial, and the
    // document holds it like a link made by Create.
    Link* clone = link->Clone(other);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->SourceNode(), other);
    EXPECT_EQ(clone->DestNode(), b);
    EXPECT_EQ(clone->GetColorString(), "warm");
    EXPECT_EQ(clone->Comment(), "why");
    EXPECT_TRUE(document->HasLink(clone));
    EXPECT_NE(clone->Serial(), link->Serial());
    // One run for the original and one for the clone, which counts as a new link.
    EXPECT_EQ(Runs().size(), 2u);
}

TEST_F(CLinkTest, ARestoredRecordTakesItsSerialBack)
{
    Link* link = Create("basic");
    const uint64_t serial = link->Serial();
    ASSERT_NE(serial, 0u);
    // The record copies the serial while the link still exists; after the deletion the number is
    // free to be given back.
    LinkRecord saved(*link);
    EXPECT_EQ(saved.serial, serial);
    link->Delete();
    EXPECT_EQ(document->Links()->Find(serial), nullptr);

    // The record carries the old serial, but without restoreSerial the link gets a new one. The
    // flag must be set before the second Create.
    Link* fresh = Create(saved);
    EXPECT_NE(fresh->Serial(), serial) << "only a restore takes a serial back";
    saved.restoreSerial = true;
    Link* restored = Create(saved);
    EXPECT_EQ(restored->Serial(), serial);
    EXPECT_EQ(document->Links()->Find(serial), restored);
}

} // namespace
