/*
 * Checks how a text of note paths is split into items, how the items are resolved to notes and how
 * they are written back. Each test works on a small tree: A and C under the root, B under A. A
 * list is read first and then resolved from a given note, which relative paths such as B start
 * from; the caches on its items are tested apart from that.
 */
#include "model/links/PathList.h"

#include "language/core/MatchList.h"
#include "model/notes/Node.h"
#include "tests/model/links/NoteTreeFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PathListTest : public NoteTreeTest {
protected:
    PathListTest()
    {
        a = Make("A");
        b = Make("B", a);
        c = Make("C");
    }

    static std::vector<std::string> Paths(const PathList& list)
    {
        std::vector<std::string> paths;
        for (const PathListItem& item : list.items)
            paths.push_back(item.path);
        return paths;
    }

    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
};

TEST_F(PathListTest, ReadingDropsEmptyItemsAndKeepsDuplicates)
{
    struct Case {
        const char* text;
        std::vector<std::string> paths;
    };
    // Outer brackets and the blanks around items go, and a separator inside parentheses does not
    // split: "parent(/A;/C);C" is two items, not three.
    const Case cases[] = {
        {"/A;;/C", {"/A", "/C"}},
        {" /A ; B ; /A ", {"/A", "B", "/A"}},
        {"[/A;/C]", {"/A", "/C"}},
        {"parent(/A;/C);C", {"parent(/A;/C)", "C"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Paths(PathList(c.text, ';')), c.paths);
    }
}

TEST_F(PathListTest, AnEmptyListIsValidAndWritesAsTheEmptyText)
{
    PathList list("", ';');
    MatchList matches;
    list.Resolve(a, matches);
    EXPECT_TRUE(list.items.empty());
    EXPECT_TRUE(list.IsValid());
    EXPECT_EQ(list.ToString("; "), "");
}

TEST_F(PathListTest, ResolveFindsEachNoteOnceAndAMissingOneMakesTheListInvalid)
{
    PathList list("B;/Missing", ';');
    EXPECT_FALSE(list.IsResolved());
    MatchList matches;
    list.Resolve(a, matches);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].note, b);
    EXPECT_EQ(list.items[1].note, nullptr);
    EXPECT_FALSE(list.IsValid());

    // A second call, even for another note, keeps what the first found.
    PathList again("..", ';');
    again.Resolve(b, matches);
    again.Resolve(c, matches);
    // c lies directly under the root, so a can come from the first call alone.
    EXPECT_EQ(again.items[0].note, a);
    EXPECT_TRUE(again.IsValid());
}

TEST_F(PathListTest, ReorderedItemsWriteTheirPathsAsRead)
{
    PathList list("/C; B ;/A", ';');
    MatchList matches;
    list.Resolve(a, matches);
    EXPECT_EQ(list.ToString("; "), "/C; B; /A");
    // Writing uses the text kept in each item, not a path rebuilt from its note: B stays "B" and
    // does not become "/A/B".
    std::swap(list.items[0], list.items[2]);
    EXPECT_EQ(list.ToString(";"), "/A;B;/C");
    EXPECT_EQ(list.items[0].note, a);
}

TEST_F(PathListTest, CachesStartEmptyAndTravelWithCopies)
{
    PathList list("/A;/C", ';');
    const PathListItem& fresh = list.items[0];
    EXPECT_FALSE(fresh.HasCachedDate());
    EXPECT_FALSE(fresh.HasCachedNumber());
    EXPECT_FALSE(fresh.HasCachedString());

    list.Apply([](PathListItem& item) { item.CachedNumber(0); });
    // A cached 0 counts as cached, so a number's presence is kept apart from its value.
    EXPECT_TRUE(list.items[1].HasCachedNumber());
    EXPECT_EQ(list.items[1].CachedNumber(), 0);

    fresh.CachedString("key");
    fresh.CachedDate(STime());
    const PathListItem copy = fresh;
    EXPECT_EQ(copy.CachedString(), "key");
    EXPECT_TRUE(copy.HasCachedDate());
    EXPECT_EQ(copy.path, "/A");
}

} // namespace
