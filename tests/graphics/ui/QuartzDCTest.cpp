/*
 * Draws shapes, text, blends, shadows and images through QuartzDC into a small picture and checks
 * the pixels that result. A test hands Draw a function; Draw opens a context on the fixture's
 * picture, runs the function and closes the context, after which At and InkColumns read the
 * result. The picture keeps its pixels from one Draw to the next, so tests that draw several times
 * refill it, and some replace it with a larger one. Contexts without a usable surface are made
 * directly and judged by what they return and log.
 */
#include "graphics/ui/QuartzDC.h"

#include "graphics/PColor.h"
#include "graphics/SLine.h"
#include "graphics/SPolygon.h"
#include "graphics/SRect.h"
#include "graphics/StDC.h"
#include "graphics/ui/QtImage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QtTestApp.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Colour channels run from 0 to 65535, so full red reads back from the picture as 255.
const PColor kRed(65535, 0, 0);
const PColor kBlue(0, 0, 65535);

// A widget that paints itself red through the drawing context.
class RedWidget : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        StDC dc(QuartzDC::For(this));
        SRect(0, 0, width(), height()).Fill(dc.Get(), kRed);
    }
};

class QuartzDCTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApp();
        picture = QImage(100, 100, QImage::Format_ARGB32_Premultiplied);
        // White paper lets the tests tell untouched pixels from drawn ones, and ink from paper by
        // lightness.
        picture.fill(Qt::white);
    }

    // Draws into the picture through a context that is gone before the pixels are read.
    void Draw(const std::function<void(DC&)>& drawing)
    {
        StDC dc(QuartzDC::For(&picture));
        drawing(*dc.Get());
    }

    QColor At(int x, int y) const { return picture.pixelColor(x, y); }

    static bool Near(int value, int expected, int tolerance = 6)
    {
        return std::abs(value - expected) <= tolerance;
    }

    // The columns that hold any ink in the rows from top to bottom.
    std::pair<int, int> InkColumns(int top, int bottom) const
    {
        // Both ends stay -1 when no column holds ink, so callers check the first before they trust
        // the pair.
        int first = -1;
        int last = -1;
        for (int x = 0; x < picture.width(); ++x) {
            for (int y = top; y < bottom; ++y) {
                // Ink means darker than the middle, so the pale fringe of antialiased edges does
                // not widen the result. The bottom row itself is not searched.
                if (At(x, y).lightness() < 128) {
                    if (first < 0)
                        first = x;
                    last = x;
                    // One dark pixel is enough for the column.
                    break;
                }
            }
        }
        return {first, last};
    }

    QImage picture;
};

TEST_F(QuartzDCTest, ClipsToRectanglesAndPathsUntilRestored)
{
    Draw([](DC& dc) {
        dc.Save();
        SRect(10, 10, 50, 50).Clip(&dc);
        SRect(0, 0, 100, 100).Fill(&dc, kRed);
        dc.Restore();
        dc.Save();
        // The oval has its centre at (80, 80) and a radius of 20. Pixel (62, 62) is about 25 away
        // from the centre, so it stays white although the blue rectangle covers it.
        SRect(60, 60, 100, 100).ClipOval(&dc);
        SRect(50, 50, 100, 100).Fill(&dc, kBlue);
        dc.Restore();
        SRect(0, 90, 10, 100).Fill(&dc, kBlue);
    });
    EXPECT_EQ(At(30, 30), QColor(Qt::red));
    EXPECT_EQ(At(5, 5), QColor(Qt::white));
    EXPECT_EQ(At(55, 30), QColor(Qt::white));
    EXPECT_EQ(At(80, 80), QColor(Qt::blue));
    EXPECT_EQ(At(62, 62), QColor(Qt::white)) << "the corner outside the oval";
    EXPECT_EQ(At(5, 95), QColor(Qt::blue)) << "the clip ends with its scope";
}

TEST_F(QuartzDCTest, NestedScopesEachRestoreTheClipTheyBeganWith)
{
    Draw([](DC& dc) {
        dc.Save();
        SRect(0, 0, 60, 100).Clip(&dc);
        dc.Save(); // saved with no clip change of its own
        dc.Save();
        SRect(0, 0, 30, 100).Clip(&dc);
        SRect(0, 0, 100, 25).Fill(&dc, kRed);
        dc.Restore();
        // Ends the scope that changed no clip. If it dropped the outer clip instead, the blue
        // below would run past x 60 and show at (70, 35).
        dc.Restore();
        SRect(0, 25, 100, 50).Fill(&dc, kBlue);
        dc.Restore();
        SRect(0, 50, 100, 75).Fill(&dc, kRed);
    });
    EXPECT_EQ(At(20, 10), QColor(Qt::red));
    EXPECT_EQ(At(40, 10), QColor(Qt::white)) << "inside the inner clip only";
    EXPECT_EQ(At(40, 35), QColor(Qt::blue)) << "the outer clip again";
    EXPECT_EQ(At(70, 35), QColor(Qt::white));
    EXPECT_EQ(At(90, 60), QColor(Qt::red)) << "no clip at all";
}

