/*
 * Checks how a font description becomes a native font, from SFont through the shared cache and the
 * bold pairing down to the text system, and how face names are taken apart and rebuilt. The fake
 * back end counts its calls, which is how the tests tell a cached answer from a new lookup. The
 * order of statements inside a test matters: a query such as Ascent or AsNSFont triggers the
 * resolution that the next count measures.
 */
#include "graphics/FaceName.h"
#include "graphics/PStyle.h"
#include "graphics/SFont.h"
#include "graphics/VylFontCache.h"
#include "graphics/VylFontManager.h"
#include "tests/graphics/FakeFontBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Each test gets a fresh fake. Installing null at the end also empties the cache that fonts share,
// so one test's fonts don't hide another's lookups.
class FontTest : public ::testing::Test {
protected:
    ScopedFakeFonts fonts;
};

TEST_F(FontTest, DefaultFontIsHelveticaNeueAtTenAndResolvesOnlyWhenAsked)
{
    SFont font;
    EXPECT_EQ(font.Name(), "HelveticaNeue");
    EXPECT_FLOAT_EQ(font.GetSize(), 10);
    // Neither construction nor the two getters may reach the text system. The two AsNSFont calls
    // below cost one lookup between them.
    EXPECT_EQ(fonts->namedCalls, 0);
    ASSERT_TRUE(font.AsNSFont());
    EXPECT_EQ(font.AsNSFont()->FaceName(), "HelveticaNeue");
    EXPECT_EQ(fonts->namedCalls, 1);
}

TEST_F(FontTest, SameDescriptionIsServedFromTheCache)
{
    SFont first("IdealSansSSm-Book", 12);
    first.ResolveNow();
    SFont second("IdealSansSSm-Book", 12);
    EXPECT_EQ(first.AsNSFont(), second.AsNSFont());
    EXPECT_EQ(fonts->namedCalls, 1);

    SFont larger("IdealSansSSm-Book", 13);
    EXPECT_NE(larger.AsNSFont(), first.AsNSFont());
    EXPECT_EQ(fonts->namedCalls, 2);
}

TEST_F(FontTest, MissingFaceResolvesToTheSystemFontAndKeepsItsName)
{
    SFont font("NoSuchFace-Book", 12);
    ASSERT_TRUE(font.AsNSFont());
    EXPECT_EQ(font.AsNSFont()->FaceName(), FakeFontBackend::kSystemFace);
    EXPECT_DOUBLE_EQ(font.AsNSFont()->PointSize(), 12);
    EXPECT_EQ(font.Name(), "NoSuchFace-Book");
    // Cached under the missing name: a second font asks the text system nothing.
    const int system = fonts->systemCalls;
    SFont again("NoSuchFace-Book", 12);
    EXPECT_EQ(again.AsNSFont(), font.AsNSFont());
    EXPECT_EQ(fonts->systemCalls, system);
}

TEST_F(FontTest, SystemFontThatCannotTakeTraitsIsUsedPlainAndNotCached)
{
    fonts->systemRefusesTraits = true;
    SFont font("NoSuchFace", 12);
    font.ResolveNow();
    // Taken after the plain resolution, which is cached, so that the comparison below sees just
    // what Bold() adds.
    const size_t cached = SFont::FontCache().Count();
    font.Bold();
    ASSERT_TRUE(font.AsNSFont());
    EXPECT_EQ(font.AsNSFont()->FaceName(), FakeFontBackend::kSystemFace);
    EXPECT_EQ(SFont::FontCache().Count(), cached);
    const int system = fonts->systemCalls;
    // With nothing cached for the bold request, this query has to go back to the text system.
    font.Ascent();
    EXPECT_GT(fonts->systemCalls, system);
}

