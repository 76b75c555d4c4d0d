#include "graphics/ui/QtColor.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

// Channels that are no multiples of 257 would lose their low bytes through an
// 8-bit colour; both directions keep all sixteen bits.
TEST(QtColorTest, ColoursCrossBothWaysUnchanged)
{
    const PColor colour(12345, 54321, 257, 0.5);
    const QColor qt = QtColor::ToQColor(colour);
    EXPECT_EQ(qt.rgba64(), QRgba64::fromRgba64(12345, 54321, 257, 32768));
    const PColor back = QtColor::FromQColor(qt);
    EXPECT_EQ(back.color.red, 12345u);
    EXPECT_EQ(back.color.green, 54321u);
    EXPECT_EQ(back.color.blue, 257u);
    EXPECT_NEAR(back.alpha, 0.5, 1.0 / 65535);
}

TEST(QtColorTest, OpacityOutsideItsRangeIsHeldToIt)
{
    struct Case {
        double alpha;
        int expected;
    };
    const Case cases[] = {
        {-0.5, 0},
        {0.0, 0},
        {1.0, 65535},
        {7.0, 65535},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        EXPECT_EQ(QtColor::ToQColor(PColor(65535, 0, 0, c.alpha)).rgba64().alpha(), c.expected);
    }
}

} // namespace