TEST_F(QuartzDCTest, ClippingToNoOutlineLeavesNothingDrawable)
{
    Draw([](DC& dc) {
        SPolygon point;
        // A single point encloses no area. The clip must then become empty, not be ignored, so the
        // fill over the whole picture leaves no mark.
        point.Add(5, 5);
        dc.BeginPath();
        point.Clip(&dc);
        SRect(0, 0, 100, 100).Fill(&dc, kRed);
    });
    EXPECT_EQ(At(50, 50), QColor(Qt::white));
}

TEST_F(QuartzDCTest, DashesAreThreeOnThreeOffFromPhaseZero)
{
    Draw([](DC& dc) {
        // Without antialiasing a pixel is either inked or not, which gives the dashes sharp ends
        // to test.
        dc.Antialias(false);
        dc.Dash(3);
        // At y 10.5 the line runs through the middle of pixel row 10, the row that is sampled.
        SLine::Draw(&dc, SPoint(0, 10.5), SPoint(60, 10.5));
    });
    struct Case {
        int x;
        bool ink;
    };
    // Dashes cover x 0 to 3, 6 to 9 and 12 to 15. Columns 1, 7 and 13 fall within them, columns 4
    // and 10 in the gaps.
    const Case cases[] = {{1, true}, {4, false}, {7, true}, {10, false}, {13, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(At(c.x, 10).lightness() < 128, c.ink);
    }
}

TEST_F(QuartzDCTest, NegativePenSizeDrawsTheThinnestLine)
{
    Draw([](DC& dc) {
        dc.Antialias(false);
        kRed.Stroke(&dc);
        // A size below zero must still leave a line, one pixel thick: row 20 is red while rows 19
        // and 21 stay white.
        dc.PenSize(-2);
        dc.BeginPath();
        dc.MoveTo(SPoint(10, 20.5));
        dc.LineTo(SPoint(90, 20.5));
        dc.StrokePath();
        // A usable size after the negative one takes effect as usual: 6 points around y 60 cover
        // rows 57 to 62.
        dc.PenSize(6);
        dc.BeginPath();
        dc.MoveTo(SPoint(10, 60));
        dc.LineTo(SPoint(90, 60));
        dc.StrokePath();
    });
    EXPECT_EQ(At(50, 20), QColor(Qt::red));
    EXPECT_EQ(At(50, 19), QColor(Qt::white));
    EXPECT_EQ(At(50, 21), QColor(Qt::white));
    EXPECT_EQ(At(50, 57), QColor(Qt::red));
    EXPECT_EQ(At(50, 62), QColor(Qt::red));
}

TEST_F(QuartzDCTest, LinearBlendsExtendBeyondBothEnds)
{
    // The blend itself spans x 40 to 60, and the end colours carry on to either side. The middle
    // of pixel 50 lies at 50.5, a little past halfway, giving about 121 red and 134 blue, hence
    // the wide tolerance.
    Draw([](DC& dc) { dc.DrawLinearGradient(kRed, kBlue, SPoint(40, 0), SPoint(60, 0)); });
    EXPECT_EQ(At(2, 50), QColor(Qt::red));
    EXPECT_EQ(At(97, 50), QColor(Qt::blue));
    EXPECT_TRUE(Near(At(50, 50).red(), 128, 12));
    EXPECT_TRUE(Near(At(50, 50).blue(), 128, 12));
}

TEST_F(QuartzDCTest, RadialPatternIsCentredHalfwayToTheMiddleAndClippedToItsRectangle)
{
    Draw([](DC& dc) {
        // The middle of the rectangle is (40, 40), so halfway to it is (20, 20). The near corner
        // is about 28 pixels from that centre and the far one about 84, which is why (0, 0) must
        // come out between the two colours.
        SRect(0, 0, 80, 80).GradientFill(&dc, "radial", PColor::Black(), PColor(65535, 65535, 0));
    });
    EXPECT_LT(At(20, 20).lightness(), 10) << "the first colour at the centre (20, 20)";
    EXPECT_TRUE(Near(At(79, 79).red(), 255, 8)) << "the second colour at the far corner";
    EXPECT_GT(At(0, 0).red(), At(20, 20).red());
    EXPECT_LT(At(0, 0).red(), At(79, 79).red());
    EXPECT_EQ(At(90, 90), QColor(Qt::white)) << "nothing outside the rectangle";
}

TEST_F(QuartzDCTest, ShadowsDarkenUnderTheOffsetShapeAndBlurSpreadsThem)
{
    Draw([](DC& dc) {
        dc.Save();
        // Down and to the right: shadow offsets count y upward.
        dc.Shadow(10, -10, 0, PColor::Black(), 1);
        // The shape covers 10 to 40 both ways, so its shadow covers 20 to 50. Pixel (45, 45) lies
        // in the shadow alone, and (55, 45) in neither.
        SRect(10, 10, 40, 40).Fill(&dc, kRed);
        dc.Restore();
        // Under the shadow just restored away, this rectangle would darken the pixel at (80, 35).
        SRect(60, 0, 100, 30).Fill(&dc, kRed);
        dc.Save();
        dc.Shadow(0, 10, 0, PColor::Black(), 1);
        // Lifted by 10, the shadow covers rows 70 to 85 and shows above the shape from row 70 to
        // 80.
        SRect(10, 80, 40, 95).Fill(&dc, kRed);
        dc.Restore();
    });
    EXPECT_EQ(At(20, 20), QColor(Qt::red));
    // Black at 0.333 over white.
    EXPECT_TRUE(Near(At(45, 45).red(), 170)) << At(45, 45).red();
    EXPECT_EQ(At(55, 45), QColor(Qt::white));
    EXPECT_EQ(At(15, 5), QColor(Qt::white)) << "nothing above the first shape";
    EXPECT_EQ(At(80, 35), QColor(Qt::white)) << "the shadow ends with its scope";
    EXPECT_TRUE(Near(At(20, 75).red(), 170)) << "a positive dy lifts the shadow";
    EXPECT_EQ(At(20, 97), QColor(Qt::white));

    // Clears the hard shadows so that the blurred one below is measured against white.
    picture.fill(Qt::white);
    Draw([](DC& dc) {
        // Moved down by 20, the shadow's unblurred edge would lie at y 60. The blur thins it on
        // the inner side, at row 55, and carries some of it outside, to row 62.
        dc.Shadow(0, -20, 8, PColor::Black(), 1);
        SRect(30, 10, 70, 40).Fill(&dc, kBlue);
    });
    EXPECT_LT(At(50, 62).red(), 250) << "blurred beyond the hard edge at 60";
    EXPECT_GT(At(50, 55).red(), 170) << "lighter than an unblurred shadow near its edge";
    EXPECT_EQ(At(50, 95), QColor(Qt::white));
}

TEST_F(QuartzDCTest, UnreadableOrHugeShadowSettingsStillDrawTheShape)
{
    Draw([](DC& dc) {
        // Offsets that are not finite and an enormous blur must neither lose the shape nor keep
        // the drawing from finishing.
        dc.Shadow(std::nan(""), HUGE_VAL, 1e12, PColor::Black(), 1);
        SRect(10, 10, 40, 40).Fill(&dc, kRed);
        dc.BeginPath();
        // No pixel is checked for this path itself; it has to be survived and must leave the red
        // shape standing.
        dc.MoveTo(SPoint(std::nan(""), 5));
        dc.LineTo(SPoint(1e300, 5));
        dc.FillPath();
    });
    EXPECT_EQ(At(25, 25), QColor(Qt::red));
}

TEST_F(QuartzDCTest, ShapesOfOneSizeCastTheSameShadowWherever)
{
    Draw([](DC& dc) {
        dc.Shadow(3, -3, 4, PColor::Black(), 1);
        // Both shapes measure 20 by 20, the second moved by (50, 40), and the samples below are
        // moved by the same amount.
        SRect(10, 10, 30, 30).PaintRounded(&dc, 5);
        SRect(60, 50, 80, 70).PaintRounded(&dc, 5);
    });
    // Walks from just inside the right and lower edges, at 28, out to 39, so the edge and the
    // fading shadow are both compared, and for exact equality.
    for (int d = 0; d < 12; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(At(28 + d, 20), At(78 + d, 60));
        EXPECT_EQ(At(20, 28 + d), At(70, 68 + d));
    }
}

TEST_F(QuartzDCTest, ShapesDrawnAgainLookAsTheFirstOneWherever)
{
    // A shape is rasterized the first times it is drawn; later copies of the same
    // size and pixel phase come from what it covered, in their own colour,
    // opacity and clip.
    const auto note = [](DC& dc, double x, double y, PColor colour) {
        colour.Fill(&dc);
        // The callers pass whole numbers, so the fractions of a quarter and a half give each note
        // the same pixel phase, and the notes can share one rasterized shape.
        SRect(x + 0.25, y + 0.5, x + 20.25, y + 14.5).PaintRounded(&dc, 4);
        PColor::Black().Stroke(&dc);
        SRect(x + 0.25, y + 0.5, x + 20.25, y + 14.5).FrameRounded(&dc, 4);
    };
    Draw([&](DC& dc) {
        note(dc, 0, 0, kRed);
        note(dc, 30, 0, kBlue);
        note(dc, 60, 0, kRed);
        note(dc, 0, 30, kRed);
        note(dc, 30, 30, kBlue);
        dc.Save();
        dc.Opacity(0.5);
        note(dc, 0, 60, kRed);
        dc.Restore();
        dc.Save();
        // The clip lets through the left ten columns or so of a note about twenty wide. A copied
        // shape drawn past it would show at x 75.
        SRect(60, 30, 70, 50).Clip(&dc);
        note(dc, 60, 30, kRed);
        dc.Restore();
    });
    // Edges may round a level or so apart, as they do between any two positions.
    const auto same = [](QColor a, QColor b) {
        return Near(a.red(), b.red()) && Near(a.green(), b.green()) && Near(a.blue(), b.blue());
    };
    // The 23 by 17 pixels take in the whole note with its frame and some paper around it. Red is
    // compared with red and blue with blue, along the row and with the row below.
    for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < 23; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            // Stops at the first pixel that differs instead of reporting hundreds of them.
            ASSERT_TRUE(same(At(x, y), At(60 + x, y)));
            ASSERT_TRUE(same(At(x, y), At(x, 30 + y)));
            ASSERT_TRUE(same(At(30 + x, y), At(30 + x, 30 + y)));
        }
    }
    EXPECT_EQ(At(40, 37), QColor(Qt::blue)) << "a copy takes its own colour";
    EXPECT_EQ(At(10, 7), QColor(Qt::red));
    EXPECT_TRUE(Near(At(10, 67).green(), 128, 2)) << "and its own opacity";
    EXPECT_EQ(At(65, 37), QColor(Qt::red));
    EXPECT_EQ(At(75, 37), QColor(Qt::white)) << "and stays inside the clip";
}