TEST_F(FontTest, BoldSwitchesToThePairedFaceAndRenamesTheFont)
{
    struct Case {
        const char* face;
        bool bold;
        bool italic;
        const char* resolved;
    };
    const Case cases[] = {
        {"IdealSansSSm-Book", true, false, "IdealSansSSm-Bold"},
        // A face that is bold already stays bold.
        {"IdealSansSSm-Bold", true, false, "IdealSansSSm-Bold"},
        {"IdealSansSSm-Book", false, true, "IdealSansSSm-BookItalic"},
        {"IdealSansSSm-Book", true, true, "IdealSansSSm-BoldItalic"},
        {"HelveticaNeue", true, false, "HelveticaNeue-Bold"},
        {"HelveticaNeue-Bold", false, true, "HelveticaNeue-BoldItalic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + (c.bold ? " bold" : "") + (c.italic ? " italic" : ""));
        SFont font(c.face, 12);
        // Italic first, then bold, as text styles apply them.
        if (c.italic)
            font.Italic();
        if (c.bold)
            font.Bold();
        EXPECT_EQ(font.Name(), c.resolved);
        EXPECT_EQ(font.AsNSFont()->FaceName(), c.resolved);
    }
}

TEST_F(FontTest, LaterResolutionsStartFromTheBoldFace)
{
    SFont font("IdealSansSSm-Book", 12);
    font.Bold();
    // The new size forces another resolution, which must start from the face already switched.
    // Pairing works both ways, so applying it again to IdealSansSSm-Bold would lead back to Book.
    font.SetSize(14);
    EXPECT_EQ(font.AsNSFont()->FaceName(), "IdealSansSSm-Bold");
    EXPECT_DOUBLE_EQ(font.AsNSFont()->PointSize(), 14);
}

TEST_F(FontTest, FontManagerPairsOnlyTheBoldTrait)
{
    auto bold = boost::make_shared<FakeFont>("IdealSansSSm-Bold", 12);
    // The pairing is a swap: the bold trait asked of a bold face gives the regular one. Code that
    // wants bold must therefore check for a bold face before converting.
    EXPECT_EQ(VylFontManager::ConvertFont(*fonts, bold, VylFontManager::kBoldTrait)->FaceName(),
        "IdealSansSSm-Book");
    // The italic trait is the text system's conversion.
    EXPECT_EQ(VylFontManager::ConvertFont(*fonts, bold, VylFontManager::kItalicTrait)->FaceName(),
        "IdealSansSSm-BoldItalic");
    EXPECT_EQ(VylFontManager::PairedFace("Tungsten-Medium"), "Tungsten-Bold");
    // Faces pair by their exact names: "BookItal" has a partner in this family, "BookItalic" has
    // none.
    EXPECT_EQ(VylFontManager::PairedFace("RingsideCondensedSSm-BookItal"), "RingsideCondensedSSm-BoldItal");
    EXPECT_FALSE(VylFontManager::PairedFace("RingsideCondensedSSm-BookItalic"));
    EXPECT_TRUE(VylFontManager::IsBoldFace("Decimal-BoldItalic"));
    EXPECT_FALSE(VylFontManager::IsBoldFace("Tungsten-Medium"));
    // This takes the family name with its spaces; the run-together form found in face names isn't
    // recognised.
    EXPECT_TRUE(VylFontManager::EnablesBoldFor("Ideal Sans SSm"));
    EXPECT_FALSE(VylFontManager::EnablesBoldFor("IdealSansSSm"));
}

TEST_F(FontTest, LiningFiguresTakeEffectAtTheNextQuery)
{
    SFont font("IdealSansSSm-Book", 12);
    ASSERT_FALSE(font.AsNSFont()->HasLiningFigures());
    font.UppercaseNumbers(true);
    EXPECT_TRUE(font.AsNSFont()->HasLiningFigures());
    // The fake has no way to clear the flag on a font, so false below means that a font was
    // resolved without it rather than converted back.
    font.UppercaseNumbers(false);
    EXPECT_FALSE(font.AsNSFont()->HasLiningFigures());
}

TEST_F(FontTest, SetSizeAloneDoesNotResolve)
{
    SFont font("IdealSansSSm-Book", 12);
    font.ResolveNow();
    const int before = fonts->namedCalls;
    font.SetSize(20);
    EXPECT_EQ(fonts->namedCalls, before);
    // 20 * 0.8 = 16 shows that the pending size was used, and the count below that it took one
    // lookup.
    EXPECT_FLOAT_EQ(font.Ascent(), 16);
    EXPECT_EQ(fonts->namedCalls, before + 1);
}

TEST_F(FontTest, SizesBeyondSinglePrecisionAreHeldAtItsLargest)
{
    SFont font("IdealSansSSm-Book", 12);
    // 1e300 is far above the largest float, about 3.4e38, and converting such a double to float is
    // undefined in C++, so the size has to be limited before it is narrowed.
    font.SetSize(1e300);
    EXPECT_EQ(font.GetSize(), std::numeric_limits<float>::max());
    font.SetSize(-1e300);
    EXPECT_EQ(font.GetSize(), -std::numeric_limits<float>::max());
    PStyle style("IdealSansSSm-Book", 1e300);
    ASSERT_TRUE(style.AsStyleDictionary()->font);
    EXPECT_EQ(style.AsStyleDictionary()->font->PointSize(), std::numeric_limits<float>::max());
}

TEST_F(FontTest, MetricsFollowTheResolvedFont)
{
    SFont font("IdealSansSSm-Book", 12);
    EXPECT_FLOAT_EQ(font.Ascent(), 9.6f);
    EXPECT_FLOAT_EQ(font.Descent(), 3); // the descender is -3
    EXPECT_FLOAT_EQ(font.Leading(), 1.2f);
    EXPECT_FLOAT_EQ(font.CapHeight(), 8.4f);
    // The parts add up to 13.8; the descent counts as positive although the descender is negative.
    EXPECT_FLOAT_EQ(font.LineHeight(), 9.6f + 3 + 1.2f);
}

TEST_F(FontTest, NeededHeightIsNeverLessThanOneLine)
{
    SFont font("IdealSansSSm-Book", 12);
    const SRect narrow(0, 0, 60, 10); // ten characters a line
    // The back end reports no size for empty text, so the minimum of one line has to come from
    // SFont.
    EXPECT_FLOAT_EQ(font.NeededHeight("", narrow), font.LineHeight());
    EXPECT_FLOAT_EQ(font.NeededHeight(std::string(25, 'x'), narrow), 3 * font.LineHeight());
    // A positive spacing multiplies the line height: three lines of 13.8 at 2 make 82.8.
    EXPECT_FLOAT_EQ(font.NeededHeight(std::string(25, 'x'), narrow, 2), 6 * font.LineHeight());
    // A negative spacing caps each line at the bounding box (15) plus the spacing.
    EXPECT_DOUBLE_EQ(font.NeededHeight(std::string(25, 'x'), narrow, -5), 30);
    EXPECT_DOUBLE_EQ(font.Width("abcd"), 24);
}

TEST_F(FontTest, CopiesTakeTheResolvedFontAndName)
{
    SFont source("IdealSansSSm-Book", 12);
    source.Bold();
    SFont copy(source);
    EXPECT_EQ(copy.Name(), "IdealSansSSm-Bold");
    EXPECT_EQ(copy.AsNSFont(), source.AsNSFont());
    EXPECT_TRUE(copy.IsBold());

    SFont assigned;
    assigned = source;
    EXPECT_EQ(assigned.Name(), "IdealSansSSm-Bold");
    EXPECT_FLOAT_EQ(assigned.GetSize(), 12);
    // The reference turns the next line into a self-assignment, which must keep the name.
    const SFont& same = assigned;
    assigned = same;
    EXPECT_EQ(assigned.Name(), "IdealSansSSm-Bold");
}

TEST_F(FontTest, ManyFontsResolveInParallel)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i) {
                // The threads run through the same sizes, 8 to 14, and the same two names, so they
                // can compete for the same cache entries. "Unknown" takes the system font path.
                SFont font(i % 2 ? "IdealSansSSm-Book" : "Unknown", static_cast<float>(8 + (i + t) % 7));
                if (i % 3 == 0)
                    font.Bold();
                // Most are destroyed with their resolution still queued.
                if (i % 5 == 0) {
                    EXPECT_GT(font.LineHeight(), 0);
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_LE(SFont::FontCache().Count(), VylFontCache::kCountLimit);
}

TEST(FontCacheTest, DescriptorsDifferInEveryField)
{
    const VylFontDescriptor base{"IdealSansSSm-Book", 12, false, false, false};
    struct Case {
        const char* what;
        VylFontDescriptor other;
        bool equal;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"same", {"IdealSansSSm-Book", 12, false, false, false}, true},
        {"size", {"IdealSansSSm-Book", 12.5, false, false, false}, false},
        {"lining", {"IdealSansSSm-Book", 12, false, false, true}, false},
        {"bold", {"IdealSansSSm-Book", 12, true, false, false}, false},
        {"italic", {"IdealSansSSm-Book", 12, false, true, false}, false},
        {"name", {"IdealSansSSm-Bold", 12, false, false, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(base == c.other, c.equal);
        if (c.equal) {
            // Equal descriptors must hash alike for the cache to find them; unequal ones may
            // collide, so their hashes aren't compared.
            EXPECT_EQ(base.Hash(), c.other.Hash());
        }
    }
    const VylFontDescriptor odd{"x", nan, false, false, false};
    // NaN compares unequal to itself, so a descriptor with such a size could never be found again
    // once stored.
    EXPECT_FALSE(odd == odd);
    // Sizes whose hash term has no unsigned value hash without fault.
    for (double size : {nan, -0.5, -1e300, 1e300, std::numeric_limits<double>::infinity()})
        (void)VylFontDescriptor{"x", size, false, false, false}.Hash();
}

TEST(FontCacheTest, HoldsAtMostOneHundredDroppingTheLeastRecentlyUsed)
{
    VylFontCache cache;
    auto key = [](int i) { return VylFontDescriptor{"Face", static_cast<double>(i), false, false, false}; };
    // Keys 0 to 99 fill the cache to its limit, with key(0) the oldest.
    for (int i = 0; i < 100; ++i)
        cache.SetFont(boost::make_shared<FakeFont>("Face", i), key(i));
    ASSERT_TRUE(cache.Lookup(key(0))); // now the most recently used
    // One entry too many. The lookup has renewed key(0), so key(1) is now the oldest and is
    // dropped.
    cache.SetFont(boost::make_shared<FakeFont>("Face", 100), key(100));
    EXPECT_EQ(cache.Count(), 100u);
    EXPECT_TRUE(cache.Lookup(key(0)));
    EXPECT_FALSE(cache.Lookup(key(1)));
    EXPECT_TRUE(cache.Lookup(key(100)));
    // A key that never equals itself is not stored.
    cache.SetFont(boost::make_shared<FakeFont>("Face", 1),
        VylFontDescriptor{"Face", std::nan(""), false, false, false});
    EXPECT_EQ(cache.Count(), 100u);
}

TEST(FontCacheTest, InstallingABackEndEmptiesTheCache)
{
    ScopedFakeFonts fonts;
    SFont("IdealSansSSm-Book", 12).ResolveNow();
    // Exactly one entry, since installing the fake emptied whatever earlier tests had left.
    EXPECT_EQ(SFont::FontCache().Count(), 1u);
    FontBackend::Install(nullptr);
    EXPECT_EQ(SFont::FontCache().Count(), 0u);
    // With no text system there is no font, and measuring answers 0.
    SFont bare("IdealSansSSm-Book", 12);
    EXPECT_FALSE(bare.AsNSFont());
    EXPECT_FLOAT_EQ(bare.LineHeight(), 0);
}

TEST(FaceNameTest, ReadsAndWritesPostScriptStyleNames)
{
    struct Case {
        const char* face;
        const char* family;
        int32_t weight;
        bool italic;
        const char* bold;
        const char* italicFace;
    };
    // "Black" stays as it is when bold is asked for, being heavier than 700 already, while "Light"
    // becomes "Bold". A suffix that names no style, as in "Foo-Bar", belongs to the family, and so
    // does the whole of "-Bold", where nothing stands before the hyphen.
    const Case cases[] = {
        {"Helvetica", "Helvetica", 400, false, "Helvetica-Bold", "Helvetica-Italic"},
        {"MercurySSm-Book", "MercurySSm", 400, false, "MercurySSm-Bold", "MercurySSm-BookItalic"},
        {"MercurySSm-BoldItalic", "MercurySSm", 700, true, "MercurySSm-BoldItalic", "MercurySSm-BoldItalic"},
        {"RingsideCondensedSSm-BookItal", "RingsideCondensedSSm", 400, true, "RingsideCondensedSSm-BoldItal",
            "RingsideCondensedSSm-BookItal"},
        {"IdealSansSSm-Light", "IdealSansSSm", 300, false, "IdealSansSSm-Bold", "IdealSansSSm-LightItalic"},
        {"Tungsten-Black", "Tungsten", 900, false, "Tungsten-Black", "Tungsten-BlackItalic"},
        {"Lucida Grande", "Lucida Grande", 400, false, "Lucida Grande-Bold", "Lucida Grande-Italic"},
        {"Foo-Bar", "Foo-Bar", 400, false, "Foo-Bar-Bold", "Foo-Bar-Italic"},
        {"-Bold", "-Bold", 400, false, "-Bold-Bold", "-Bold-Italic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        const FaceName parsed = FaceName::Parse(c.face);
        EXPECT_EQ(parsed.family, c.family);
        EXPECT_EQ(parsed.weight, c.weight);
        EXPECT_EQ(parsed.italic, c.italic);
        EXPECT_EQ(parsed.Text(), c.face);
        // False means leave alone, not remove: asking just for bold turns "BookItal" into
        // "BoldItal", which stays italic and keeps its short spelling.
        EXPECT_EQ(FaceName::WithTraits(c.face, true, false), c.bold);
        EXPECT_EQ(FaceName::WithTraits(c.face, false, true), c.italicFace);
    }
}

} // namespace
