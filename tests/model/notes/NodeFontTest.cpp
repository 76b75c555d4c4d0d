/*
 * Works out fonts from a note's attributes, the kind asked for and a given size, and checks face,
 * size, traits and colour. Each test creates notes in the fixture's document, sets attributes or
 * document preferences and then builds the font. Face names resolve against the fake fonts that
 * the fixture holds. The last test passes no note at all and expects the defaults.
 */
#include "model/notes/NodeFont.h"

#include "app/preferences/Prefs.h"
#include "tests/graphics/FakeFontBackend.h"
#include "tests/model/notes/NotesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Kind = NodeFont::FontKind;

// Answering yes here turns a requested map font into an adornment font and doubles the map name
// size in the tests below.
class TestAdornment : public Node {
public:
    using Node::Node;
    bool IsAdornment() const override { return true; }
};

// An alias by its override alone; its title, map and outline names come out italic with no italic
// attribute set.
class TestAlias : public Node {
public:
    using Node::Node;
    bool IsAlias() const override { return true; }
};

class NodeFontTest : public NotesTest {
protected:
    enum class Made { kNote, kAdornment, kAlias };

    Node* MakeKind(Made made)
    {
        switch (made) {
        case Made::kAdornment: return new TestAdornment("adornment", document->Root(), nullptr, 0, 0);
        case Made::kAlias: return new TestAlias("alias", document->Root(), nullptr, 0, 0);
        case Made::kNote: break;
        }
        return Make("note");
    }

    ScopedFakeFonts fonts{
        {"Georgia", "Georgia-Bold", "Georgia-Italic", "IdealSansSSm-Book", "Menlo", "Courier"}};
};

