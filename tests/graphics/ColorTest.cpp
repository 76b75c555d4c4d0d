/*
 * Pins the exact numbers PColor produces when colours are built, converted to and from hue,
 * saturation and value, mixed, compared, read from text and written back. The table-driven tests
 * run their cases through one loop, with SCOPED_TRACE naming the case that failed. Channels are
 * 16-bit values, and many expected numbers depend on whether an operation truncates or rounds, so
 * a change in rounding shows up here as a difference of one.
 */
#include "graphics/PColor.h"

#include "tests/graphics/ExpectChannels.h"
#include "tests/support/GermanLocale.h"

#include <gtest/gtest.h>

namespace {

double Hue(const PColor& c)
{
    double h, s, v;
    c.ToHSV(h, s, v);
    return h;
}

const PColor kRed = PColor::BrightRed();

TEST(PColorTest, FixedColoursAndGreys)
{
    ExpectChannels(PColor(), {0, 0, 0});
    ExpectChannels(PColor::BadColor(), {56524, 18841, 2816});
    ExpectChannels(PColor::GuideColor(), {0, 0x9000, 0x9000});
    ExpectChannels(PColor::DebugColor(), {0x3333, 0x6666, 0xFFFF});
    ExpectChannels(PColor::ClearColor(), {65535, 65535, 65535}, 0.01);
    EXPECT_FALSE(PColor::ClearColor() == PColor::White());
    // Channels keep only the low 16 bits, so an oversized argument wraps instead of clamping:
    // 0x12345 becomes 0x2345 and 0x10000 becomes 0.
    ExpectChannels(PColor(0x12345, 0x10000, 7), {0x2345, 0, 7});

    for (int outside : {20, 100, -1})
        EXPECT_TRUE(PColor::Gray(outside) == PColor::White()) << outside;
    EXPECT_TRUE(PColor::Gray(13) == PColor::Black());
    // The ramp is not one formula: 15 - 4 = 11 gives 0xBBBB and 15 - 8 = 7 gives 0x7777, but index
    // 12 is 0x2222 (8738), not 0x3333.
    ExpectChannels(PColor::Gray(4), {0xBBBB, 0xBBBB, 0xBBBB});
    ExpectChannels(PColor::Gray(8), {0x7777, 0x7777, 0x7777});
    ExpectChannels(PColor::Gray(12), {8738, 8738, 8738});
    EXPECT_EQ(PColor::Gray(16).AsString(), "#ccccff");
    EXPECT_EQ(PColor::Gray(19).AsString(), "#333399");

    PColor assigned(1, 2, 3, 0.5);
    // The assigned value brings no opacity, so the earlier 0.5 goes back to 1.
    assigned = RGBColor{4, 5, 6};
    ExpectChannels(assigned, {4, 5, 6}, 1);
}

TEST(PColorTest, ContrastingTextColourFollowsLuma)
{
    struct Case {
        PColor background;
        PColor text;
    };
    // Text goes from black through yellow to white as the background darkens. Gray(6) is 39321 /
    // 65535 = 0.6 and still gets yellow, so a limit placed there has to be inclusive.
    const Case cases[] = {
        {PColor::Gray(4), PColor::Black()}, // luma 0.733
        {PColor::Gray(5), PColor::Yellow()},
        {PColor::Gray(6), PColor::Yellow()}, // luma exactly 0.6
        {PColor::Gray(7), PColor::White()}, // luma 0.533
        {PColor::Black(), PColor::White()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.background.AsString());
        EXPECT_TRUE(c.background.ChooseContrastingBlackOrWhite() == c.text);
    }
    EXPECT_NEAR(PColor::Gray(6).Luma(), 0.6, 1e-12);
}

TEST(PColorTest, HueSaturationValue)
{
    double h, s, v;
    PColor::Black().ToHSV(h, s, v);
    // Black reports hue -1 but a brighter grey reports 0, so -1 does not identify every colourless
    // value.
    EXPECT_EQ(h, -1);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(v, 0);
    PColor(32768, 32768, 32768).ToHSV(h, s, v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(s, 0);
    EXPECT_NEAR(v, 50.0008, 1e-4);

    struct Case {
        double h, s, v;
        Channels rgb;
    };
    // Hue wraps by whole turns and value is capped at 100. Adding 360 to -1e-20 gives exactly 360
    // in a double, which must still count as 0. For (210, 50, 80) the largest channel is 0.8 *
    // 65535 = 52428, the smallest is half of that, 26214, and green lies midway at 39321.
    const Case cases[] = {
        {0, 0, 50, {32768, 32768, 32768}}, // 32767.5 rounds up
        {0, 0, 150, {65535, 65535, 65535}},
        {120, 100, 100, {0, 65535, 0}},
        {360, 100, 100, {65535, 0, 0}},
        {-360, 100, 100, {65535, 0, 0}},
        {720, 100, 100, {65535, 0, 0}},
        {-1e-20, 100, 100, {65535, 0, 0}},
        {0, 50, 200, {65535, 32768, 32768}},
        {0, 50, 100, {65535, 32768, 32768}},
        {30, 100, 100, {65535, 32768, 0}},
        {210, 50, 80, {26214, 39321, 52428}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << " " << c.s << " " << c.v);
        ExpectChannels(PColor::HSV(c.h, c.s, c.v), c.rgb);
    }
    // Beyond the single-precision range the largest channel is still full.
    EXPECT_EQ(PColor("hsv(0,50,1e43)").color.red, 65535);
}

TEST(PColorTest, ColourArithmetic)
{
    const PColor halfWhite(65535, 65535, 65535, 0.5);
    const PColor halfRed(65535, 0, 0, 0.5);
    struct Case {
        const char* what;
        PColor result;
        Channels rgb;
        double alpha;
    };
    // Mix weights the receiver by the fraction and truncates: white at 0.25 with black is
    // 16383.75, stored as 16383. Darker scales by 2/3 for 1 and by 1/2 for 2. Darken, Fade and
    // Desaturate return an opaque colour even from a half-transparent one, while Darker and
    // Lighter keep the 0.5. A doubled full channel would be 131070, or 65534 in 16 bits, which is
    // the wrap that the second fade case rules out.
    const Case cases[] = {
        {"mix black with white", PColor::Black().Mix(PColor::White(), 0.5), {32767, 32767, 32767}, 1},
        {"mix halves", PColor::Black().Mix(PColor::White()), {32767, 32767, 32767}, 1},
        {"mix a quarter", PColor::White().Mix(PColor::Black(), 0.25), {16383, 16383, 16383}, 1},
        {"darken", halfWhite.Darken(), {32767, 32767, 32767}, 1},
        {"fade", halfWhite.Fade(0.5), {32767, 32767, 32767}, 1},
        {"fade never wraps", PColor::White().Fade(2), {65535, 65535, 65535}, 1},
        {"darker 1", halfRed.Darker(1), {43690, 0, 0}, 0.5},
        {"darker 2", halfRed.Darker(2), {32768, 0, 0}, 0.5},
        {"lighter 1", halfRed.Lighter(1), {65535, 13107, 13107}, 0.5},
        {"desaturate", halfRed.Desaturate(), {65535, 49151, 49151}, 1},
        {"darken and saturate", halfRed.DarkenAndSaturate(), {43690, 0, 0}, 0.5},
        {"complement of cyan", PColor(0, 65535, 65535).ComplementaryColor(), {65535, 0, 0}, 1},
        {"complement of black", PColor::Black().ComplementaryColor(), {0, 0, 0}, 1},
        {"warmer black", PColor::Black().Warmer(), {0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectChannels(c.result, c.rgb, c.alpha);
    }
    // One step is ten degrees: Warmer takes red from 0 back to 350, and Cooler brings 350 round to
    // 0, not 360.
    EXPECT_NEAR(Hue(kRed.Warmer()), 350, 0.01);
    EXPECT_NEAR(Hue(PColor::HSV(350, 100, 100).Cooler()), 0, 0.01);
    EXPECT_NEAR(Hue(kRed.Cooler()), 10, 0.01);
}

TEST(PColorTest, CloseColoursDifferByFifteenAtMost)
{
    const PColor base(1000, 1000, 1000);
    // The limit of 15 holds in both directions. Opacity plays no part in closeness but does count
    // for operator==.
    EXPECT_TRUE(base.IsCloseTo(PColor(1015, 1000, 1000)));
    EXPECT_TRUE(base.IsCloseTo(PColor(985, 1000, 1000)));
    EXPECT_FALSE(base.IsCloseTo(PColor(1016, 1000, 1000)));
    EXPECT_FALSE(base.IsCloseTo(PColor(1000, 1100, 1000)));
    EXPECT_TRUE(base.IsCloseTo(PColor(1000, 1000, 1000, 0.2)));
    EXPECT_FALSE(base == PColor(1000, 1000, 1000, 0.2));
}

TEST(PColorTest, ReadingColourTexts)
{
    // German writes decimals with a comma, so number reading that followed the locale would
    // misread 210.0 or the commas between arguments.
    VYL_IN_GERMAN_LOCALE(german);
    struct Case {
        const char* text;
        bool found;
        Channels rgb;
        double alpha;
    };
    // Six-digit hex repeats each byte, so 80 becomes 0x8080 or 32896, while three-digit hex and
    // rgb() fill just the high byte: 128 becomes 32768. A fourth pair is ignored here. Numbers
    // that are missing, or that follow an unreadable one, count as 0. The rgb and hsv prefixes may
    // be all lower or all upper case, but "Rgb" is refused.
    const Case cases[] = {
        {"#FF0000", true, {65535, 0, 0}, 1},
        {"#ff0000", true, {65535, 0, 0}, 1},
        {"# ff 00 00", true, {65535, 0, 0}, 1},
        {"#ff8000", true, {65535, 32896, 0}, 1},
        {"#f80", true, {65280, 34816, 0}, 1},
        {"#fff", true, {65280, 65280, 65280}, 1},
        {"#ff0000aa", true, {65535, 0, 0}, 1},
        // Short texts never read past their end: missing digits are 0.
        {"#ff", true, {65535, 0, 0}, 1},
        {"#12345", true, {0x1212, 0x3434, 0x5050}, 1},
        {"#", true, {0, 0, 0}, 1},
        {"#zz00??", true, {0, 0, 0}, 1},
        {"rgb(255, 0, 0)", true, {65280, 0, 0}, 1},
        {"RGB(255,0,0)", true, {65280, 0, 0}, 1},
        {"rgb(255,128,0)", true, {65280, 32768, 0}, 1},
        {"rgb(255)", true, {65280, 0, 0}, 1},
        {"rgb(x,255,255)", true, {0, 0, 0}, 1},
        {"Rgb(255,0,0)", false, {0, 0, 0}, 1},
        {"hsv(120,100,100)", true, {0, 65535, 0}, 1},
        {"HSV(120, 100, 100)", true, {0, 65535, 0}, 1},
        {"hsv(0,0,50)", true, {32768, 32768, 32768}, 1},
        {"hsv(210.0,50.0,80.0)", true, {26214, 39321, 52428}, 1},
        {"hsv(120)", true, {0, 0, 0}, 1},
        {"transparent", true, {65535, 65535, 65535}, 0.01},
        {"Transparent", false, {0, 0, 0}, 1},
        {"warm gray", false, {0, 0, 0}, 1},
        {"", false, {0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto [found, color] = PColor::FromString(c.text);
        EXPECT_EQ(found, c.found);
        ExpectChannels(color, c.rgb, c.alpha);
        // A failed read returns opaque black, which "#" also yields successfully, so only the flag
        // tells them apart. The constructor turns the same failure into BadColor.
        if (!c.found)
            EXPECT_TRUE(PColor(c.text) == PColor::BadColor());
        else
            EXPECT_TRUE(PColor(c.text) == color);
    }

    struct Hex {
        char c1, c2;
        uint32_t value;
    };
    // An unreadable character is not a zero digit: 'f' followed by '?' is 15, not 240.
    const Hex pairs[]
        = {{'f', 'f', 255}, {'F', '0', 240}, {'f', '?', 15}, {'z', 'z', 0}, {' ', 'f', 15}, {'0', '9', 9}};
    for (const Hex& h : pairs)
        EXPECT_EQ(PColor::hexval(h.c1, h.c2), h.value) << h.c1 << h.c2;
}

TEST(PColorTest, WritingColourTexts)
{
    VYL_IN_GERMAN_LOCALE(german);
    EXPECT_EQ(PColor::ToString(RGBColor{0, 0, 0}), "#000000");
    EXPECT_EQ(PColor::ToString(PColor::GuideColor().color), "#009090");
    EXPECT_EQ(PColor("#f80").AsString(), "#ff8800");
    EXPECT_EQ(PColor("rgb(255,128,0)").AsString(), "#ff8000");
    EXPECT_EQ(PColor("#fff").AsString(), "#ffffff");
    EXPECT_EQ(PColor(0x00ff, 0x0100, 0xfeff).AsString(), "#0001fe");

    EXPECT_EQ(kRed.ToRGBAString(), "#ff0000ff");
    // Opacity is scaled by 256, truncated and capped at 255: 0.5 gives 128 (80) and 0.01 gives
    // 2.56 (02).
    EXPECT_EQ(PColor(65535, 0, 0, 0.5).ToRGBAString(), "#ff000080");
    EXPECT_EQ(PColor::ClearColor().ToRGBAString(), "#ffffff02");
    EXPECT_EQ(PColor(0, 0, 0, 0).ToRGBAString(), "#00000000");

    struct Case {
        const char* text;
        Channels rgb;
        double alpha;
    };
    // Reading divides the fourth byte by 255, so 80 comes back slightly above the 0.5 that wrote
    // it.
    const Case cases[] = {
        {"#ff0000ff", {65535, 0, 0}, 1},
        {"#ff000080", {65535, 0, 0}, 128.0 / 255},
        {"#ff0000aa", {65535, 0, 0}, 170.0 / 255},
        {"#ff0000", {65535, 0, 0}, 1},
        {"transparent", {65535, 65535, 65535}, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto [found, color] = PColor::FromRGBAString(c.text);
        EXPECT_TRUE(found);
        ExpectChannels(color, c.rgb, c.alpha);
    }
    EXPECT_FALSE(PColor::FromRGBAString("red").first);
}

TEST(PColorTest, ModifierWords)
{
    struct Case {
        const char* text;
        const char* modifier;
        const char* base;
    };
    // A modifier has to be the complete first word in lower case, otherwise the text stays whole
    // as the base. A modifier standing alone leaves an empty base.
    const Case cases[] = {
        {"darker warm gray", "darker", "warm gray"},
        {"darkish red", "", "darkish red"},
        {"Darker red", "", "Darker red"},
        {"pale", "pale", ""},
        {"lightest  blue ", "lightest", "blue"},
        {"cooler", "cooler", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PColor::GetColorModifier(c.text), c.modifier);
        EXPECT_EQ(PColor::Modifier(c.text), c.modifier);
        EXPECT_EQ(PColor::BaseColor(c.text), c.base);
    }

    const PColor halfRed(65535, 0, 0, 0.5);
    struct Modified {
        const char* word;
        Channels rgb;
        double alpha;
    };
    // Strengths differ from those of Colors::Get: "darker" halves the value here, giving 32768,
    // but a table lookup gives 26214. "muted", "warmer" and "cooler" also make the colour opaque,
    // while "pale" and unknown words change nothing.
    const Modified modified[] = {
        {"dark", {43690, 0, 0}, 0.5},
        {"darker", {32768, 0, 0}, 0.5},
        {"darkest", {26214, 0, 0}, 0.5},
        {"light", {65535, 13107, 13107}, 0.5},
        {"muted", {65535, 49151, 49151}, 1},
        {"warmer", {65535, 0, 10923}, 1},
        {"cooler", {65535, 10923, 0}, 1},
        {"pale", {65535, 0, 0}, 0.5},
        {"Dark", {65535, 0, 0}, 0.5},
        {"", {65535, 0, 0}, 0.5},
    };
    for (const Modified& m : modified) {
        SCOPED_TRACE(m.word);
        ExpectChannels(halfRed.Modify(m.word), m.rgb, m.alpha);
    }
}

} // namespace
