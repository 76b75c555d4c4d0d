/*
 * Checks how an action's result converts between number, text and truth value. The number
 * conversions run under a German locale, where the decimal sign is a comma, to show that reading
 * and writing keep to the point.
 */
#include "language/core/ActionResult.h"

#include "tests/support/GermanLocale.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ActionResult, NumbersWriteWithSixteenDigits)
{
    struct Case {
        double number;
        const char* text;
    };
    const Case cases[] = {
        {2.5, "2.5"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1e20, "1e+20"},
        {0.00001, "1e-05"},
        {-3.0, "-3"},
    };
    VYL_IN_GERMAN_LOCALE(german);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ActionResult(c.number).AsString(), c.text);
    }
    EXPECT_EQ(ActionResult().AsString(), "");
}

TEST(ActionResult, TextsReadAsNumbers)
{
    struct Case {
        const char* text;
        double number;
    };
    // Reading takes the longest numeric start and ignores the rest: "12abc" gives 12, and "1,5"
    // stops at the comma and gives 1. A leading # switches to hexadecimal, so "#10" is 16.
    const Case cases[] = {
        {"", 0},
        {"true", 1},
        {"#ff", 255},
        {"#10", 16},
        {"#", 0},
        {"12abc", 12},
        {"  2.5", 2.5},
        {"+5", 5},
        {".5", 0.5},
        {"1e3", 1000},
        {"1,5", 1},
        {"abc", 0},
        {"-7", -7},
    };
    VYL_IN_GERMAN_LOCALE(german);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ActionResult(std::string(c.text)).AsDouble(), c.number);
    }
}

TEST(ActionResult, Truth)
{
    struct Case {
        const char* text;
        bool truth;
    };
    // Truth is decided on the text, not on its numeric value: "0" is false but "0.0" is true. Case
    // matters, and spaces around "false" are ignored, though a lone space is true.
    const Case cases[] = {
        {"", false},
        {"0", false},
        {"false", false},
        {" false ", false},
        {"never", false},
        {"true", true},
        {"0.0", true},
        {"no", true},
        {"False", true},
        {" ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ActionResult(std::string(c.text)).IsTrue(), c.truth);
        EXPECT_EQ(ActionResult(std::string(c.text)).IsFalse(), !c.truth);
    }
    EXPECT_FALSE(ActionResult().IsTrue());
    EXPECT_FALSE(ActionResult(0.0).IsTrue());
    EXPECT_TRUE(ActionResult(-1.0).IsTrue());
    // NaN is not equal to zero, so it counts as true.
    EXPECT_TRUE(ActionResult(std::numeric_limits<double>::quiet_NaN()).IsTrue());
}

} // namespace