TEST_F(NodeFontTest, KindsTakeTheirFaceSizeAndTraitsFromTheNote)
{
    struct Case {
        const char* label;
        Made made;
        std::vector<std::pair<const char*, const char*>> values;
        Kind kind;
        // 0 means that no size was asked for: a title then gets 24, while 18 is taken as it
        // stands.
        double given;
        std::string face;
        float size;
        bool bold;
        bool italic;
        // The kind the font reports afterwards. It differs from the requested one just for the
        // adornment, where kindMap becomes kindAdornment.
        Kind reported;
    };
    const std::vector<std::pair<const char*, const char*>> georgia = {{"NameFont", "Georgia"}};
    // Sizes follow different rules by kind. A caption takes a percentage of the given size, 80 per
    // cent of 10 being 8, and so does an outline name, 150 per cent of 10 being 15. Text ignores
    // the given 40 and uses its attribute's 15, and an HTML size of 0 isn't replaced by the given
    // 12. The default kind stays at 12 whatever is given.
    const Case cases[] = {
        {"title without a size", Made::kNote, georgia, Kind::kindTitle, 0, "Georgia", 24, false, false,
            Kind::kindTitle},
        {"title with a size", Made::kNote, georgia, Kind::kindTitle, 18, "Georgia", 18, false, false,
            Kind::kindTitle},
        {"bold title of an alias", Made::kAlias, {{"NameFont", "Georgia"}, {"NameBold", "true"}},
            Kind::kindTitle, 0, "Georgia-BoldItalic", 24, true, true, Kind::kindTitle},
        {"key attributes fall back to the system face", Made::kNote,
            {{"DisplayedAttributesFont", ""}, {"NameFont", ""}}, Kind::kindKeyAttribute, 11,
            "IdealSansSSm-Book", 11, false, false, Kind::kindKeyAttribute},
        {"key attributes in the name font", Made::kNote,
            {{"DisplayedAttributesFont", ""}, {"NameFont", "Menlo"}}, Kind::kindKeyAttribute, 11, "Menlo", 11,
            false, false, Kind::kindKeyAttribute},
        {"map font of an adornment without its own", Made::kAdornment,
            {{"AdornmentFont", ""}, {"NameFont", "Georgia"}}, Kind::kindMap, 14, "Georgia", 14, false, false,
            Kind::kindAdornment},
        {"map font of an alias", Made::kAlias, georgia, Kind::kindMap, 14, "Georgia-Italic", 14, false, true,
            Kind::kindMap},
        {"chart names are never italic on a plain note", Made::kNote, georgia, Kind::kindChart, 9, "Georgia",
            9, false, false, Kind::kindChart},
        {"caption in per cent of the given size", Made::kNote,
            {{"CaptionFont", "Menlo"}, {"CaptionSize", "80"}}, Kind::kindCaption, 10, "Menlo", 8, false,
            false, Kind::kindCaption},
        {"text in the text font and size", Made::kNote, {{"TextFont", "Georgia"}, {"TextFontSize", "15"}},
            Kind::kindText, 40, "Georgia", 15, false, false, Kind::kindText},
        {"code at the text size", Made::kNote, {{"CodeFont", "Courier"}, {"TextFontSize", "13"}},
            Kind::kindCode, 0, "Courier", 13, false, false, Kind::kindCode},
        {"a size of 0 from an attribute stays 0", Made::kNote,
            {{"HTMLFont", "Georgia"}, {"HTMLFontSize", "0"}}, Kind::kindHTML, 12, "Georgia", 0, false, false,
            Kind::kindHTML},
        {"outline at the outline name size", Made::kNote,
            {{"NameFont", "Georgia"}, {"OutlineNameSize", "150"}}, Kind::kindOutline, 10, "Georgia", 15,
            false, false, Kind::kindOutline},
        {"bold outline name of an alias", Made::kAlias, {{"NameFont", "Georgia"}, {"NameBold", "true"}},
            Kind::kindOutline, 12, "Georgia-BoldItalic", 12, true, true, Kind::kindOutline},
        {"link labels in the system's face", Made::kNote, georgia, Kind::kindLinkLabel, 7,
            std::string(SFont::VylanthorFontName), 7, false, false, Kind::kindLinkLabel},
        {"composite labels condensed", Made::kNote, georgia, Kind::kindComposite, 7,
            std::string(NodeFont::kCondensedFace), 7, false, false, Kind::kindComposite},
        {"the default face ignores the note", Made::kAlias, georgia, Kind::kindDefault, 30,
            "IdealSansSSm-Book", 12, false, false, Kind::kindDefault},
        {"an unknown kind keeps the default font", Made::kNote, georgia, static_cast<Kind>(18), 30,
            "HelveticaNeue", 10, false, false, static_cast<Kind>(18)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new note for each row keeps one row's attributes from leaking into the next; they are
        // set before the font is built from the note.
        Node* note = MakeKind(c.made);
        for (const auto& [name, value] : c.values)
            NodeFacade(note).Set(name, value);
        const NodeFont font(note, c.kind, c.given);
        const SFont resolved = font.AsSFont();
        EXPECT_EQ(resolved.Name(), c.face);
        EXPECT_FLOAT_EQ(resolved.GetSize(), c.size);
        EXPECT_EQ(resolved.IsBold(), c.bold);
        EXPECT_EQ(resolved.IsItalic(), c.italic);
        EXPECT_EQ(font.Kind(), c.reported);
    }
}

TEST_F(NodeFontTest, NameSizesFollowTheirPercentages)
{
    struct Case {
        const char* attribute;
        const char* percent;
        Made made;
        double base;
        double outline;
        double map;
    };
    // Percentages of 0, below 0 or as small as 0.5 leave the base alone, so 12 stays 12. Outline
    // sizes have a floor of 6: 50 per cent of 10 would be 5 and gives 6, and a base of 3 also
    // gives 6. Map sizes have no such floor, as 25 per cent of 10 gives 2.5 and 3 stays 3.
    const Case cases[] = {
        {"OutlineNameSize", "0", Made::kNote, 12, 12, 12},
        {"OutlineNameSize", "-20", Made::kNote, 12, 12, 12},
        {"OutlineNameSize", "0.5", Made::kNote, 12, 12, 12},
        {"OutlineNameSize", "50", Made::kNote, 10, 6, 10},
        {"OutlineNameSize", "150", Made::kNote, 10, 15, 10},
        {"MapNameSize", "100", Made::kAdornment, 10, 10, 20},
        {"MapNameSize", "25", Made::kNote, 10, 10, 2.5},
        {"MapNameSize", "0", Made::kNote, 3, 6, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attribute) + " " + c.percent);
        Node* note = MakeKind(c.made);
        NodeFacade(note).Set(c.attribute, c.percent);
        const NodeFont font(note, Kind::kindDefault, c.base);
        EXPECT_DOUBLE_EQ(font.OutlineTextSize(), c.outline);
        EXPECT_DOUBLE_EQ(NodeFont::OutlineTextSize(note, c.base), c.outline);
        EXPECT_DOUBLE_EQ(font.MapTextSize(c.base), c.map);
    }
}