TEST_F(QuartzDCTest, ACopyingBlendLeavesWhatLiesAroundARepeatedShape)
{
    Draw([](DC& dc) {
        SRect(0, 0, 100, 100).Fill(&dc, kBlue);
        // Copy replaces what lies below, even with transparency. Stamping a remembered shape as a
        // full rectangle would therefore wipe out the blue at its rounded corners.
        dc.BlendMode(CGBlendMode::Copy);
        kRed.Fill(&dc);
        // Four shapes of one size, 20 points apart, so that later ones can come from what the
        // first ones covered. The gaps of 5 between them leave blue to check on the left of each.
        for (int i = 0; i < 4; ++i)
            SRect(10 + 20 * i + 0.5, 10.5, 25 + 20 * i + 0.5, 30.5).PaintRounded(&dc, 5);
    });
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(At(17 + 20 * i, 20), QColor(Qt::red));
        EXPECT_EQ(At(10 + 20 * i, 10), QColor(Qt::blue)) << "the corner outside the rounding";
        EXPECT_EQ(At(9 + 20 * i, 20), QColor(Qt::blue)) << "beside the shape";
    }
}

TEST_F(QuartzDCTest, OpacityAndMultiplyBlendMixWithWhatLiesBelow)
{
    Draw([](DC& dc) {
        dc.Save();
        dc.Opacity(0.5);
        SRect(0, 0, 50, 50).Fill(&dc, PColor::Black());
        // Opacity has to end here: with the red at half strength, multiplying by cyan would not
        // give black.
        dc.Restore();
        SRect(50, 0, 100, 50).Fill(&dc, kRed);
        dc.BlendMode(CGBlendMode::Multiply);
        // The upper part of this rectangle covers red, down to y 50, and the rest covers white, so
        // one fill tests both products.
        SRect(50, 25, 100, 100).Fill(&dc, PColor(0, 65535, 65535));
    });
    EXPECT_TRUE(Near(At(25, 25).red(), 128, 2));
    EXPECT_EQ(At(75, 40), QColor(Qt::black)) << "red times cyan";
    EXPECT_EQ(At(75, 75), QColor(Qt::cyan)) << "cyan times white";
}

