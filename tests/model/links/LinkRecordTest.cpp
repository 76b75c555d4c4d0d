/*
 * Checks the plain record of a link against the links built from it, the XML they write and the
 * stream form. Most tests fill a LinkRecord, turn it into a link with the fixture's Create, then
 * look at the text from Written or at the record that Read parses back. A snapshot goes the other
 * way, from a link to a record that can build another link. The notes a and b and their document
 * come from LinkFixture, so expected text takes their numbers and creators at run time.
 */
#include "model/links/LinkRecord.h"

#include "foundation/xml/XMLItem.h"
#include "foundation/xml/XMLReader.h"
#include "foundation/xml/XMLWriter.h"
#include "model/links/CLink.h"
#include "model/links/LinkManager.h"
#include "model/links/NodeLinks.h"
#include "model/notes/NodeText.h"
#include "tests/model/links/LinkFixture.h"
#include "tests/support/GermanLocale.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {

class LinkRecordTest : public LinkFixture {
protected:
    // The record a link element reads as.
    static LinkRecord Read(const std::string& xml)
    {
        XMLReader reader;
        // EXPECT_TRUE records a failed parse but does not end the helper, so Release may hand back
        // null; the check below then answers an empty record instead of dereferencing it.
        EXPECT_TRUE(reader.Parse(xml)) << xml;
        const std::unique_ptr<XMLItem> element = reader.Release();
        return element ? LinkRecord::FromXML(*element) : LinkRecord();
    }

    std::string Number(const Node* note) const { return std::to_string(note->GetFablemarshID()); }
};

TEST_F(LinkRecordTest, RecordsFromNotesTakeTheDefaultLinkTypeName)
{
    document->SetDefaultPathname("usual");
    EXPECT_EQ(LinkRecord().name, "");
    EXPECT_EQ(LinkRecord(a).name, "usual");
    EXPECT_EQ(LinkRecord(a, 3, 4, SRect()).name, "usual");
    const LinkRecord both(a, b);
    EXPECT_EQ(both.name, "usual");
    EXPECT_EQ(both.sourceNumber, a->GetFablemarshID());
    EXPECT_EQ(both.destNumber, b->GetFablemarshID());
    EXPECT_EQ(both.destDocument, DocumentIdentifier::FromText(IdentifiedDocument::kUUID));
    // Only the source supplies the name: b belongs to the same document, yet a record without a
    // source keeps an empty one.
    EXPECT_EQ(LinkRecord(nullptr, b).name, "");
}

TEST_F(LinkRecordTest, AMinimalLinkIsWrittenByteForByte)
{
    // The link has no anchor, no destination span and no address, so it writes sstart -1 with
    // length 0 and leaves out dstart, dlen and URL. Arrow type -1 stands for the link type's
    // arrow. The two spaces before the closing slash belong to the format.
    const Link* link = Create("basic");
    const std::string expected = "<link name=\"basic\" sourceid=\"" + Number(a) + "\" sourcecreator=\"" +
        a->Creator() + "\" sstart=\"-1\" slen=\"0\" style=\"0\" arrowtype=\"-1\" labelx=\"0\" labely=\"0\" " +
        "linkWidth=\"1\" destid=\"" + Number(b) + "\" destcreator=\"" + b->Creator() +
        "\" color=\"normal\"  />\n";
    EXPECT_EQ(Written(*link), expected);
}

