/*
 * Pins down where the quadtree puts its elements and how it counts them. Several tests fill a
 * fresh tree until the next add splits it, then find each box again by pointer in the root or in
 * one of its quadrants. Others add many equal rectangles to see how deep the nesting goes. Nodes
 * below the root are reached through ChildAt, which gives null where there is no quadrant.
 */
#include "map/quadtree/VylQuadTree.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Box {
    SRect rect;
    SRect Rect() const { return rect; }
};

using Tree = VylQuadTree<Box>;

boost::shared_ptr<Box> BoxAt(double left, double top, double right, double bottom)
{
    return boost::make_shared<Box>(Box{SRect(left, top, right, bottom)});
}

// Compares pointers, not rectangles, so boxes of equal size stay distinct. Iterating a node visits
// only the elements it holds itself, and PlaceOf depends on that to tell the levels apart.
bool Holds(const Tree& node, const boost::shared_ptr<Box>& box)
{
    for (const auto& element : node)
        if (element == box)
            return true;
    return false;
}

// -1 when the root holds the element itself, else the index of the quadrant that does.
int PlaceOf(const Tree& tree, const boost::shared_ptr<Box>& box)
{
    if (Holds(tree, box))
        return -1;
    for (int i = 0; i < Tree::kChildCount; ++i)
        if (tree.ChildAt(i) && Holds(*tree.ChildAt(i), box))
            return i;
    // Neither the root nor a direct quadrant has the element. An element lying deeper also ends
    // here, since the search goes down one level only.
    return -2;
}

// Five elements, one per quadrant and one across the middle, so the next one splits.
std::vector<boost::shared_ptr<Box>> FillFive(Tree& tree)
{
    // The order matters: the box added first is the one that stays in the root after a split. In a
    // tree over (0,0)-(100,100) the first four fit one quadrant each, while the last covers the
    // centre (50,50) and fits none.
    std::vector<boost::shared_ptr<Box>> boxes = {BoxAt(10, 10, 20, 20), BoxAt(60, 10, 70, 20),
        BoxAt(60, 60, 70, 70), BoxAt(10, 60, 20, 70), BoxAt(40, 40, 60, 60)};
    for (const auto& box : boxes)
        EXPECT_TRUE(tree.Add(box));
    return boxes;
}

TEST(VylQuadTreeTest, AcceptsOnlyRectanglesInsideItsBounds)
{
    struct Case {
        SRect rect;
        bool accepted;
    };
    // A rectangle may touch or equal the bounds, but a right edge of 100.5 against 100 is already
    // refused.
    const Case cases[] = {
        {SRect(10, 10, 20, 20), true},
        {SRect(0, 0, 100, 100), true},
        {SRect(0, 50, 10, 100), true},
        {SRect(-1, 10, 20, 20), false},
        {SRect(90, 90, 100.5, 95), false},
        {SRect(200, 200, 210, 210), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect.DebugString());
        Tree tree(SRect(0, 0, 100, 100));
        EXPECT_EQ(tree.Add(boost::make_shared<Box>(Box{c.rect})), c.accepted);
        EXPECT_EQ(tree.TotalCount(), c.accepted ? 1u : 0u);
    }
}

TEST(VylQuadTreeTest, TheSixthElementSplitsTheLeafFirst)
{
    Tree tree(SRect(0, 0, 100, 100));
    const auto boxes = FillFive(tree);
    EXPECT_FALSE(tree.HasChildren());
    EXPECT_EQ(tree.Count(), 5u);

    const auto sixth = BoxAt(5, 5, 8, 8);
    ASSERT_TRUE(tree.Add(sixth));
    ASSERT_TRUE(tree.HasChildren());
    // The first element stays even though a quadrant would take it; the one across
    // the middle stays because none does.
    EXPECT_EQ(PlaceOf(tree, boxes[0]), -1);
    // Quadrants are numbered clockwise from the top left: 0 top left, 1 top right, 2 bottom right,
    // 3 bottom left.
    EXPECT_EQ(PlaceOf(tree, boxes[1]), 1);
    EXPECT_EQ(PlaceOf(tree, boxes[2]), 2);
    EXPECT_EQ(PlaceOf(tree, boxes[3]), 3);
    EXPECT_EQ(PlaceOf(tree, boxes[4]), -1);
    EXPECT_EQ(PlaceOf(tree, sixth), 0);
    // Count covers the root alone, here the first and the fifth box; TotalCount adds the four in
    // the quadrants, 2 + 4 = 6.
    EXPECT_EQ(tree.Count(), 2u);
    EXPECT_EQ(tree.TotalCount(), 6u);
    EXPECT_FALSE(tree.IsEmpty());
    // A quadrant that has not split has no children of its own, and an index outside 0 to 3 gives
    // null as well.
    EXPECT_EQ(tree.ChildAt(0)->ChildAt(0), nullptr);
    EXPECT_EQ(tree.ChildAt(4), nullptr);
    EXPECT_EQ(tree.ChildAt(-1), nullptr);
    EXPECT_TRUE(tree.ChildAt(1)->Bounds() == SRect(50, 0, 100, 50));
    EXPECT_TRUE(tree.ChildAt(3)->Bounds() == SRect(0, 50, 50, 100));
}