TEST_F(QuartzDCTest, LuminosityBlendKeepsTheHueBelow)
{
    Draw([](DC& dc) {
        SRect(0, 0, 100, 100).Fill(&dc, kRed);
        dc.BlendMode(CGBlendMode::Luminosity);
        // Red has a luminosity of 0.3 and the grey 0.5, so 0.2 is added to each channel: (1.2,
        // 0.2, 0.2). Pulling that back into range around 0.5 gives (1, 0.286, 0.286), which is
        // 255, 73, 73.
        SRect(0, 0, 50, 100).Fill(&dc, PColor(32768, 32768, 32768));
    });
    const QColor mixed = At(25, 50);
    EXPECT_TRUE(Near(mixed.red(), 255, 3)) << mixed.name().toStdString();
    EXPECT_TRUE(Near(mixed.green(), 73, 3)) << mixed.name().toStdString();
    EXPECT_EQ(mixed.green(), mixed.blue());
    EXPECT_EQ(At(75, 50), QColor(Qt::red));
}

TEST_F(QuartzDCTest, PathsKeepThePlaceTheyWereBuiltInAfterARestore)
{
    Draw([](DC& dc) {
        kBlue.Fill(&dc);
        // The corner's arc is centred at (35, 35) with a radius of 15. Pixel (21, 21) is about 19
        // away and stays white, while (50, 21) lies just under the straight upper edge.
        SRect(20, 20, 80, 80).PaintRounded(&dc, 15);
        // This circle has its centre at (7, 92) and a radius of 7; pixel (1, 86) is nearly 8 away.
        SRect(0, 85, 14, 99).PaintOval(&dc);
    });
    EXPECT_EQ(At(50, 50), QColor(Qt::blue));
    EXPECT_EQ(At(50, 21), QColor(Qt::blue));
    EXPECT_EQ(At(21, 21), QColor(Qt::white)) << "the rounded corner";
    EXPECT_EQ(At(7, 92), QColor(Qt::blue));
    EXPECT_EQ(At(1, 86), QColor(Qt::white));
}

