/*
 * Records visits to three notes in a History and checks the list after adding, popping, removing
 * and rewinding. Remember skips null and a repeat of the newest visit, while an older note may
 * appear again. HasRead follows the list, so a note counts as read as long as one of its visits is
 * left.
 */
#include "model/notes/History.h"
#include "model/notes/Node.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class HistoryTest : public ::testing::Test {
protected:
    std::vector<Node*> Visits() const { return history.GetHistoryList(); }

    // The notes are declared before the history, so they are destroyed after it and its pointers
    // stay valid for its whole life.
    Node a, b, c;
    History history{nullptr};
};

TEST_F(HistoryTest, RememberSkipsARepeatOfTheNewestVisit)
{
    history.Remember(&a);
    history.Remember(&a);
    EXPECT_EQ(Visits(), (std::vector<Node*>{&a}));
    history.Remember(&b);
    history.Remember(&a);
    history.Remember(nullptr);
    EXPECT_EQ(Visits(), (std::vector<Node*>{&a, &b, &a}));
}

TEST_F(HistoryTest, RememberingManyAtOnceSkipsRepeatsAsOneByOne)
{
    const std::vector<Node*> visits{&a, &a, nullptr, &b, &b, &a, &c};
    history.Remember(visits);
    EXPECT_EQ(Visits(), (std::vector<Node*>{&a, &b, &a, &c}));
    // The first entry repeats the newest visit already stored, so only b is added. Rewinding to 3
    // then keeps a, b, a: b is still read through its earlier visit, and c is not.
    history.Remember(std::vector<Node*>{&c, &b});
    EXPECT_EQ(Visits(), (std::vector<Node*>{&a, &b, &a, &c, &b}));
    history.RewindTo(3);
    EXPECT_TRUE(history.HasRead(&a));
    EXPECT_TRUE(history.HasRead(&b));
    EXPECT_FALSE(history.HasRead(&c));
}

TEST_F(HistoryTest, PopGoesBackOnlyWithTwoVisits)
{
    // Starting from a known note shows that Pop on an empty history leaves its argument alone.
    // With one visit it also returns false, but hands out that visit and keeps it.
    Node* out = &c;
    EXPECT_FALSE(history.Pop(out));
    EXPECT_EQ(out, &c);

    history.Remember(&a);
    EXPECT_FALSE(history.CanBackup());
    EXPECT_FALSE(history.Pop(out));
    EXPECT_EQ(out, &a);
    EXPECT_EQ(Visits().size(), 1u);

    history.Remember(&b);
    EXPECT_TRUE(history.CanBackup());
    EXPECT_TRUE(history.Pop(out));
    EXPECT_EQ(out, &a);
    EXPECT_EQ(Visits(), (std::vector<Node*>{&a}));
    EXPECT_FALSE(history.HasRead(&b));
    EXPECT_TRUE(history.HasRead(&a));
}

TEST_F(HistoryTest, RemoveAndRewind)
{
    history.Remember(&a);
    history.Remember(&b);
    history.Remember(&a);
    // Taking b out leaves two visits to a side by side; the rule against repeats applies when
    // adding, not here.
    history.Remove(&b);
    EXPECT_EQ(Visits(), (std::vector<Node*>{&a, &a}));
    EXPECT_TRUE(history.RecentlyRead(&a, 0));
    EXPECT_FALSE(history.HasRead(&b));

    struct Case {
        int64_t k;
        size_t left;
    };
    // The number is how many of the oldest visits to keep. 5 is more than the 3 there are and
    // changes nothing; zero and negative numbers empty the list.
    const Case cases[] = {{1, 1}, {5, 3}, {-2, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        history.Reset();
        history.Remember(&a);
        history.Remember(&b);
        // The loop variable hides the fixture's note of the same name, hence the explicit this.
        history.Remember(&this->c);
        history.RewindTo(c.k);
        EXPECT_EQ(Visits().size(), c.left);
        EXPECT_EQ(history.HasRead(&a), c.left >= 1);
        EXPECT_EQ(history.HasRead(&b), c.left >= 2);
        EXPECT_EQ(history.HasRead(&this->c), c.left == 3);
    }
}

} // namespace
