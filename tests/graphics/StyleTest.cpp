/*
 * Checks a text style value: its defaults, its equality, its factories and the attribute
 * dictionary it builds from its fields. Tests change a style through setters or factories, then
 * read it back through getters or AsStyleDictionary, where the face name, alignment, line spacing
 * and line breaking are resolved. The fixture holds fake fonts, which supply known face names and
 * count lookups by name. One test depends on call order, since a built dictionary is kept and
 * shared by copies until a field changes.
 */
#include "graphics/PStyle.h"
#include "graphics/SFont.h"
#include "tests/graphics/FakeFontBackend.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class StyleTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so this member is constructed before
    // the test body and destroyed after it.
    ScopedFakeFonts fonts;
};

TEST_F(StyleTest, DefaultStylesAreEqualAndResolveToTheSystemFont)
{
    PStyle style;
    EXPECT_EQ(style, PStyle());
    // The face reads "invalid" and the size 0, yet the dictionary below must still carry a usable
    // font, the system face.
    EXPECT_EQ(style.FontName(), "invalid");
    EXPECT_EQ(style.Size(), 0);
    EXPECT_EQ(style.Just(), PStyle::kNeverSet);
    EXPECT_EQ(style.Color(), PColor::Black());
    auto dictionary = style.AsStyleDictionary();
    // ASSERT leaves the test here if the font is null, before the next line dereferences it.
    ASSERT_TRUE(dictionary->font);
    EXPECT_EQ(dictionary->font->FaceName(), FakeFontBackend::kSystemFace);
}