TEST_F(QuartzDCTest, TextAlignmentPlacesInkInTheExpectedThird)
{
    // At 300 columns each third is 100 wide, so dividing an ink column by 100 gives its third. The
    // new pixels are undefined until the loop fills them.
    picture = QImage(300, 40, QImage::Format_ARGB32_Premultiplied);
    struct Case {
        TextLayout::Alignment alignment;
        int firstThird; // 0, 1 or 2
    };
    const Case cases[] = {{TextLayout::Alignment::Left, 0}, {TextLayout::Alignment::Center, 1},
        {TextLayout::Alignment::Right, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        picture.fill(Qt::white);
        double height = 0;
        Draw([&](DC& dc) {
            dc.SetFont("", 16);
            TextLayout layout;
            layout.alignment = c.alignment;
            height = dc.DrawText("MMMM", SRect(0, 0, 300, 40), layout);
        });
        EXPECT_GT(height, 10);
        const auto [first, last] = InkColumns(0, 40);
        // Needed before the division: -1 / 100 is 0 in C++, so an empty picture would pass as text
        // on the left.
        ASSERT_GE(first, 0) << "no ink";
        EXPECT_EQ(first / 100, c.firstThird);
        EXPECT_EQ(last / 100, c.firstThird);
    }
}

TEST_F(QuartzDCTest, TextInAFlippedTextBoxStandsUprightWhereItWouldStandUnflipped)
{
    const auto drawTitle = [](DC& dc) {
        dc.SetFont("", 20);
        dc.DrawText("Hg", SRect(10, 10, 90, 50), TextLayout());
    };
    Draw(drawTitle);
    // QImage shares its pixels until one side writes. The fill below detaches the picture, and
    // this copy keeps the unflipped text.
    const QImage plain = picture;
    picture.fill(Qt::white);
    Draw([&](DC& dc) {
        // y grows upward from the line y = 60: the box (10, 10)-(90, 50) becomes (10, 10)-(90, 50) again.
        dc.SetYOffset(60);
        dc.ForTextBox();
        drawTitle(dc);
    });
    // Compares every pixel, so text that is mirrored, upside down or shifted fails alike.
    EXPECT_EQ(picture, plain);
}

TEST_F(QuartzDCTest, JustifiedLinesReachBothEdgesAndWrappedTextStaysInItsWidth)
{
    picture = QImage(200, 100, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    double height = 0;
    Draw([&](DC& dc) {
        dc.SetFont("", 12);
        TextLayout layout;
        layout.alignment = TextLayout::Alignment::Justified;
        // Words of very different widths leave uneven gaps at the line ends, which justification
        // has to spread out.
        height = dc.DrawText(
            "iii wwwwwwwwww iii mmmmmmmmmmm iii wwww mmmm iii wwww", SRect(20, 0, 180, 100), layout);
    });
    // Twelve rows at font size 12 keep the search to the first line. The last line of a justified
    // text need not reach the right edge.
    const auto [first, last] = InkColumns(0, 12);
    EXPECT_LE(first, 22);
    EXPECT_GE(last, 172) << "the first line is spread to the right edge";
    const auto [anyFirst, anyLast] = InkColumns(0, 100);
    // Across all lines, one pixel of overhang is allowed on either side of the box from 20 to 180.
    EXPECT_GE(anyFirst, 19);
    EXPECT_LT(anyLast, 181);
    EXPECT_GT(height, 30) << "wrapped onto several lines";
}

TEST_F(QuartzDCTest, TruncatedTextStaysInsideItsBox)
{
    Draw([](DC& dc) {
        dc.SetFont("", 14);
        TextLayout layout;
        layout.truncation = TextLayout::Truncation::Tail;
        // Searching all the rows afterwards also catches text that wrapped or spilled below the
        // box.
        dc.DrawText("A long line of words that cannot fit in this box", SRect(10, 10, 60, 40), layout);
    });
    const auto [first, last] = InkColumns(0, 100);
    ASSERT_GE(first, 10);
    EXPECT_LT(last, 60);
}

TEST_F(QuartzDCTest, UnusableFontSizesDrawAtTheDefaultSizeOrWithinTheBox)
{
    const SRect box(10, 10, 90, 50);
    // Repaints the shared picture on each call, and returns the height drawn in the box together
    // with the size measured without a width.
    const auto drawAt = [&](double size) {
        picture.fill(Qt::white);
        double height = 0;
        SPoint measured;
        Draw([&](DC& dc) {
            dc.SetFont("", size);
            height = dc.DrawText("Hg", box, TextLayout());
            measured = dc.MeasureText("Hg", 0);
        });
        return std::make_pair(height, measured);
    };
    const auto usual = drawAt(12);
    // Has to be kept before the loop, since the next drawAt wipes the picture.
    const QImage atTwelve = picture;
    struct Case {
        double size;
        bool asTwelve; // else far larger, yet only within the box
    };
    // Sizes that are not a number, zero or negative must match the drawing at 12 pixel for pixel.
    // Huge and infinite sizes are held to something large but finite.
    const Case cases[] = {{std::nan(""), true}, {0, true}, {-12, true}, {1e30, false}, {HUGE_VAL, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const auto [height, measured] = drawAt(c.size);
        if (c.asTwelve) {
            EXPECT_EQ(picture, atTwelve);
            EXPECT_EQ(measured.x, usual.second.x);
            continue;
        }
        EXPECT_TRUE(std::isfinite(measured.x) && std::isfinite(measured.y));
        // More than twenty times the height at size 12 shows that a huge size is not replaced by
        // the default.
        EXPECT_GT(measured.y, 20 * usual.second.y);
        EXPECT_LE(height, box.Height());
        const auto [first, last] = InkColumns(0, 100);
        // Letters this large may leave no ink at all in the box, so its edges are checked only
        // when there is some.
        if (first >= 0) {
            EXPECT_GE(first, 10);
            EXPECT_LT(last, 90);
        }
    }
}

TEST_F(QuartzDCTest, StruckTextHasInkAcrossTheMiddleOfItsLine)
{
    picture = QImage(200, 40, QImage::Format_ARGB32_Premultiplied);
    // The longest run of inked pixels along any row, and the row it lies in.
    const auto longestRun = [&] {
        // Holds the length first and the row second. A later row has to beat the length, so of
        // equal runs the topmost is kept.
        std::pair<int, int> longest{0, -1};
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0, run = 0; x < picture.width(); ++x) {
                run = At(x, y).lightness() < 128 ? run + 1 : 0;
                if (run > longest.first)
                    longest = {run, y};
            }
        return longest;
    };
    const SRect box(10, 5, 190, 40);
    std::pair<int, int> runs[2];
    double height = 0;
    for (bool struck : {false, true}) {
        picture.fill(Qt::white);
        Draw([&](DC& dc) {
            dc.SetFont("", 20);
            TextLayout layout;
            layout.strikethrough = struck;
            // Thin letters with spaces between them form no long run of their own, so a long one
            // can only be the bar.
            height = dc.DrawText("i i i i", box, layout);
        });
        // The flag serves as the index: 0 for plain text, 1 for struck.
        runs[struck] = longestRun();
    }
    EXPECT_LT(runs[false].first, 8) << "letters and the gaps between them";
    EXPECT_GT(runs[true].first, 30) << "one bar through letters and gaps";
    // The bar must lie in the middle half of the line, which tells it from an underline.
    EXPECT_GT(runs[true].second, box.Top() + height / 4);
    EXPECT_LT(runs[true].second, box.Top() + height * 3 / 4);
}

TEST_F(QuartzDCTest, LineSpacingAddsItsPointsBetweenLinesOnly)
{
    picture = QImage(100, 200, QImage::Format_ARGB32_Premultiplied);
    const SRect box(10, 10, 90, 190);
    const auto draw = [&](std::string_view text, double spacing) {
        picture.fill(Qt::white);
        double height = 0;
        Draw([&](DC& dc) {
            dc.SetFont("", 14);
            TextLayout layout;
            layout.lineSpacing = spacing;
            height = dc.DrawText(text, box, layout);
        });
        return height;
    };
    const auto lastInkedRow = [&] {
        // Searches from the bottom up and gives -1 when nothing is inked.
        for (int y = picture.height() - 1; y >= 0; --y)
            for (int x = 0; x < picture.width(); ++x)
                if (At(x, y).lightness() < 128)
                    return y;
        return -1;
    };
    // Even with a spacing of 10, one line must be as tall as without, because there is no next
    // line to hold off.
    const double oneLine = draw("H", 10);
    EXPECT_EQ(oneLine, draw("H", 0)) << "no spacing below a single line";
    const double twoLines = draw("H\nH", 0);
    // Read now, because the next draw wipes the picture.
    const int unspacedInk = lastInkedRow();
    EXPECT_NEAR(twoLines, 2 * oneLine, 0.01);
    EXPECT_NEAR(draw("H\nH", 10), twoLines + 10, 0.01);
    // Looks at the picture left by the draw just above: the second line itself has moved down by
    // 10, not just the reported height.
    EXPECT_NEAR(lastInkedRow(), unspacedInk + 10, 1);
    struct Case {
        double spacing;
        double height;
    };
    const Case cases[] = {{-5, twoLines}, {std::nan(""), twoLines}, {HUGE_VAL, twoLines}, {1e30, oneLine}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        // Unusable spacings add none; one too large to reach the next line leaves it out.
        EXPECT_NEAR(draw("H\nH", c.spacing), c.height, 0.01);
    }
}

TEST_F(QuartzDCTest, ClipBoundsAnswerWhatTheClipLetsThroughInUserSpace)
{
    Draw([](DC& dc) {
        EXPECT_EQ(dc.ClipBounds(), SRect(0, 0, 100, 100));
        dc.Translate(SPoint(10, 20));
        // The origin now sits at (10, 20) of the picture, so the same hundred pixels run from -10
        // to 90 across and from -20 to 80 down.
        EXPECT_EQ(dc.ClipBounds(), SRect(-10, -20, 90, 80));
        dc.Save();
        dc.ClipToRect(SRect(0, 0, 30, 40));
        dc.Scale(2, 2);
        // The clip of 30 by 40 measures 15 by 20 once a unit spans two pixels.
        EXPECT_EQ(dc.ClipBounds(), SRect(0, 0, 15, 20));
        dc.Restore();
        // Restoring drops the clip and the scale but keeps the translation, which was made before
        // the Save.
        EXPECT_EQ(dc.ClipBounds(), SRect(-10, -20, 90, 80));
    });
}

TEST_F(QuartzDCTest, LinesFillOfAnyHeightPaintsTheStripesInViewAndNoneWhenUnreadable)
{
    struct Case {
        const char* what;
        SRect rect;
        bool painted;
    };
    // Heights of 1e12 are finite, so the visible stripes must appear, and without stepping through
    // all the others. Without a finite height nothing is painted.
    const Case cases[] = {{"a tall note", SRect(0, 0, 100, 1e12), true},
        {"a note far above", SRect(0, -1e12, 100, 100), true},
        {"no height", SRect(0, 0, 100, std::nan("")), false}, {"endless", SRect(0, 0, 100, HUGE_VAL), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        picture.fill(Qt::white);
        Draw([&](DC& dc) { c.rect.GradientFill(&dc, "lines", kRed, kBlue); });
        for (int y : {0, 50, 99}) {
            SCOPED_TRACE(y);
            // Each pixel row holds half of two stripes, one over the other.
            const QColor pixel = At(50, y);
            // Neither red nor blue holds any green and white is full of it, so low green means
            // that the row was painted.
            EXPECT_EQ(pixel.green() < 128, c.painted) << pixel.name().toStdString();
            if (c.painted) {
                EXPECT_GT(pixel.red(), 64);
                EXPECT_GT(pixel.blue(), 64);
            }
        }
    }
}

TEST_F(QuartzDCTest, RestoreWithoutSaveLogsOnceAndResetsTheCounter)
{
    LogCapture log;
    // The counter is static and shared by all contexts, so anything left by another test is
    // cleared first.
    DC::sSave = 0;
    Draw([](DC& dc) {
        dc.Save();
        dc.Restore();
        // Has no Save to match. It must log one line and leave the counter at 0 rather than -1, so
        // that the pair that follows balances without a second line.
        dc.Restore();
        EXPECT_EQ(DC::sSave, 0);
        dc.Save();
        dc.Restore();
    });
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"DC: Restore without matching Save"}));
    EXPECT_EQ(DC::sSave, 0);
}