TEST_F(LinkRecordTest, ConditionalAttributesAreWrittenOnlyWhenTheyHoldSomething)
{
    const std::string elsewhere = "11111111-2222-3333-4444-555555555555";
    struct Case {
        const char* what;
        std::function<void(LinkRecord&)> fill;
        const char* present;
        const char* absent;
    };
    // A destination span is written when its start is at least 0 and its length above 0: start 0
    // with length 5 counts, start 0 with length 0 and start -1 with length 3 do not. The control
    // offset is dropped at 0.4 and -0.5, but 0.6 in one coordinate writes both. An address needs
    // an anchor beside it. Style 4 is an old code that becomes 0xA0, hence the 160. Another
    // destination document also brings out sourceDoc.
    const Case cases[] = {
        {"destination span", [](LinkRecord& r) { r.destStart = 4, r.destLength = 2; }, "dstart=\"4\" dlen=\"2\"",
            nullptr},
        {"destination span at the start", [](LinkRecord& r) { r.destStart = 0, r.destLength = 5; },
            "dstart=\"0\" dlen=\"5\"", nullptr},
        {"empty span at the start", [](LinkRecord& r) { r.destStart = 0, r.destLength = 0; }, nullptr, "dstart"},
        {"no destination span", [](LinkRecord& r) { r.destStart = -1, r.destLength = 3; }, nullptr, "dstart"},
        {"small control offset", [](LinkRecord& r) { r.controlPointOffset = SPoint(0.4, -0.5); }, nullptr, "cpx"},
        {"control offset", [](LinkRecord& r) { r.controlPointOffset = SPoint(0.6, 0); }, "cpx=\"0.6\" cpy=\"0\"",
            nullptr},
        {"pads", [](LinkRecord& r) { r.sourcePad = 3, r.destPad = -2; }, "sourcepad=\"3\"", nullptr},
        {"destination pad", [](LinkRecord& r) { r.destPad = -2; }, "destpad=\"-2\"", "sourcepad"},
        {"address without anchor", [](LinkRecord& r) { r.url = "https://example.org/"; }, nullptr, "URL"},
        {"web link", [](LinkRecord& r) { r.url = "https://example.org/", r.sourceStart = 0, r.sourceLength = 2; },
            "URL=\"https://example.org/\"", nullptr},
        {"texts", [](LinkRecord& r) { r.guard = "$A>1", r.comment = "why", r.styleClass = "c"; },
            "class=\"c\" guard=\"$A&gt;1\" comment=\"why\"", "title"},
        {"own colour", [](LinkRecord& r) { r.color = "red"; }, "color=\"red\"", nullptr},
        {"own style and arrow", [](LinkRecord& r) { r.style = LinkStyle(4), r.arrowType = 2; },
            "style=\"160\" arrowtype=\"2\"", nullptr},
        {"same document", [](LinkRecord&) {}, nullptr, "destDoc"},
        {"other document",
            [&elsewhere](LinkRecord& r) { r.destDocument = DocumentIdentifier::FromText(elsewhere); },
            "destDoc=\"11111111-2222-3333-4444-555555555555\" sourceDoc=\"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0\"",
            nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinkRecord record(a, b);
        record.name = "basic";
        c.fill(record);
        // Made without CreateLink, which would take the destination's document.
        const Link* link = NodeLinks(a).CreateLink(record);
        const std::string xml = Written(*link);
        if (c.present)
            EXPECT_NE(xml.find(c.present), std::string::npos) << xml;
        if (c.absent)
            EXPECT_EQ(xml.find(c.absent), std::string::npos) << xml;
    }
}

TEST_F(LinkRecordTest, TheRangedFormWritesAnchorsInsideTheRangeFromItsStart)
{
    LinkRecord record(a, b);
    record.sourceStart = 120;
    record.sourceLength = 10;
    const Link* link = Create(record);
    XMLWriter inside;
    // The range covers units 100 to 149, so the anchor at 120 lies inside and is written relative
    // to the range: 120 - 100 = 20. The length stays 10.
    link->ToXML(inside, 100, 50);
    EXPECT_NE(inside.Result().find("sstart=\"20\" slen=\"10\""), std::string::npos) << inside.Result();
    XMLWriter beyond;
    // Here the range stops at unit 120, exactly where the anchor starts. The end is exclusive, so
    // nothing is written.
    link->ToXML(beyond, 100, 20);
    EXPECT_EQ(beyond.Result(), "");

    const Link* basic = Create("basic");
    XMLWriter unanchored;
    // A link without an anchor is written although -1 lies outside the range, and the -1 is kept
    // instead of becoming -101.
    basic->ToXML(unanchored, 100, 20);
    EXPECT_NE(unanchored.Result().find("sstart=\"-1\""), std::string::npos);
}

TEST_F(LinkRecordTest, ALinkAnchoredPastAMillionUnitsIsSavedAndReadBack)
{
    LinkRecord record(a, b);
    record.sourceStart = 1000000;
    record.sourceLength = 8;
    const Link* link = Create(record);
    const std::string xml = Written(*link);
    ASSERT_NE(xml, "");
    const LinkRecord read = Read(xml);
    EXPECT_EQ(read.sourceStart, 1000000);
    EXPECT_EQ(read.sourceLength, 8);
}

TEST_F(LinkRecordTest, EveryFieldSurvivesWritingReadingAndBuilding)
{
    // An anchor together with the root as destination makes this a web link, so its address is
    // written too.
    LinkRecord record(a, document->Root());
    record.name = "styled";
    record.sourceStart = 3;
    record.sourceLength = 4;
    record.destStart = 0;
    record.destLength = 6;
    record.labelOffset = SPoint(2.5, -1.25);
    record.controlPointOffset = SPoint(-7, 0.75);
    record.linkWidth = 2.5;
    record.url = "https://example.org/?a=1&b=\"2\"";
    record.target = "_blank";
    record.title = "Title <with> markup";
    record.styleClass = "warm";
    // An XML parser turns a raw line break inside an attribute into a space, so this one survives
    // only if the writer escapes it or the reader keeps it.
    record.comment = "line\none";
    record.style = LinkStyle(LinkStyle::kDotted | LinkStyle::kBroad);
    record.color = "#ff0000";
    record.arrowType = 1;
    record.sourcePad = 4;
    record.destPad = 9;
    const Link* written = Create(record);

    // The object lives to the end of the test, so writing, reading and rebuilding all happen under
    // it. A decimal comma in 2.5 or -1.25 would break the round trip.
    GermanLocale german;
    LinkRecord read = Read(Written(*written));
    // The XML holds numbers, not note pointers, and CreateLink gives no link without a source, so
    // the ends are set by hand.
    read.source = a;
    read.destination = document->Root();
    const Link* built = Create(read);
    ASSERT_NE(built, nullptr);

    struct Case {
        const char* what;
        std::function<std::string(const Link&)> field;
    };
    const Case cases[] = {
        {"name", [](const Link& l) { return l.Name(); }},
        {"source span", [](const Link& l) { return std::to_string(l.GetSourceStart()) + "," +
                                                   std::to_string(l.GetSourceLength()); }},
        {"destination span", [](const Link& l) { return std::to_string(l.GetDestStart()) + "," +
                                                        std::to_string(l.GetDestLength()); }},
        {"label offset", [](const Link& l) { return std::to_string(l.LabelOffset().x) + "," +
                                                    std::to_string(l.LabelOffset().y); }},
        {"control offset", [](const Link& l) { return std::to_string(l.ControlPointOffset().x) + "," +
                                                      std::to_string(l.ControlPointOffset().y); }},
        {"width", [](const Link& l) { return std::to_string(l.LinkWidth()); }},
        {"url", [](const Link& l) { return l.URL(); }},
        {"target", [](const Link& l) { return l.Target(); }},
        {"title", [](const Link& l) { return l.Title(); }},
        {"class", [](const Link& l) { return l.GetCSSClass(); }},
        {"comment", [](const Link& l) { return l.Comment(); }},
        {"style", [](const Link& l) { return std::to_string(l.GetStyleImmediate().AsInt()); }},
        {"colour", [](const Link& l) { return l.GetColorString(); }},
        {"arrow", [](const Link& l) { return std::to_string(l.RawArrowType()); }},
        {"pads", [](const Link& l) { return std::to_string(l.SourcePad()) + "," + std::to_string(l.DestPad()); }},
        {"web", [](const Link& l) { return std::to_string(l.IsWebLink()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.field(*built), c.field(*written));
    }
    // Comparing the whole text also covers what no case above names, such as the numbers and
    // creators of the ends.
    EXPECT_EQ(Written(*built), Written(*written));
}

TEST_F(LinkRecordTest, MissingAttributesReadAsTheirDefaults)
{
    const LinkRecord bare = Read("<link name=\"n\" guard=\"$A\" sourcepad=\"2\" />");
    EXPECT_EQ(bare.name, "n");
    EXPECT_EQ(bare.arrowType, 0) << "a missing arrow type is 0, not the type's";
    EXPECT_EQ(bare.linkWidth, 1.0);
    EXPECT_EQ(bare.sourceStart, 0);
    EXPECT_EQ(bare.destStart, 0);
    EXPECT_EQ(bare.sourcePad, 2);
    EXPECT_EQ(bare.guard, "") << "the link builder reads the guard";
    EXPECT_EQ(bare.rect.Left(), -1);
    EXPECT_EQ(bare.destNumber, 0u);
    EXPECT_EQ(bare.source, nullptr);

    struct Case {
        const char* style;
        uint32_t bits;
    };
    // The attribute is a decimal number: 64 is already the bit 0x40 and stays, while the old codes
    // 2 and 4 turn into 0x20 and 0xA0.
    const Case cases[] = {{"2", 0x20}, {"64", 0x40}, {"4", 0xA0}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(Read(std::string("<link style=\"") + c.style + "\" />").style.AsInt(), c.bits);
    }

    const LinkRecord elsewhere =
        Read("<link destid=\"37\" destDoc=\"11111111-2222-3333-4444-555555555555\" sourceDoc=\"x\" />");
    EXPECT_EQ(elsewhere.destNumber, 37u);
    EXPECT_EQ(elsewhere.destDocument.ToText(), "11111111-2222-3333-4444-555555555555");
    EXPECT_TRUE(elsewhere.sourceDocument.IsNone());
    EXPECT_TRUE(Read("<link destid=\"37\" destDoc=\"nonsense\" />").destDocument.IsNone());
}

TEST_F(LinkRecordTest, NumbersAreWrittenTheSameUnderEveryLocale)
{
    GermanLocale german;
    LinkRecord record(a, b);
    record.labelOffset = SPoint(2.5, -0.75);
    record.linkWidth = 1.5;
    const std::string xml = Written(*Create(record));
    EXPECT_NE(xml.find("labelx=\"2.5\" labely=\"-0.75\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("linkWidth=\"1.5\""), std::string::npos) << xml;
    EXPECT_EQ(Read(xml).labelOffset.x, 2.5);
}

TEST_F(LinkRecordTest, ASnapshotCarriesWhatTheLinkShowsItsTypesLooksIncluded)
{
    LinkType red("reddish", "reddish", PColor::Black(), "red", true, true, LinkStyle(LinkStyle::kBold));
    red.ArrowType(1);
    AddType(red);
    Link* link = Create("reddish");
    // The snapshot holds the looks the link shows, not just its own settings: the link itself sets
    // no colour, yet the record says red.
    const LinkRecord snapshot(*link);
    EXPECT_EQ(snapshot.color, "red");
    EXPECT_EQ(snapshot.style.AsInt(), LinkStyle::kBold);
    EXPECT_EQ(snapshot.arrowType, 1);
    EXPECT_EQ(snapshot.serial, link->Serial());
    // A link built from the snapshot owns these looks instead of inheriting them: its raw arrow
    // type is 1, where a plain link has -1.
    const Link* again = Create(snapshot);
    EXPECT_FALSE(again->UsingInheritedColor());
    EXPECT_EQ(again->GetStyleImmediate().AsInt(), LinkStyle::kBold);
    EXPECT_EQ(again->RawArrowType(), 1);
}

TEST_F(LinkRecordTest, CreateLinkNeedsASourceAndRegistersTheType)
{
    LinkRecord none;
    none.name = "orphan";
    none.sourceDocument = DocumentIdentifier::FromText(IdentifiedDocument::kUUID);
    // Naming the source document is not enough; without a source note CreateLink gives null, and
    // it does so without registering the type.
    EXPECT_EQ(none.CreateLink(), nullptr);
    EXPECT_FALSE(document->GetLinkTypes()->Has("orphan"));

    LinkRecord record(a, nullptr);
    record.name = "fresh";
    // Set after construction, so the record does not yet hold b's number; CreateLink fills it in.
    // The call changes the record it is made on.
    record.destination = b;
    ASSERT_NE(record.CreateLink(), nullptr);
    EXPECT_TRUE(document->GetLinkTypes()->Has("fresh"));
    EXPECT_EQ(record.destNumber, b->GetFablemarshID()) << "the record takes its destination's number";
    EXPECT_FALSE(record.destDocument.IsNone());
}

TEST_F(LinkRecordTest, KindsOfRecord)
{
    LinkRecord record(a, b);
    EXPECT_FALSE(record.IsTextLink());
    EXPECT_FALSE(record.IsWebLink());
    record.sourceStart = 0;
    record.sourceLength = 1;
    EXPECT_TRUE(record.IsTextLink());
    // The root as destination marks a web link, even with no address set.
    record.destination = document->Root();
    EXPECT_TRUE(record.IsWebLink());
    EXPECT_EQ(record.GetLinkHolder(), document.get());
    EXPECT_EQ(LinkRecord().GetLinkHolder(), nullptr);
}

TEST_F(LinkRecordTest, FromStreamFindsTheEndsByNumberAndCreator)
{
    std::ostringstream text;
    // Each end is a number running straight into its creator's name, closed by a zero byte; five
    // zero-ended texts follow, then eight numbers for the two spans and the rectangle. The final x
    // is a single byte that the reader takes as well, which is why the stream is at its end
    // afterwards.
    text << a->GetFablemarshID() << a->Creator() << '\0' << b->GetFablemarshID() << "someone else" << '\0'
         << "named" << '\0' << "guarded" << '\0' << "https://example.org/" << '\0' << "_top" << '\0' << "Title"
         << '\0' << "3 4 0 2 1 2 30 40" << 'x';
    std::istringstream stream(text.str());
    LinkRecord record;
    // Filled in beforehand to show that a failed lookup clears the pointer instead of leaving the
    // old one. The number in the stream is b's, but the creator is not.
    record.destination = a;
    record.FromStream(stream, document.get());
    EXPECT_EQ(record.source, a);
    EXPECT_EQ(record.destination, nullptr) << "the creator does not match";
    EXPECT_EQ(record.name, "named");
    EXPECT_EQ(record.guard, "guarded");
    EXPECT_EQ(record.url, "https://example.org/");
    EXPECT_EQ(record.target, "_top");
    EXPECT_EQ(record.title, "Title");
    EXPECT_EQ(record.sourceStart, 3);
    EXPECT_EQ(record.sourceLength, 4);
    EXPECT_EQ(record.destStart, 0);
    EXPECT_EQ(record.destLength, 2);
    EXPECT_EQ(record.rect.Left(), 1);
    EXPECT_EQ(record.rect.Bottom(), 40);
    EXPECT_EQ(stream.peek(), std::char_traits<char>::eof());

    // This stream ends after the source. The source is still set, while the name and the source
    // start, for which no data came, keep the values they had.
    std::istringstream cut(std::to_string(a->GetFablemarshID()) + a->Creator() + '\0');
    LinkRecord partial;
    partial.name = "kept";
    partial.sourceStart = 9;
    partial.FromStream(cut, document.get());
    EXPECT_EQ(partial.source, a);
    EXPECT_EQ(partial.name, "kept");
    EXPECT_EQ(partial.sourceStart, 9);
}

} // namespace
