/*
 * Checks the table of link types and the single types in it: how one is read from an XML element,
 * how the table is written, looked up, renamed and pruned, and how the document's readers reach
 * it. Small helpers build elements from attribute lists, parse text and list the names in table
 * order. The table is keyed by name, and Get hands out a copy, so a change has to go back through
 * a method of the table. The types *untitled and prototype are required and survive Reset and
 * pruning, though not Delete.
 */
#include "model/links/LinkTypes.h"

#include "app/fileformat/PomelLinkTypeReader.h"
#include "app/preferences/HypertextServices.h"
#include "foundation/files/SFile.h"
#include "foundation/xml/XMLItem.h"
#include "foundation/xml/XMLReader.h"
#include "foundation/xml/XMLWriter.h"
#include "model/links/Link.h"
#include "model/links/NodeLinks.h"
#include "tests/model/links/NoteTreeFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// Builds the element a LinkType reads. A null onLinkChild means no child at all, while a blank
// text still makes one, and the reading rules tell these apart. The caller owns the result; in
// types.Add(Element(...).get()) the temporary lasts to the end of that statement, long enough for
// the type to be read.
std::unique_ptr<XMLItem> Element(const Attributes& attributes, const char* onLinkChild = nullptr)
{
    auto element = std::make_unique<XMLItem>("linkType");
    for (const auto& [name, value] : attributes)
        element->AddAttribute(name, value);
    if (onLinkChild)
        element->AddChild("onLink")->AddText(onLinkChild);
    return element;
}

std::unique_ptr<XMLItem> Parse(const std::string& text)
{
    XMLReader reader;
    EXPECT_TRUE(reader.Parse(text)) << reader.ErrorMessage();
    return reader.Release();
}

std::string Written(const LinkTypes& types)
{
    XMLWriter writer;
    types.ToXML(writer);
    return writer.Result();
}

// Keeps the order of the walk, so comparing the result checks the table's order as well as its
// contents.
std::vector<std::string> Names(const LinkTypes& types)
{
    std::vector<std::string> names;
    for (const auto& entry : types)
        names.push_back(entry.first);
    return names;
}

// Every field a reader or writer could lose.
void ExpectSameType(const LinkType& read, const LinkType& expected)
{
    // These checks do not stop at the first difference, so one run shows each field that was lost.
    EXPECT_EQ(read.Name(), expected.Name());
    EXPECT_EQ(read.Label(), expected.Label());
    EXPECT_EQ(read.ColorString(), expected.ColorString());
    EXPECT_EQ(read.Visible(), expected.Visible());
    EXPECT_EQ(read.ShowLabel(), expected.ShowLabel());
    EXPECT_EQ(read.Required(), expected.Required());
    EXPECT_EQ(read.Style().AsInt(), expected.Style().AsInt());
    EXPECT_EQ(read.ArrowType(), expected.ArrowType());
    EXPECT_EQ(read.OnLink(), expected.OnLink());
}