TEST_F(QuartzDCTest, AContextWithoutSurfaceDrawsNothingAndSaysWhy)
{
    LogCapture log;
    {
        // The cast picks the overload for pictures; a bare nullptr would fit the one for widgets
        // as well.
        StDC dc(QuartzDC::For(static_cast<QImage*>(nullptr)));
        // From here on the calls have nowhere to draw. They must return quietly with a zero
        // height, no image and empty bounds, and add nothing to the line logged when the context
        // was made.
        dc->Shadow(1, -1, 2, PColor::Black(), 1);
        dc->Translate(SPoint(5, 5));
        SRect(0, 0, 10, 10).PaintRounded(dc.Get(), 3);
        dc->DrawLinearGradient(kRed, kBlue, SPoint(0, 0), SPoint(1, 1));
        EXPECT_EQ(dc->DrawText("text", SRect(0, 0, 50, 50), TextLayout()), 0);
        EXPECT_EQ(dc->CreateImage(), nullptr);
        EXPECT_TRUE(dc->ClipBounds().IsEmpty());
        dc->Save();
        dc->Restore();
    }
    // With no widget at all the message ends in NO; the next test sees it end in yes for a widget
    // that exists but is not being painted.
    StDC view(QuartzDC::For(static_cast<QWidget*>(nullptr)));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"DC: no CGContextRef", "DC: no CGContextRef NO"}));
}