TEST_F(StyleTest, EveryFieldTakesPartInEquality)
{
    // The justification of base stays at never set, which is why setting it to 0 in the first case
    // counts as a change.
    const PStyle base("IdealSansSSm-Book", 12);
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(PStyle&);
    };
    const Case cases[] = {
        {"just 0 against never set", [](PStyle& s) { s.SetJust(0); }},
        {"bold", [](PStyle& s) { s.SetBold(true); }},
        {"italic", [](PStyle& s) { s.SetItalic(true); }},
        {"strike", [](PStyle& s) { s.SetStrike(true); }},
        {"lining", [](PStyle& s) { s.SetUppercaseNumbers(true); }},
        {"truncating", [](PStyle& s) { s.SetTruncating(true); }},
        {"leading", [](PStyle& s) { s.SetLeading(1); }},
        {"size", [](PStyle& s) { s.SetSize(13); }},
        {"face", [](PStyle& s) { s.SetFontName("HelveticaNeue"); }},
        {"colour", [](PStyle& s) { s.SetColor(PColor(1, 2, 3)); }},
        {"NaN size", [](PStyle& s) { s.SetSize(std::nan("")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PStyle changed = base;
        c.change(changed);
        EXPECT_NE(changed, base);
        // NaN is unequal to itself, so a style with that size differs even from itself.
        if (std::string_view(c.what) == "NaN size") {
            EXPECT_NE(changed, changed);
        }
    }
}

TEST_F(StyleTest, JustificationZeroAndNeverSetGiveTheSameAttributes)
{
    PStyle zero("IdealSansSSm-Book", 12);
    zero.SetJust(0);
    const PStyle never("IdealSansSSm-Book", 12);
    // Equality tells 0 from never set, but both must lead to the same alignment, Natural.
    EXPECT_EQ(zero.AsStyleDictionary()->paragraph.alignment, never.AsStyleDictionary()->paragraph.alignment);
    EXPECT_EQ(never.AsStyleDictionary()->paragraph.alignment, StyleDictionary::Alignment::Natural);

    PStyle centred = never;
    centred.SetJust(PStyle::kCentre);
    EXPECT_EQ(centred.AsStyleDictionary()->paragraph.alignment, StyleDictionary::Alignment::Center);
    centred.SetJust(PStyle::kRight);
    EXPECT_EQ(centred.AsStyleDictionary()->paragraph.alignment, StyleDictionary::Alignment::Right);
}

TEST_F(StyleTest, AttributesFollowTheFields)
{
    // After the colour, 1 and 1 give the BoldItalic face, 0 means no strike and the final 2 is
    // added to the default line spacing. Colour channels go up to 65535 here, so 300 is in range.
    PStyle style = PStyle::CreateStyleFor("IdealSansSSm-Book", 12, PColor(100, 200, 300), 1, 1, 0, 1, 2);
    auto plain = style.AsStyleDictionary();
    EXPECT_EQ(plain->font->FaceName(), "IdealSansSSm-BoldItalic");
    EXPECT_EQ(plain->foreground, PColor(100, 200, 300));
    EXPECT_FALSE(plain->strikethrough);
    EXPECT_DOUBLE_EQ(plain->paragraph.lineSpacing, StyleDictionary::kDefaultLineSpacing + 2);
    EXPECT_EQ(plain->paragraph.lineBreak, StyleDictionary::LineBreak::WordWrapping);

    // The style has already built its attributes, so these setters must also drop the kept
    // dictionary; otherwise the next call would return the plain one.
    style.SetStrike(true);
    style.SetTruncating(true);
    auto struck = style.AsStyleDictionary();
    EXPECT_EQ(struck->strikethrough, StyleDictionary::kSingleStrikethrough);
    EXPECT_EQ(struck->paragraph.lineBreak, StyleDictionary::LineBreak::TruncatingTail);

    style.SetUppercaseNumbers(true);
    EXPECT_TRUE(style.AsStyleDictionary()->font->HasLiningFigures());
}

TEST_F(StyleTest, AttributesAreBuiltOnceAndSharedByCopiesUntilAChange)
{
    PStyle style("IdealSansSSm-Book", 12);
    auto first = style.AsStyleDictionary();
    // Read after the first build, so that build's own lookups are included. An unchanged count
    // below proves that neither the repeated call nor the copy looked up a font by name again.
    const int resolutions = fonts->namedCalls;
    EXPECT_EQ(style.AsStyleDictionary(), first);
    PStyle copy = style;
    EXPECT_EQ(copy.AsStyleDictionary(), first);
    EXPECT_EQ(fonts->namedCalls, resolutions);

    // A change to the copy must detach the copy alone; the original still returns the first
    // dictionary until its own Reset.
    copy.SetLeading(3);
    EXPECT_NE(copy.AsStyleDictionary(), first);
    EXPECT_EQ(style.AsStyleDictionary(), first);
    style.Reset();
    EXPECT_NE(style.AsStyleDictionary(), first);
}

TEST_F(StyleTest, AssignmentCarriesLiningFigures)
{
    PStyle lining("IdealSansSSm-Book", 12);
    lining.SetUppercaseNumbers(true);
    PStyle target;
    // The target is built first and then assigned, so this runs operator= and not the copy
    // constructor. An assignment that skipped the lining field would fail here.
    target = lining;
    EXPECT_EQ(target, lining);
    EXPECT_TRUE(target.UppercaseNumbers());
}

TEST_F(StyleTest, FactoriesGiveTheStandardStyles)
{
    const PColor red(65535, 0, 0);
    struct Case {
        const char* what;
        PStyle style;
        const char* face;
        PColor colour;
        bool bold;
        bool truncating;
    };
    // The bold case keeps the Book face name and only raises the flag; the bold face is chosen
    // later, when the font is built. The text colour case passes no colour and so pins the default
    // one.
    const Case cases[] = {
        {"Helvetica", PStyle::Helvetica(11), "HelveticaNeue", PColor::Black(), false, false},
        {"Vylanthor", PStyle::VylanthorFont(11, red), "IdealSansSSm-Book", red, false, false},
        {"text colour", PStyle::VylanthorFont(11), "IdealSansSSm-Book", PColor(0x3333, 0x6666, 0x9999), false,
            false},
        {"bold", PStyle::VylanthorBoldFont(11, red), "IdealSansSSm-Book", red, true, false},
        {"label", PStyle::VylanthorLabelFont(11, red), "IdealSansSSm-Book", red, false, true},
        {"link", PStyle::LinkStyle(11, red), "IdealSansSSm-Book", red, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.style.FontName(), c.face);
        EXPECT_EQ(c.style.Size(), 11);
        EXPECT_EQ(c.style.Color(), c.colour);
        EXPECT_EQ(c.style.IsBold(), c.bold);
        EXPECT_EQ(c.style.Truncating(), c.truncating);
        EXPECT_EQ(c.style.Just(), PStyle::kNeverSet);
    }
}

TEST_F(StyleTest, StylesFromAFontTakeItsFaceSizeAndTraits)
{
    SFont font("IdealSansSSm-Book", 14);
    font.Bold();
    // After the colour come strike 1, justification -1 and leading 0.5. Face, size, bold and
    // italic come from the font, whose name already ends in Bold.
    const PStyle style = PStyle::CreateStyleFor(font, PColor::White(), 1, -1, 0.5);
    EXPECT_EQ(style.FontName(), "IdealSansSSm-Bold");
    EXPECT_EQ(style.Size(), 14);
    EXPECT_TRUE(style.IsBold());
    EXPECT_FALSE(style.IsItalic());
    EXPECT_TRUE(style.Strike());
    EXPECT_EQ(style.Just(), -1);
    EXPECT_EQ(style.Leading(), 0.5);
    // The bold face stays bold when the style builds its font.
    EXPECT_EQ(style.AsStyleDictionary()->font->FaceName(), "IdealSansSSm-Bold");
}

} // namespace
