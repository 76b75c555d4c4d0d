/*
 * Checks how a vector is written to and read from text, and its arithmetic. The text tests run
 * under a German locale, whose decimal comma must affect neither direction. Comparisons are exact,
 * so the chosen inputs have to survive the conversion unchanged.
 */
#include "graphics/SVec.h"

#include "tests/support/GermanLocale.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

void ExpectVec(const SVec& v, double x, double y, double z)
{
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
}

TEST(SVecTest, TextFormsIgnoreTheUserLocale)
{
    VYL_IN_GERMAN_LOCALE(german);
    EXPECT_EQ(SVec(1, 2.5, -3).AsString(), "1 2.5 -3");
    // Six significant digits are kept, so long numbers lose precision; the values read back below
    // are short enough to return exactly.
    EXPECT_EQ(SVec(1234567, 0, 0.25).AsString(), "1.23457e+06 0 0.25");
    EXPECT_EQ(SVec().AsString(), "0 0 0");
    ExpectVec(SVec(SVec(0.125, -7.5, 1e-7).AsString()), 0.125, -7.5, 1e-7);

    struct Case {
        const char* text;
        double x, y, z;
    };
    // Reading stops at the first part that fails, and the coordinates after it stay 0.
    const Case cases[] = {
        {"0 0 0", 0, 0, 0},
        {"10 20 30 extra", 10, 20, 30},
        {"  -1.5e2\t+2\n3.", -150, 2, 3},
        {"1,2,3", 1, 0, 0}, // the comma stops the reading
        {"1,5 2 3", 1, 0, 0},
        {"abc 2 3", 0, 0, 0},
        {"4 5", 4, 5, 0},
        {"", 0, 0, 0},
        // A standard stream holds a number too large at the largest value and reads no further.
        {"1e999 2 3", std::numeric_limits<double>::max(), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectVec(SVec(c.text), c.x, c.y, c.z);
    }
}

TEST(SVecTest, DegreesAreWholeNumbers)
{
    VYL_IN_GERMAN_LOCALE(german);
    EXPECT_EQ(SVec(M_PI / 2, 0, -M_PI / 4).AsDegreeString(), "90 0 -45");
    // 0.5 radians is about 28.65 degrees, which rounds to 29.
    EXPECT_EQ(SVec(0.5, 0, 0).AsDegreeString(), "29 0 0");
    EXPECT_EQ(SVec(100, 0, 0).AsDegreeString(), "5730 0 0");
    // Beyond single precision: held at its largest value.
    EXPECT_EQ(SVec("1e300 0 -1e300").AsDegreeString(), "3.40282e+38 0 -3.40282e+38");
}

TEST(SVecTest, Arithmetic)
{
    ExpectVec(SVec(1, 2, 3) + SVec(10, 20, 30), 11, 22, 33);
    ExpectVec(SVec(1, 2, 3) * 2, 2, 4, 6);
    ExpectVec(SVec(1, 2, 3) / 2, 0.5, 1, 1.5);
    EXPECT_DOUBLE_EQ(SVec(2, 3, 6).Distance(), 7);
    // Halves round away from zero in x and z, while y stays as it is.
    ExpectVec(SVec(2.5, 7.25, -2.5).round(), 3, 7.25, -3);
    EXPECT_FALSE(SVec(0.1 + 0.2, 0, 0) == SVec(0.3, 0, 0));
    EXPECT_TRUE(SVec(0.5, 1, 2) == SVec(0.5, 1, 2));
    EXPECT_FALSE(SVec(NAN, 0, 0) == SVec(NAN, 0, 0));
}

} // namespace