TEST_F(QuartzDCTest, AWidgetPaintsThroughItsContextOnlyWhileItIsBeingPainted)
{
    RedWidget widget;
    widget.resize(20, 20);
    // Grabbing renders the widget into a pixmap by running its paintEvent, so it need not be shown
    // on a screen.
    EXPECT_EQ(widget.grab().toImage().pixelColor(10, 10), QColor(Qt::red));

    LogCapture log;
    // No paintEvent is running now, so the context has no surface and the fill that follows is
    // dropped without a line of its own.
    StDC outside(QuartzDC::For(&widget));
    SRect(0, 0, 5, 5).Fill(outside.Get(), kBlue);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"DC: no CGContextRef yes"}));
}

TEST_F(QuartzDCTest, ImagesDrawScaledAndSnapshotsCopyTheBitmap)
{
    QImage tile(2, 2, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::blue);
    const QtImage blueTile(tile);
    std::unique_ptr<SImage> snapshot;
    Draw([&](DC& dc) {
        // The two by two tile is stretched over 40 by 20 pixels; at its own size it would not
        // reach (40, 20).
        dc.DrawImage(blueTile, SRect(10, 10, 50, 30));
        // Taken while the context still exists, after the tile was drawn, and read once the
        // context is gone, so it has to hold pixels of its own.
        snapshot = dc.CreateImage();
    });
    EXPECT_EQ(At(40, 20), QColor(Qt::blue));
    EXPECT_EQ(At(40, 40), QColor(Qt::white));
    // CreateImage returns the general image type, and the pixels can be reached only through
    // QtImage.
    auto* copy = dynamic_cast<QtImage*>(snapshot.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Image().pixelColor(40, 20), QColor(Qt::blue));
}

TEST_F(QuartzDCTest, TheCurrentPathAnswersInTheCurrentUserSpace)
{
    Draw([](DC& dc) {
        dc.Translate(SPoint(10, 20));
        dc.BeginPath();
        dc.MoveTo(SPoint(1, 2));
        // The point stays where it was put, at (11, 22) on the picture. Taking off the translation
        // leaves (1, 2), and halving for the scale gives (0.5, 1).
        dc.Scale(2, 2);
        // Guards the access to the first element below; on failure it leaves the lambda, not the
        // whole test.
        ASSERT_FALSE(dc.CurrentPath().IsEmpty());
        const SPoint p = dc.CurrentPath().Elements()[0].points[0];
        EXPECT_DOUBLE_EQ(p.x, 0.5);
        EXPECT_DOUBLE_EQ(p.y, 1);
    });
}

} // namespace