TEST(VylQuadTreeTest, AnElementOnAQuadrantLineGoesDownOnlyWhenItMerelyTouchesIt)
{
    struct Case {
        SRect rect;
        int place;
    };
    // The dividing lines lie at 50. An edge at exactly 50 fits from either side, while 45 to 55
    // reaches into both halves and stays in the root.
    const Case cases[] = {
        {SRect(40, 10, 50, 20), 0},
        {SRect(50, 10, 60, 20), 1},
        {SRect(45, 10, 55, 20), -1},
        {SRect(50, 50, 60, 60), 2},
        {SRect(10, 45, 20, 55), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect.DebugString());
        Tree tree(SRect(0, 0, 100, 100));
        // With five elements in place, the add under test is the one that splits, so the box has
        // quadrants to go to.
        FillFive(tree);
        const auto box = boost::make_shared<Box>(Box{c.rect});
        ASSERT_TRUE(tree.Add(box));
        EXPECT_EQ(PlaceOf(tree, box), c.place);
    }
}

TEST(VylQuadTreeTest, ANewLeafIsEmptyAndALeafHasNoChildren)
{
    Tree tree(SRect(0, 0, 100, 100));
    EXPECT_TRUE(tree.IsEmpty());
    EXPECT_EQ(tree.ChildAt(0), nullptr);
    FillFive(tree);
    tree.Add(BoxAt(60, 10, 61, 11));
    // The only box that would fit quadrant 0 was added first and stayed in the root, so the split
    // made this quadrant but put nothing in it.
    EXPECT_TRUE(tree.ChildAt(0)->IsEmpty());
    EXPECT_EQ(tree.ChildAt(0)->TotalCount(), 0u);
}

// Depth of the chain of quadrants below the node that holds elements.
int Depth(const Tree& tree)
{
    // Quadrants whose whole subtree is empty are passed over, so the siblings a split creates do
    // not count; a tree with everything in its root gives 0.
    int deepest = 0;
    for (int i = 0; i < Tree::kChildCount; ++i)
        if (tree.ChildAt(i) && tree.ChildAt(i)->TotalCount() > 0)
            deepest = std::max(deepest, 1 + Depth(*tree.ChildAt(i)));
    return deepest;
}

TEST(VylQuadTreeTest, IdenticalRectanglesNestUntilTheQuadrantsAreSmaller)
{
    Tree tree(SRect(0, 0, 64, 64));
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(tree.Add(BoxAt(1, 1, 2, 2)));
    EXPECT_EQ(tree.TotalCount(), 40u);
    // Quadrants of 32, 16 … 1 still contain (1,1)-(2,2); one of 0.5 does not.
    EXPECT_EQ(Depth(tree), 6);
}

TEST(VylQuadTreeTest, ManyZeroSizeRectanglesAtOnePointKeepTheTreeShallow)
{
    struct Case {
        SRect bounds;
        SPoint point;
    };
    // The second tree has no extent: its quadrants are the same point again and contain the
    // element at every level, so a shrinking size cannot end the nesting there.
    const Case cases[] = {
        {SRect(0, 0, 1000, 1000), SPoint(333.3, 777.7)},
        {SRect(5, 5, 5, 5), SPoint(5, 5)},
    };
    // Without a floor the chain would grow one level per element.
    constexpr int kCount = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bounds.DebugString());
        Tree tree(c.bounds);
        for (int i = 0; i < kCount; ++i)
            ASSERT_TRUE(tree.Add(BoxAt(c.point.x, c.point.y, c.point.x, c.point.y)));
        EXPECT_EQ(tree.TotalCount(), static_cast<size_t>(kCount));
        EXPECT_LT(Depth(tree), 100);
    }
}

TEST(VylQuadTreeTest, ASplitDropsMissingElements)
{
    Tree tree(SRect(0, 0, 100, 100));
    tree.Add(nullptr);
    EXPECT_EQ(tree.Count(), 1u);
    // The null takes one of the five places, so the fifth box is the sixth element and causes the
    // split. The null is gone afterwards and the five boxes remain.
    for (int i = 0; i < 5; ++i)
        tree.Add(BoxAt(60, 60, 61, 61));
    EXPECT_TRUE(tree.HasChildren());
    EXPECT_EQ(tree.TotalCount(), 5u);
}

} // namespace
