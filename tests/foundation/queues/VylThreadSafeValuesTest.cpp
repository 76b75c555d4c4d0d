/*
 * Checks the start values of the two thread-safe holders, zero and false, and that Copy() takes
 * the current value into a separate object, so that later changes on either side do not reach the
 * other.
 */
#include "foundation/queues/VylThreadSafeBoolean.h"
#include "foundation/queues/VylThreadSafeCount.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(VylThreadSafeCount, CopyIsAnIndependentCounter)
{
    VylThreadSafeCount count;
    EXPECT_EQ(count.Count(), 0);
    count.SetCount(5);
    const auto copy = count.Copy();
    EXPECT_EQ(copy->Count(), 5);
    // The smallest 64-bit value would not survive storage in a narrower type.
    copy->SetCount(std::numeric_limits<int64_t>::min());
    count.SetCount(6);
    EXPECT_EQ(copy->Count(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(count.Count(), 6);
}

TEST(VylThreadSafeBoolean, CopyIsAnIndependentFlag)
{
    VylThreadSafeBoolean flag;
    EXPECT_FALSE(flag.Value());
    flag.SetValue(true);
    const auto copy = flag.Copy();
    EXPECT_TRUE(copy->Value());
    copy->SetValue(false);
    EXPECT_TRUE(flag.Value());
    EXPECT_FALSE(copy->Value());
}

} // namespace
