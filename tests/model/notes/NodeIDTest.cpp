#include "model/notes/NodeID.h"

#include "foundation/time/STime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace {

// Fixes the clock far below the counter, so fresh numbers come straight from the counter.
class NodeIDCounter : public ::testing::Test {
protected:
    void SetUp() override
    {
        STime::SetClock([] { return 1000.25; });
    }
    void TearDown() override { STime::SetClock({}); }

    static uint32_t Fresh() { return NodeID(nullptr).GetID(); }
};

TEST_F(NodeIDCounter, FreshNumbersAreConsecutiveAndMadeBySystem)
{
    const NodeID first(nullptr);
    const NodeID second(nullptr);
    EXPECT_EQ(second.GetID(), first.GetID() + 1);
    EXPECT_GT(first.GetID(), 1000u);
    EXPECT_EQ(first.GetCreator(), "system");
}

TEST_F(NodeIDCounter, ExplicitNumbersMoveTheCounterPastThem)
{
    struct Case {
        const char* what;
        // The explicit number, given the number the counter would hand out next.
        std::function<uint32_t(uint32_t next)> explicitNumber;
        // The next fresh number, given the counter's next number before.
        std::function<uint32_t(uint32_t next)> expected;
    };
    const Case cases[] = {
        {"below the counter", [](uint32_t next) { return next - 10; }, [](uint32_t next) { return next; }},
        {"on the counter", [](uint32_t next) { return next; }, [](uint32_t next) { return next + 1; }},
        {"above the counter", [](uint32_t next) { return next + 500; },
            [](uint32_t next) { return next + 501; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint32_t next = Fresh() + 1;
        const NodeID read(c.explicitNumber(next), "reader");
        EXPECT_EQ(read.GetID(), c.explicitNumber(next));
        EXPECT_EQ(read.GetCreator(), "reader");
        EXPECT_EQ(Fresh(), c.expected(next));
    }
}

TEST_F(NodeIDCounter, CounterNearItsLimitStartsAgain)
{
    NodeID(NodeID::kCounterLimit + 4, "reader");
    // Above the limit: set back to 0, then past the explicit number.
    NodeID(7, "reader");
    // 8 is not above the clock, so the next number is the current second plus one.
    EXPECT_EQ(Fresh(), 1001u);
    EXPECT_EQ(Fresh(), 1002u);
}

TEST_F(NodeIDCounter, ClockPassingTheCounterJumpsAhead)
{
    const uint32_t before = Fresh();
    STime::SetClock([before] { return before + 3600.9; });
    EXPECT_EQ(Fresh(), before + 3601u);
}

TEST(NodeID, EqualityAndOrder)
{
    struct Case {
        uint32_t number;
        const char* creator;
        int compare;
    };
    // Each against 100 by "bob".
    const Case cases[] = {
        {100, "bob", 0},
        {99, "zed", -1},
        {101, "adam", 1},
        {100, "bobby", 1},
        {100, "bo", -1},
        {100, "Bob", -1},
    };
    const NodeID bob(100, "bob");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + c.creator);
        const NodeID other(c.number, c.creator);
        EXPECT_EQ(other.Compare(bob), c.compare);
        EXPECT_EQ(bob.Compare(other), -c.compare);
        EXPECT_EQ(other < bob, c.compare < 0);
        EXPECT_EQ(other.Equal(bob), c.compare == 0);
        EXPECT_EQ(other.Equal(100, "bob"), c.compare == 0);
    }
}

} // namespace
