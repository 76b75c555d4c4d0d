/*
 * Checks a span made of a start, a length and a flag. The end is start plus length and counts as
 * part of the span for overlap and position tests, so spans that merely touch can merge.
 */
#include "graphics/TextSpan.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(TextSpanTest, OverlapIncludesBothEnds)
{
    struct Case {
        TextSpan a, b;
        bool overlaps;
    };
    // A span at 0 of length 5 ends at 5, so it meets one starting at 5 but not one starting at 6.
    // Empty spans follow the same rule.
    const Case cases[] = {
        {{0, 5, false}, {5, 5, false}, true},
        {{0, 5, false}, {6, 4, false}, false},
        {{4, 0, false}, {4, 2, false}, true},
        {{4, 0, false}, {2, 2, false}, true},
        {{4, 0, false}, {5, 1, false}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].a.Overlaps(cases[i].b), cases[i].overlaps);
        EXPECT_EQ(cases[i].b.Overlaps(cases[i].a), cases[i].overlaps);
    }
}

TEST(TextSpanTest, AddMergesOverlappingSpans)
{
    TextSpan span(0, 5, false);
    // The result runs from 0 to 10 and takes the added span's true flag; a failed Add leaves all
    // three values alone.
    EXPECT_TRUE(span.Add(TextSpan(5, 5, true)));
    EXPECT_EQ(span.Start(), 0);
    EXPECT_EQ(span.Length(), 10u);
    EXPECT_TRUE(span.GetFlag());

    TextSpan apart(0, 5, false);
    EXPECT_FALSE(apart.Add(TextSpan(6, 4, true)));
    EXPECT_EQ(apart.Start(), 0);
    EXPECT_EQ(apart.Length(), 5u);
    EXPECT_FALSE(apart.GetFlag());

    TextSpan inner(3, 2, false);
    EXPECT_TRUE(inner.Add(TextSpan(1, 10, false)));
    EXPECT_EQ(inner.Start(), 1);
    EXPECT_EQ(inner.End(), 11);
}

TEST(TextSpanTest, PositionsAndEnds)
{
    TextSpan span(2, 3, false);
    EXPECT_EQ(span.End(), 5);
    EXPECT_TRUE(span.IsInSpan(5));
    EXPECT_FALSE(span.IsInSpan(6));
    EXPECT_FALSE(span.IsInSpan(1));
    EXPECT_TRUE(span.IsInSpan(2));
    EXPECT_TRUE(span.IsBeforeSpan(1));
    EXPECT_TRUE(span.IsAfterSpan(6));

    // Moving the start keeps the length: 8 + 3 = 11.
    span.SetStart(8);
    EXPECT_EQ(span.Start(), 8);
    EXPECT_EQ(span.End(), 11);
    span.SetEnd(8);
    EXPECT_TRUE(span.IsEmpty());
    // An end before the start empties the span but keeps start 8, so the later end of 12 gives
    // length 4.
    span.SetEnd(3);
    EXPECT_TRUE(span.empty());
    span.SetEnd(12);
    EXPECT_EQ(span.Length(), 4u);

    // No span the system makes reaches this far, but the end stays defined.
    const TextSpan huge(std::numeric_limits<int32_t>::max(), 1, false);
    // The sum wraps round to the minimum; plain signed addition would be undefined here.
    EXPECT_EQ(huge.End(), std::numeric_limits<int32_t>::min());
    TextSpan none(-1, 0, false);
    EXPECT_EQ(none.End(), -1);
    none.Set(3, 4, true);
    EXPECT_EQ(none.End(), 7);
    EXPECT_TRUE(none.GetFlag());
}

} // namespace
