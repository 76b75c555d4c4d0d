/*
 * Checks how a quad tree stores the children of a map container and answers overlap queries.
 * AddChildrenOfNode sets the bounds from the children and stores them, and AddNode adds one more
 * note within those bounds. The fixture makes real notes whose position and size attributes the
 * tree reads, and Names joins a result into one string so that its order is checked too.
 */
#include "map/quadtree/VylNodeQuadTree.h"

#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "platform/dispatch/MainQueue.h"
#include "tests/support/FakeVylDocument.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace {

// A container on a map with children placed by the test.
class VylNodeQuadTreeTest : public ::testing::Test {
protected:
    VylNodeQuadTreeTest() : object(boost::make_shared<FakeVylDocument>()), document(std::make_unique<Hypertext>())
    {
        document->SetDocument(object);
        container = Node::Create("container", document->Root(), nullptr, 0, 0);
    }
    ~VylNodeQuadTreeTest() override
    {
        // Pending main queue work is run while the document still exists, and again afterwards for
        // anything its destruction queued.
        platform::MainQueue::RunPending();
        document.reset();
        platform::MainQueue::RunPending();
    }

    // A child after the last one made, at (x, y) with the size given.
    Node* Child(std::string_view name, double x, double y, double width, double height)
    {
        // Each new child follows the previous one, so the container's order is the order of the
        // calls.
        last = Node::Create(name, container, last, x, y);
        Place(last, x, y, width, height);
        return last;
    }
    static void Place(Node* note, double x, double y, double width, double height)
    {
        note->SetDouble("Xpos", x);
        note->SetDouble("Ypos", y);
        note->SetDouble("Width", width);
        note->SetDouble("Height", height);
    }
    static std::string Names(const NodeVector& notes)
    {
        std::string names;
        for (Node* note : notes)
            names += (names.empty() ? "" : " ") + note->Name();
        return names;
    }

    boost::shared_ptr<FakeVylDocument> object;
    std::unique_ptr<Hypertext> document;
    Node* container = nullptr;
    Node* last = nullptr;
};

TEST_F(VylNodeQuadTreeTest, AContainerWithoutChildrenGivesAnEmptyTree)
{
    VylNodeQuadTree tree;
    tree.AddChildrenOfNode(container);
    EXPECT_TRUE(tree.Bounds() == SRect(0, 0, 0, 0));
    EXPECT_EQ(tree.TotalCount(), 0u);
    EXPECT_TRUE(tree.NodesThatOverlap(SRect(-100, -100, 100, 100)).empty());
    EXPECT_EQ(tree.MinimumDistance(), VylNodeQuadTree::kDefaultMinimumDistance);
}

TEST_F(VylNodeQuadTreeTest, SeparatorsAreNeitherStoredNorWidenTheBounds)
{
    Child("a", 1, 1, 2, 2);
    Node* separator = Child("separator", 50, 50, 4, 1);
    // The attribute is set before the tree is built, because that is when the children are sorted
    // out.
    separator->SetBoolean("Separator", true);
    Child("b", 5, 3, 1, 1);

    VylNodeQuadTree tree;
    tree.AddChildrenOfNode(container);
    // Note a covers (1,1)-(3,3) and b covers (5,3)-(6,4), which together give (1,1)-(6,4). The
    // separator would have stretched this to (54,51).
    EXPECT_TRUE(tree.Bounds() == SRect(1, 1, 6, 4));
    EXPECT_EQ(tree.TotalCount(), 2u);
    tree.AddNode(separator);
    EXPECT_EQ(tree.TotalCount(), 2u);
    EXPECT_EQ(Names(tree.NodesThatOverlap(SRect(0, 0, 100, 100))), "a b");
}

TEST_F(VylNodeQuadTreeTest, OverlapQueriesListEachLevelInOrderAndSkipTouchingNotes)
{
    // Bounds (0,0)-(10,10). The sixth child splits the root: n1 stays as its first
    // element, n5 straddles the middle, the rest go to their quadrants.
    Child("n1", 0, 0, 2, 2);
    Child("n2", 8, 0, 2, 2);
    Child("n3", 8, 8, 2, 2);
    Child("n4", 0, 8, 2, 2);
    Child("n5", 4, 4, 2, 2);
    Child("n6", 1, 1, 1, 1);
    Child("n7", 6, 6, 1, 1);
    VylNodeQuadTree tree;
    tree.AddChildrenOfNode(container);
    ASSERT_TRUE(tree.HasChildren());

    struct Case {
        SRect rect;
        const char* names;
    };
    // Results list the root's own notes first, then the quadrants clockwise from the top left.
    // Sharing an edge is no overlap: (2,2)-(4,4) meets n1 at 2 and n5 at 4 and finds neither. A
    // rectangle without area finds nothing, even inside n1.
    const Case cases[] = {
        {SRect(0, 0, 10, 10), "n1 n5 n6 n2 n3 n7 n4"},
        {SRect(1.5, 1.5, 4.5, 4.5), "n1 n5 n6"},
        {SRect(2, 2, 4, 4), ""},
        {SRect(1.5, 1.5, 1.5, 1.5), ""},
        {SRect(7, 7, 9, 9), "n3"},
        {SRect(-5, -5, 0, 0), ""},
        {SRect(20, 20, 30, 30), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect.DebugString());
        EXPECT_EQ(Names(tree.NodesThatOverlap(c.rect)), c.names);
    }
}

TEST_F(VylNodeQuadTreeTest, ANoteStoredAtTwoLevelsIsListedOnce)
{
    Child("n1", 0, 0, 2, 2);
    Child("n2", 8, 0, 2, 2);
    Child("n3", 8, 8, 2, 2);
    Child("n4", 0, 8, 2, 2);
    Node* straddling = Child("n5", 4, 4, 2, 2);
    Child("n6", 1, 1, 1, 1);
    VylNodeQuadTree tree;
    tree.AddChildrenOfNode(container);

    // Its first box stays in the root and reads the new rectangle; the second goes
    // down into the top-left quadrant.
    Place(straddling, 1, 1, 1, 1);
    tree.AddNode(straddling);
    // The six children plus the second entry for n5 make 7, since the count is of stored entries
    // and not of distinct notes.
    EXPECT_EQ(tree.TotalCount(), 7u);
    // The entry in the root is met first, so n5 comes before n6 and its second entry is skipped.
    EXPECT_EQ(Names(tree.NodesThatOverlap(SRect(0, 0, 3, 3))), "n1 n5 n6");
}

TEST_F(VylNodeQuadTreeTest, ANoteOutsideTheBoundsIsNotStored)
{
    Child("a", 0, 0, 4, 4);
    Child("b", 6, 6, 4, 4);
    VylNodeQuadTree tree;
    tree.AddChildrenOfNode(container);
    // The bounds were fixed at (0,0)-(10,10) before this note was made. It reaches from 9 to 11,
    // so lying partly inside is not enough to be stored.
    Node* outside = Child("outside", 9, 9, 2, 2);
    tree.AddNode(outside);
    EXPECT_EQ(tree.TotalCount(), 2u);
    // The query rectangle overlaps both b and the refused note, so finding b alone shows that the
    // other is absent.
    EXPECT_EQ(Names(tree.NodesThatOverlap(SRect(8, 8, 12, 12))), "b");
}

} // namespace
