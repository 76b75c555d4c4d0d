/*
 * Checks the font back end that resolves the program's face names to installed Qt fonts and
 * measures text with them. The fixture starts the Qt application, installs the back end before
 * each test and removes it afterwards, since the installed back end is shared by all fonts. The
 * tests follow a font from its name through weight and slant to metrics, line wrapping and cached
 * lookups. One draws text into an image to compare ink with measurements, and the last resolves
 * fonts on several threads at once.
 */
#include "graphics/ui/QtFontBackend.h"
#include "graphics/SFont.h"
#include "graphics/ui/QtFonts.h"
#include "graphics/ui/QuartzDC.h"
#include "tests/support/QtTestApp.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

class QtFontBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApp();
        QtFontBackend::Install();
    }
    void TearDown() override { FontBackend::Install(nullptr); }

    static const QtNativeFont& Resolved(const SFont& font)
    {
        static const QtNativeFont none("", QFont());
        const auto* qt = dynamic_cast<const QtNativeFont*>(font.AsNSFont().get());
        return qt ? *qt : none;
    }
    // QFontInfo reports the family Qt really uses, which can differ from the one requested.
    static bool IsInstalled(const QFont& font)
    {
        return QFontDatabase::families().contains(QFontInfo(font).family());
    }
};

TEST_F(QtFontBackendTest, NamedFacesThatAreMissingResolveToInstalledFaces)
{
    for (const char* name :
        {"MercurySSm-Book", "IdealSansSSm-Book", "HelveticaNeue", "Lucida Grande", "Menlo", "invalid"}) {
        SCOPED_TRACE(name);
        SFont font(name, 12);
        const QtNativeFont& resolved = Resolved(font);
        // The requested name is kept even when another face stands in for it, so a missing font
        // does not change what the text says its face is.
        EXPECT_EQ(resolved.FaceName(), name);
        EXPECT_EQ(font.Name(), name);
        EXPECT_TRUE(IsInstalled(resolved.Font()));
        // The resolved font must name the family that is really used, not rely on Qt to replace a
        // missing one silently.
        EXPECT_EQ(QFontInfo(resolved.Font()).family(), resolved.Font().family());
        EXPECT_DOUBLE_EQ(resolved.PointSize(), 12);
    }
}