TEST(LinkTypeTest, ReadingAnElementAppliesItsRules)
{
    struct Case {
        const char* what;
        Attributes attributes;
        const char* onLinkChild;
        const char* name;
        const char* label;
        const char* colorString;
        bool visible;
        bool showLabel;
        bool required;
        uint32_t style;
        int32_t arrowType;
        const char* onLink;
    };
    // The name alone gives a type its label, and the other fields start as black, visible, label
    // shown and not required. *untitled overrides showLabel and required, and prototype overrides
    // required. Style and visible meet in one bit: style 128 with visible 0 gives 0x80 + 0x200 =
    // 0x280, and 640 with visible 1 goes back to 0x80. Without visible the style decides, so 512
    // hides the type. As a boolean, true and 2 hold but yes does not. An onLink child beats the
    // attribute even when trimming leaves it empty.
    const Case cases[] = {
        {"untitled needs only its name", {{"name", "*untitled"}}, nullptr, "*untitled", "*untitled",
            "#000000", true, false, true, 0, 0, ""},
        {"untitled never shows its label", {{"name", "*untitled"}, {"showLabel", "1"}, {"required", "0"}},
            nullptr, "*untitled", "*untitled", "#000000", true, false, true, 0, 0, ""},
        {"prototype is always required", {{"name", "prototype"}, {"required", "0"}}, nullptr, "prototype",
            "prototype", "#000000", true, true, true, 0, 0, ""},
        {"visible 0 sets the hidden bit", {{"name", "a"}, {"visible", "0"}, {"style", "128"}}, nullptr, "a",
            "a", "#000000", false, true, false, 0x280, 0, ""},
        {"visible 1 clears it", {{"name", "a"}, {"visible", "1"}, {"style", "640"}}, nullptr, "a", "a",
            "#000000", true, true, false, 0x80, 0, ""},
        {"without visible the style stands", {{"name", "a"}, {"style", "512"}}, nullptr, "a", "a", "#000000",
            false, true, false, 0x200, 0, ""},
        {"old style codes become bits", {{"name", "a"}, {"style", "3"}}, nullptr, "a", "a", "#000000", true,
            true, false, 0xC0, 0, ""},
        {"own label, colour text, arrow",
            {{"name", "cites"}, {"label", "Cites"}, {"colorString", "red"}, {"arrowType", "2"},
                {"showLabel", "0"}, {"required", "true"}},
            nullptr, "cites", "Cites", "red", true, false, true, 0, 2, ""},
        {"an empty colour text takes the colour's",
            {{"name", "a"}, {"color", "#ff0000"}, {"colorString", ""}}, nullptr, "a", "a", "#ff0000", true,
            true, false, 0, 0, ""},
        {"a boolean reads by its number", {{"name", "a"}, {"required", "yes"}, {"showLabel", "2"}}, nullptr,
            "a", "a", "#000000", true, true, false, 0, 0, ""},
        {"the action attribute", {{"name", "a"}, {"onLink", "$Color=\"red\";"}}, nullptr, "a", "a", "#000000",
            true, true, false, 0, 0, "$Color=\"red\";"},
        {"the action child wins, trimmed", {{"name", "a"}, {"onLink", "old"}}, "\n  $Badge=\"x\";\n ", "a",
            "a", "#000000", true, true, false, 0, 0, "$Badge=\"x\";"},
        {"an empty action child still wins", {{"name", "a"}, {"onLink", "old"}}, "  ", "a", "a", "#000000",
            true, true, false, 0, 0, ""},
        {"no name gives the empty name", {{"label", "L"}}, nullptr, "", "L", "#000000", true, true, false, 0,
            0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto element = Element(c.attributes, c.onLinkChild);
        const LinkType type(element.get());
        EXPECT_EQ(type.Name(), c.name);
        EXPECT_EQ(type.Label(), c.label);
        EXPECT_EQ(type.ColorString(), c.colorString);
        EXPECT_EQ(type.Visible(), c.visible);
        EXPECT_EQ(type.ShowLabel(), c.showLabel);
        EXPECT_EQ(type.Required(), c.required);
        EXPECT_EQ(type.Style().AsInt(), c.style);
        EXPECT_EQ(type.ArrowType(), c.arrowType);
        EXPECT_EQ(type.OnLink(), c.onLink);
    }
}

TEST(LinkTypeTest, VisibilityLivesInTheHiddenBit)
{
    // The constructor merges its visible argument into the style, so false adds the hidden bit to
    // bold.
    LinkType type("a", "a", PColor::Black(), "normal", false, true, LinkStyle(LinkStyle::kBold));
    EXPECT_EQ(type.Style().AsInt(), LinkStyle::kBold | LinkStyle::kHidden);
    type.SetVisible(true);
    EXPECT_EQ(type.Style().AsInt(), LinkStyle::kBold);
    // SetStyle replaces the whole set of bits, hidden included, and so can change visibility
    // without SetVisible.
    type.SetStyle(LinkStyle::kHidden | LinkStyle::kDotted);
    EXPECT_FALSE(type.Visible());
}

TEST(LinkTypesTest, TheSectionIsWrittenByteForByte)
{
    LinkTypes types;
    types.Add(Element({{"name", "*untitled"}}).get());
    // The hidden bit joins the style in the output: 128 + 512 = 640.
    types.Add(Element({{"name", "prototype"}, {"visible", "0"}, {"style", "128"}}).get());
    LinkType cites(
        "cites", "Cites <", PColor::Black(), "dark red", true, false, LinkStyle(LinkStyle::kDashed));
    cites.ArrowType(-1);
    cites.OnLink("$Text=\"a<b & 'c'\";");
    types.Add(cites);
    // The types come out in name order, not in the order they were added. A label equal to the
    // name is left out, a type without an action closes itself, and an action goes into a child
    // with quotes and apostrophes escaped too.
    EXPECT_EQ(Written(types),
        "<linkTypes >\n"
        "<linkType name=\"*untitled\" visible=\"1\" showLabel=\"0\" required=\"1\" colorString=\"#000000\" "
        "style=\"0\" arrowType=\"0\"  />\n"
        "<linkType name=\"cites\" label=\"Cites &lt;\" visible=\"1\" showLabel=\"0\" required=\"0\" "
        "colorString=\"dark red\" style=\"16\" arrowType=\"-1\" >\n"
        "<onLink >$Text=&quot;a&lt;b &amp; &apos;c&apos;&quot;;</onLink>\n"
        "</linkType>\n"
        "<linkType name=\"prototype\" visible=\"0\" showLabel=\"1\" required=\"1\" colorString=\"#000000\" "
        "style=\"640\" arrowType=\"0\"  />\n"
        "</linkTypes>\n");
}

TEST(LinkTypesTest, EveryFieldSurvivesWritingAndReading)
{
    LinkTypes types;
    // 0x1C0 is broad, bold and linear; visible false adds 0x200, so the style held is 0x3C0,
    // written as 960.
    LinkType cites("cites", "Cites", PColor::Black(), "#336699", false, false, LinkStyle(0x1C0));
    cites.ArrowType(3);
    // The line break lies inside the action, so trimming the ends on reading must leave it.
    cites.OnLink("$Color=\"red\";\n$Badge=\"x\";");
    types.Add(cites);
    types.Add("plain", "plain", PColor::Black(), "normal", true, true, LinkStyle(0));
    types.Add(Element({{"name", "prototype"}}).get());

    const auto root = Parse(Written(types));
    LinkTypes read;
    for (const auto& child : root->Children())
        read.Add(child.get());
    // The names must agree first: Get with false answers a default type for a missing name, which
    // would make the field checks misleading.
    ASSERT_EQ(Names(read), Names(types));
    for (const auto& [name, type] : types) {
        SCOPED_TRACE(name);
        ExpectSameType(read.Get(name, false), type);
    }
    // A label equal to the name is not written, and comes back from the name.
    EXPECT_EQ(Written(types).find("label=\"plain\""), std::string::npos);
    EXPECT_EQ(Written(read), Written(types));
}

class LinkTypesTableTest : public ::testing::Test {
protected:
    LinkTypesTableTest()
    {
        types.Add(Element({{"name", "*untitled"}}).get());
        types.Add(Element({{"name", "prototype"}, {"visible", "0"}}).get());
        types.Add(Element({{"name", "cites"}, {"label", "Cites"}, {"colorString", "red"}}).get());
        // This label is another type's name, a clash that GetForLabel has to settle.
        types.Add(Element({{"name", "Zeta"}, {"label", "cites"}}).get());
    }

    LinkTypes types;
};

TEST_F(LinkTypesTableTest, NamesKeepByteOrder)
{
    // Capitals come before small letters in byte order: * is 0x2A, Z 0x5A, c 0x63 and p 0x70.
    EXPECT_EQ(Names(types), (std::vector<std::string>{"*untitled", "Zeta", "cites", "prototype"}));
    EXPECT_EQ(types.size(), 4U);
}

TEST_F(LinkTypesTableTest, AWalkSeesTheTableAsItWasWhenItBegan)
{
    std::vector<std::string> seen;
    // The loop runs over the state at its start, so deleting and adding inside it is allowed.
    // prototype leaves the table in the first step but is still seen in the last, and the repeated
    // Delete and Add change nothing more.
    for (const auto& [name, type] : types) {
        types.Delete("prototype");
        types.Add(LinkType::ForName("added"));
        seen.push_back(name);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"*untitled", "Zeta", "cites", "prototype"}));
    EXPECT_EQ(Names(types), (std::vector<std::string>{"*untitled", "Zeta", "added", "cites"}));
}

TEST_F(LinkTypesTableTest, LookUpsAnswerCopiesAndDefaults)
{
    // False only answers a default for the missing name; true, used further down, stores it as
    // well.
    const LinkType missing = types.Get("unknown", false);
    ExpectSameType(
        missing, LinkType("unknown", "unknown", PColor::Black(), "normal", true, true, LinkStyle(0)));
    EXPECT_EQ(types.size(), 4U);
    EXPECT_FALSE(types.Has("unknown"));

    types.Get("made", true);
    EXPECT_TRUE(types.Has("made"));
    EXPECT_EQ(types.size(), 5U);

    LinkType copy = types.Get("cites", false);
    copy.SetLabel("changed");
    EXPECT_EQ(types.GetLabel("cites"), "Cites");
    EXPECT_EQ(types.GetLabel("unknown"), "");

    struct Case {
        const char* label;
        const char* name;
    };
    // A label match wins, then a type of that name, then a default that is not stored.
    const Case cases[] = {
        {"Cites", "cites"},
        // The first in name order labelled so, before the type of that name.
        {"cites", "Zeta"},
        // No type labelled so, but a type of that name.
        {"prototype", "prototype"},
        {"nobody", "nobody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(types.GetForLabel(c.label, false).Name(), c.name);
    }
    EXPECT_FALSE(types.Has("nobody"));
}

TEST_F(LinkTypesTableTest, VisitReadsTheStoredTypeOrTheDefault)
{
    EXPECT_EQ(types.Visit("cites", [](const LinkType& type) { return type.ColorString(); }), "red");
    EXPECT_FALSE(types.Visit("prototype", [](const LinkType& type) { return type.Visible(); }));
    // std::tuple copies the values, so the result does not refer to the type once Visit has
    // returned.
    const auto unknown = types.Visit("unknown", [](const LinkType& type) {
        return std::tuple(type.Label(), type.ColorString(), type.Visible(), type.ShowLabel(),
            type.Style().AsInt(), type.ArrowType());
    });
    EXPECT_EQ(unknown, std::tuple(std::string("unknown"), std::string("normal"), true, true, 0U, 0));
    EXPECT_FALSE(types.Has("unknown"));
}

TEST_F(LinkTypesTableTest, AddReplacesEveryField)
{
    types.Add("cites", "again", PColor::Black(), "blue", false, true, LinkStyle(0));
    ExpectSameType(types.Get("cites", false),
        LinkType("cites", "again", PColor::Black(), "blue", false, true, LinkStyle(0)));
    // A type read from a file replaces a required one too.
    types.Add(Element({{"name", "prototype"}, {"visible", "1"}, {"label", "proto"}}).get());
    EXPECT_EQ(types.GetLabel("prototype"), "proto");
    EXPECT_TRUE(types.Get("prototype", false).Visible());
}

TEST_F(LinkTypesTableTest, ResetAndDeleteRemoveTypes)
{
    // Reset drops the types that are not required; Delete removes a required one as well and
    // ignores a name it does not find.
    types.Reset();
    EXPECT_EQ(Names(types), (std::vector<std::string>{"*untitled", "prototype"}));
    types.Delete("prototype");
    types.Delete("unknown");
    EXPECT_EQ(Names(types), (std::vector<std::string>{"*untitled"}));
}

TEST_F(LinkTypesTableTest, RenameMovesTheTypeUnlessTheNameIsTaken)
{
    EXPECT_TRUE(types.Rename("cites", "quotes"));
    EXPECT_FALSE(types.Has("cites"));
    const LinkType renamed = types.Get("quotes", false);
    // The label becomes the new name even though it was Cites before; the colour moves along.
    EXPECT_EQ(renamed.Label(), "quotes");
    EXPECT_EQ(renamed.ColorString(), "red");

    // Onto a name another type holds: refused, and both types stay as they were.
    EXPECT_FALSE(types.Rename("quotes", "prototype"));
    EXPECT_TRUE(types.Get("prototype", false).Required());
    EXPECT_FALSE(types.Get("prototype", false).Visible());
    EXPECT_EQ(types.GetLabel("quotes"), "quotes");
    EXPECT_EQ(types.size(), 4U);

    EXPECT_FALSE(types.Rename("unknown", "other"));
    EXPECT_FALSE(types.Has("other"));
    // Onto its own name: the label follows the name.
    EXPECT_TRUE(types.Rename("Zeta", "Zeta"));
    EXPECT_EQ(types.GetLabel("Zeta"), "Zeta");
}

class LinkTypesDocumentTest : public NoteTreeTest {};

TEST_F(LinkTypesDocumentTest, TheBuiltInFileGivesTheRequiredTypes)
{
    // Taken by reference, so the required types removed here are gone from the document's own
    // table and must come back from the file.
    LinkTypes& types = *document->GetLinkTypes();
    types.Delete("*untitled");
    types.Delete("prototype");
    PomelLinkTypeReader reader(document.get());
    ASSERT_TRUE(reader.Parse(SFile::BuiltInConfigFile("linkTypes.xml")));
    // A default type for a missing name would be visible and show its label, so the answers below
    // show that both types were read.
    const LinkType untitled = types.Get("*untitled", false);
    const LinkType prototype = types.Get("prototype", false);
    EXPECT_TRUE(untitled.Required());
    EXPECT_FALSE(untitled.ShowLabel());
    EXPECT_TRUE(untitled.Visible());
    EXPECT_TRUE(prototype.Required());
    EXPECT_FALSE(prototype.Visible());
}

TEST_F(LinkTypesDocumentTest, TheReadersReachTheTableThroughTheServices)
{
    LinkTypes& types = *document->GetLinkTypes();
    for (const char* name : {"*untitled", "prototype"})
        HypertextServices::AddLinkType(document.get(), *Element({{"name", name}}));
    HypertextServices::AddLinkType(document.get(), *Element({{"name", "cites"}, {"colorString", "blue"}}));
    EXPECT_EQ(types.Get("cites", false).ColorString(), "blue");
    // Recolours each type in the table, the required ones among them.
    HypertextServices::SetMapLinkColor(document.get(), "dark green");
    for (const auto& [name, type] : types) {
        SCOPED_TRACE(name);
        EXPECT_EQ(type.ColorString(), "dark green");
    }
    // A null document is accepted; the type does not end up in this table.
    HypertextServices::AddLinkType(nullptr, *Element({{"name", "nowhere"}}));
    EXPECT_FALSE(types.Has("nowhere"));
}

TEST_F(LinkTypesDocumentTest, PruningKeepsRequiredTypesAndTypesInUse)
{
    LinkTypes& types = *document->GetLinkTypes();
    types.Reset();
    types.Add(Element({{"name", "*untitled"}}).get());
    types.Add(Element({{"name", "prototype"}}).get());
    for (const char* name : {"cites", "Cites", "unused"})
        types.Add(LinkType::ForName(name));
    Node* a = Make("a");
    Node* b = Make("b");
    NodeLinks(a).CreateLink(a, b, "cites");

    EXPECT_TRUE(types.Get("cites", false).InUse(document.get()));
    // Names are compared byte for byte.
    EXPECT_FALSE(types.Get("Cites", false).InUse(document.get()));
    // cites stays because a link uses it. Cites differs in case and has no link, so it goes along
    // with unused.
    types.DeleteAllUnused(document.get());
    EXPECT_EQ(Names(types), (std::vector<std::string>{"*untitled", "cites", "prototype"}));
    EXPECT_FALSE(LinkType::ForName("cites").InUse(nullptr));
}

} // namespace