TEST_F(NodeFontTest, SubtitleWithoutSizeTakesTheDocumentsMapLabelSize)
{
    // With no size passed, the subtitle starts at this document-wide 20, takes the note's 50 per
    // cent and then the subtitle's 60 per cent, which gives 6.
    document->GetPreferences()->mapLabelSizeNew = 20;
    Node* note = Make("note");
    NodeFacade(note).Set("MapNameSize", "50");
    NodeFacade(note).Set("SubtitleSize", "60");
    NodeFacade(note).Set("NameFont", "Georgia");
    NodeFacade(note).Set("NameBold", "true");

    const NodeFont computed(note, Kind::kindSubtitle);
    EXPECT_DOUBLE_EQ(computed.GivenSize(), 20 * 0.5 * 0.6);
    EXPECT_FLOAT_EQ(computed.AsSFont().GetSize(), 6);
    EXPECT_EQ(computed.AsSFont().Name(), "Georgia-Bold");

    // An explicit size is final: neither percentage touches the 9.
    const NodeFont given(note, Kind::kindSubtitle, 9);
    EXPECT_FLOAT_EQ(given.AsSFont().GetSize(), 9);
}

TEST_F(NodeFontTest, StylesCarryTheResolvedFont)
{
    Node* note = Make("note");
    NodeFacade(note).Set("NameFont", "Georgia");
    NodeFacade(note).Set("NameBold", "true");
    NodeFacade(note).Set("NameStrike", "true");
    NodeFacade(note).Set("Color", "#ff0000");
    const NodeFont font(note, Kind::kindOutline, 12);

    const PStyle plain = font.AsPStyle();
    EXPECT_EQ(plain.FontName(), "Georgia-Bold");
    EXPECT_TRUE(plain.IsBold());
    // The plain style is black although the note is red; the note's colour enters with the outline
    // style.
    EXPECT_EQ(plain.Color(), PColor::Black());

    // Darkening is switched off so that the red arrives unchanged, with ff widened to 65535 in a
    // 16-bit channel.
    document->GetPreferences()->darkenOutlineColors = 0;
    const PStyle outline = font.CreateOutlineStyle(3);
    EXPECT_TRUE(outline.Strike());
    EXPECT_EQ(outline.Just(), PStyle::kNeverSet);
    EXPECT_DOUBLE_EQ(outline.Leading(), 3);
    EXPECT_DOUBLE_EQ(outline.Size(), 12);
    EXPECT_EQ(outline.Color(), PColor(65535, 0, 0));

    // The same font object sees each preference change, as the style is computed at the call.
    // White is still on when black is switched on, so the last colour check shows that black wins.
    document->GetPreferences()->whiteOutlineText = 1;
    EXPECT_EQ(font.CreateOutlineStyle(0).Color(), PColor::White());
    document->GetPreferences()->blackOutlineText = 1;
    EXPECT_EQ(font.CreateOutlineStyle(0).Color(), PColor::Black());
    ASSERT_NE(font.AsNSFont(), nullptr);
    EXPECT_EQ(font.AsNSFont()->FaceName(), "Georgia-Bold");
}

TEST_F(NodeFontTest, TheNullNoteGetsTheDefaults)
{
    // No note means no attribute to read: the title has its usual 24 and no italic, and the
    // outline floor of 6 still lifts the 3.
    const NodeFont title(nullptr, Kind::kindTitle);
    EXPECT_FLOAT_EQ(title.AsSFont().GetSize(), 24);
    EXPECT_FALSE(title.AsSFont().IsItalic());
    EXPECT_DOUBLE_EQ(NodeFont::OutlineTextSize(nullptr, 3), 6);
}

} // namespace
