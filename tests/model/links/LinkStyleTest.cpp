/*
 * Pins down how LinkStyle stores a link's look as one integer of flag bits. The constructor turns
 * the old codes 1 to 4 into bits and keeps the other tested values as they are, and the queries,
 * comparisons and setters then work on the stored bits.
 */
#include "model/links/LinkStyle.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(LinkStyleTest, OldCodesBecomeBitsAndOtherValuesStay)
{
    struct Case {
        uint32_t made;
        uint32_t stored;
        bool linear, curved, bold;
    };
    // Code 3 becomes linear plus bold, 0x40 + 0x80 = 0xC0, and 4 becomes curved plus bold, 0x20 +
    // 0x80 = 0xA0.
    const Case cases[] = {
        {0, 0, false, false, false},
        {1, 0x40, true, false, false},
        {2, 0x20, false, true, false},
        {3, 0xC0, true, false, true},
        {4, 0xA0, false, true, true},
        {5, 5, false, false, false},
        {6, 6, false, false, false},
        {7, 7, false, false, false},
        {0x240, 0x240, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.made);
        const LinkStyle style(c.made);
        const LinkStyle copy(style);
        EXPECT_EQ(style.AsInt(), c.stored);
        EXPECT_EQ(copy.AsInt(), c.stored);
        EXPECT_EQ(style.IsLinear(), c.linear);
        EXPECT_EQ(style.IsCurved(), c.curved);
        EXPECT_EQ(style.IsBold(), c.bold);
        EXPECT_EQ(style.IsNormal(), c.stored == 0);
    }
    // Values 5 to 7 are no bits at all.
    const LinkStyle seven(7);
    EXPECT_FALSE(seven.IsDotted() || seven.IsDashed() || seven.IsBroad() || seven.IsHidden());
}

TEST(LinkStyleTest, ComparingWithAnIntegerUsesTheStoredBits)
{
    // The left side was translated to 0x40 at construction, while the plain integer 1 is compared
    // untranslated.
    EXPECT_FALSE(LinkStyle(1) == 1u);
    EXPECT_TRUE(LinkStyle(1) == 0x40u);
    EXPECT_TRUE(LinkStyle(1) == LinkStyle(0x40));
    EXPECT_FALSE(LinkStyle(0x80) == LinkStyle(0x88));
}

TEST(LinkStyleTest, EachSetterChangesItsOwnBitOnly)
{
    struct Case {
        const char* what;
        void (LinkStyle::*set)(bool);
        bool (LinkStyle::*test)() const;
        uint32_t bit;
    };
    const Case cases[] = {
        {"bold", &LinkStyle::SetBold, &LinkStyle::IsBold, 0x80},
        {"dotted", &LinkStyle::SetDotted, &LinkStyle::IsDotted, 0x08},
        {"linear", &LinkStyle::SetLinear, &LinkStyle::IsLinear, 0x40},
        {"dashed", &LinkStyle::SetDashed, &LinkStyle::IsDashed, 0x10},
        {"broad", &LinkStyle::SetBroad, &LinkStyle::IsBroad, 0x100},
        {"hidden", &LinkStyle::SetHidden, &LinkStyle::IsHidden, 0x200},
    };
    // Bits 3 to 9 all set, including the curved bit 0x20, which has no setter in the table.
    const uint32_t others = 0x3F8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinkStyle style(others & ~c.bit);
        (style.*c.set)(true);
        EXPECT_EQ(style.AsInt(), others);
        EXPECT_TRUE((style.*c.test)());
        (style.*c.set)(true);
        // Setting a bit that is already set must change nothing; a setter that toggled it would
        // fail here.
        EXPECT_EQ(style.AsInt(), others);
        (style.*c.set)(false);
        EXPECT_EQ(style.AsInt(), others & ~c.bit);
        EXPECT_FALSE((style.*c.test)());
        (style.*c.set)(false);
        EXPECT_EQ(style.AsInt(), others & ~c.bit);
    }
    LinkStyle boldLinear(3);
    boldLinear.SetBold(false);
    EXPECT_EQ(boldLinear.AsInt(), 0x40u);
}

} // namespace