TEST_F(QtFontBackendTest, FaceNamesCarryWeightAndSlant)
{
    struct Case {
        const char* face;
        bool bold;
        bool italic;
    };
    const Case cases[] = {
        {"MercurySSm-Book", false, false},
        {"MercurySSm-Bold", true, false},
        {"MercurySSm-BookItalic", false, true},
        {"RingsideCondensedSSm-BoldItal", true, true},
        {"Helvetica-Oblique", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        const QFontInfo info(Resolved(SFont(c.face, 12)).Font());
        // The weight is compared with at least Bold, because the face standing in may be heavier.
        EXPECT_EQ(info.weight() >= QFont::Bold, c.bold);
        EXPECT_EQ(info.italic(), c.italic);
    }

    SFont book("IdealSansSSm-Book", 12);
    // Making the font bold replaces the weight word in its name: Book becomes Bold, and is not
    // kept beside it.
    book.Bold();
    EXPECT_EQ(book.Name(), "IdealSansSSm-Bold");
    EXPECT_GE(QFontInfo(Resolved(book).Font()).weight(), QFont::Bold);
}

TEST_F(QtFontBackendTest, MetricsArePositiveAndGrowWithTheSize)
{
    // Starting from zero, the first round checks that each measure is positive and the later
    // rounds that it grows strictly with the size.
    float ascent = 0;
    float descent = 0;
    float line = 0;
    float cap = 0;
    double width = 0;
    for (float size : {8.0f, 12.0f, 24.0f, 48.0f}) {
        SCOPED_TRACE(size);
        SFont font("IdealSansSSm-Book", size);
        EXPECT_GT(font.Ascent(), ascent);
        EXPECT_GT(font.Descent(), descent);
        EXPECT_GT(font.LineHeight(), line);
        EXPECT_GT(font.CapHeight(), cap);
        EXPECT_GT(font.Width("Hypertext"), width);
        EXPECT_GE(font.LineHeight(), font.Ascent() + font.Descent());
        ascent = font.Ascent();
        descent = font.Descent();
        line = font.LineHeight();
        cap = font.CapHeight();
        width = font.Width("Hypertext");
    }
}

// Sizes come from documents: any size must give a usable font, never
// negative heights or a width that shrinks as the size grows.
TEST_F(QtFontBackendTest, OutlandishSizesGiveUsableMeasures)
{
    // Serves as the lower bound for huge sizes: the back end may limit them, but not to less than
    // a size of 1000 gives.
    const SFont usual("IdealSansSSm-Book", 1000);
    for (float size : {0.0f, -3.0f, std::nanf(""), 5000.0f, 3e38f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(size);
        SFont font("IdealSansSSm-Book", size);
        EXPECT_GT(font.Ascent(), 0);
        EXPECT_GT(font.Descent(), 0);
        // The spacing of -1 takes the path that caps the line height, where a tiny font could
        // otherwise end up with a height of zero or less.
        EXPECT_GT(font.NeededHeight("a note", SRect(0, 0, 50, 10), -1), 0);
        // False for NaN as well as for 0 and -3, so just 5000, 3e38 and infinity are compared by
        // width.
        if (size > 1000) {
            EXPECT_GE(font.Width("Hypertext"), usual.Width("Hypertext"));
        }
    }
}

TEST_F(QtFontBackendTest, TextNeedsMoreLinesInANarrowRectangle)
{
    SFont font("IdealSansSSm-Book", 12);
    const std::string text = "a note with a name long enough to wrap";
    // Empty text still takes up one line.
    EXPECT_FLOAT_EQ(font.NeededHeight("", SRect(0, 0, 300, 10)), font.LineHeight());
    EXPECT_FLOAT_EQ(font.NeededHeight("note", SRect(0, 0, 300, 10)), font.LineHeight());
    EXPECT_GT(font.NeededHeight(text, SRect(0, 0, 60, 10)), 3 * font.LineHeight());
    // All three line endings count as one break each; treating \r\n as two would give three lines.
    for (const char* twoLines : {"one\ntwo", "one\rtwo", "one\r\ntwo"}) {
        SCOPED_TRACE(twoLines);
        EXPECT_FLOAT_EQ(font.NeededHeight(twoLines, SRect(0, 0, 300, 10)), 2 * font.LineHeight());
    }
    EXPECT_GT(font.NeededHeight(text, SRect(0, 0, 60, 10), 2), font.NeededHeight(text, SRect(0, 0, 60, 10)));
}

// Layout code sizes boxes with the font's measures and the drawing context
// then draws into them: both must count one unit per point of type.
TEST_F(QtFontBackendTest, MeasuredTextMatchesDrawnText)
{
    // Kept on one line by a wide rectangle, so the ink's extent can be compared with the measured
    // advance.
    const std::string text = "Hypertext notes";
    for (float size : {9.0f, 12.0f, 24.0f}) {
        SCOPED_TRACE(size);
        SFont font(SFont::VylanthorFontName, size);
        QImage canvas(600, 100, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::white);
        SPoint measured;
        SPoint twoLines;
        {
            // The inner block ends the drawing context before the pixels are read.
            std::unique_ptr<DC> dc = QuartzDC::For(&canvas);
            dc->SetFont(SFont::VylanthorFontName, size);
            // Without a width, the text's own size: its widest line, and every line.
            measured = dc->MeasureText(text, 0);
            twoLines = dc->MeasureText("notes\n" + text, 0);
            dc->DrawText(text, SRect(10, 10, 590, 90), TextLayout());
        }
        EXPECT_NEAR(font.Width(text), measured.x, 1);
        EXPECT_NEAR(font.Ascent() + font.Descent(), measured.y, 1);
        EXPECT_DOUBLE_EQ(twoLines.x, measured.x);
        EXPECT_NEAR(twoLines.y, 2 * measured.y, 1);

        // The limits start reversed, so a blank canvas leaves inkRight below inkLeft and fails the
        // assertion below instead of passing as a width.
        int inkLeft = canvas.width();
        int inkRight = -1;
        for (int x = 0; x < canvas.width(); ++x)
            for (int y = 0; y < canvas.height(); ++y)
                if (qGray(canvas.pixel(x, y)) < 128) {
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                }
        ASSERT_GE(inkRight, inkLeft);
        // The ink lies within the advance, less no more than the side bearings.
        EXPECT_LE(inkRight - inkLeft + 1, font.Width(text) + 1);
        // A quarter of the size is allowed for the empty space beside the first and last letters:
        // 3 units at size 12.
        EXPECT_GE(inkRight - inkLeft + 1, font.Width(text) - 0.25 * size);
    }
}

TEST_F(QtFontBackendTest, ANegativeSpacingCapsLinesAtTheFontsBoundingBox)
{
    SFont font(SFont::VylanthorFontName, 12);
    const FontMetrics metrics = FontBackend::Current()->Metrics(*font.AsNSFont());
    // The box holds every glyph: at least the tallest letters and the deepest descender.
    EXPECT_GE(metrics.boundingHeight, metrics.capHeight - metrics.descender);
    EXPECT_LT(metrics.boundingHeight, 3 * 12);

    const std::string fiveLines = "one\ntwo\nthree\nfour\nfive";
    const SRect wide(0, 0, 500, 10);
    // A negative spacing is taken off the bounding height, and the result counts only if it is
    // below the normal line height. With a spacing of 0 no cap applies, as the second check shows.
    const double capped = std::min<double>(font.LineHeight(), metrics.boundingHeight - 2);
    EXPECT_NEAR(font.NeededHeight(fiveLines, wide, -2), 5 * capped, 0.01);
    EXPECT_NEAR(font.NeededHeight(fiveLines, wide, 0), 5 * font.LineHeight(), 0.01);
}

TEST_F(QtFontBackendTest, FontForAnswersTheCachedFont)
{
    const QFont bold = QtFonts::FontFor("Helvetica-Bold", 14);
    EXPECT_GE(QFontInfo(bold).weight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(bold.pointSizeF(), 14);
    EXPECT_TRUE(IsInstalled(bold));
    // Counted after the first request, so an equal count later proves that the second was served
    // from the cache.
    const size_t cached = SFont::FontCache().Count();
    EXPECT_EQ(QtFonts::FontFor("Helvetica-Bold", 14), bold);
    EXPECT_EQ(SFont::FontCache().Count(), cached);
}

TEST_F(QtFontBackendTest, FontForWorksBeforeTheBackEndIsInstalled)
{
    // Undoes the installation from the fixture, so FontFor has to manage without a current back
    // end.
    FontBackend::Install(nullptr);
    const QFont font = QtFonts::FontFor("MercurySSm-BookItalic", 9);
    EXPECT_TRUE(IsInstalled(font));
    EXPECT_TRUE(QFontInfo(font).italic());
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 9);
}

TEST_F(QtFontBackendTest, FontsResolveOnTheirQueuesInParallel)
{
    const char* const names[] = {"MercurySSm-Book", "IdealSansSSm-Bold", "Menlo", "Lucida Grande-Italic"};
    std::vector<std::thread> threads;
    // Each thread starts at another face, so the four resolve different faces at the same time
    // while filling the same cache.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                // Faces repeat every 4 rounds and sizes every 5, so 20 rounds take each thread
                // through all 20 pairs of face and size. The threads thus ask for the same fonts,
                // in different orders.
                SFont font(names[(t + i) % 4], static_cast<float>(9 + i % 5));
                if (i % 2)
                    font.Italic();
                EXPECT_GT(font.LineHeight(), 0);
                EXPECT_GT(font.Width("Vylanthor"), 0);
                EXPECT_GT(font.NeededHeight("a note to wrap", SRect(0, 0, 30, 10), -1), 0);
            }
        });
    }
    // The threads hold references to locals of this test, so they must all end before it returns.
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace
