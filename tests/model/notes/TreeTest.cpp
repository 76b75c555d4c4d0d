/*
 * Exercises the tree links through attaching, unhooking, preorder walks, counting, sorting and
 * validating. The tests build small trees of named elements and compare them as text, so a failed
 * expectation shows the whole shape. Render reads the son and brother links, RenderBackwards the
 * youngest-son and elder-brother links, and both must agree after a change, because a relink that
 * updates one direction alone would still look right in the other. Valid then asks the tree's own
 * check about the same links, and the last tests break links on purpose or build very long chains
 * for it.
 */
#include "model/notes/TTree.h"
#include "model/notes/TreeComparator.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>

namespace {

// The element passes its own pointer type to the base, so Son, Brother and Next return Element*
// without casts. The links live in the element itself, so it has one place in one tree at a time
// and must keep its address while it is linked.
struct Element : TTree<Element*> {
    explicit Element(std::string n) : name(std::move(n)) {}
    std::string name;

    // Corrupts the links the way a faulty kind could.
    void ForceBrother(Element* b) { brother_ = b; }
    // Changes this element's father and nothing else. Both fathers keep their lists of sons, and
    // that mismatch is what validation has to notice.
    void ForceFather(Element* f) { father_ = f; }
};

// r
// ├─ a ─ a1, a2
// ├─ b
// └─ c ─ c1 ─ c11
// plus a detached x with a child x1.
struct Fixture {
    // A deque leaves existing elements where they are when it grows at the end. The map and the
    // links hold raw pointers into it, which a growing vector would leave dangling.
    std::deque<Element> store;
    std::map<std::string, Element*> by;

    Fixture()
    {
        for (const char* name : {"r", "a", "a1", "a2", "b", "c", "c1", "c11", "x", "x1"}) {
            by[name] = &store.emplace_back(name);
        }
        // AddSon appends, so the order of these calls is the order of the brothers. x is not added
        // to anything and stays the root of a second tree.
        Add("r", "a");
        Add("a", "a1");
        Add("a", "a2");
        Add("r", "b");
        Add("r", "c");
        Add("c", "c1");
        Add("c1", "c11");
        Add("x", "x1");
    }
    void Add(const char* parent, const char* child) { by[parent]->AddSon(by[child]); }
    // at() throws for a name that is not in the fixture, where the map's own operator[] would
    // quietly insert a null pointer.
    Element* operator[](const std::string& name) { return by.at(name); }
};

// Turns a missing element into "-", so that the tables below can state "no such element" as plain
// text.
std::string Name(const Element* e) { return e ? e->name : "-"; }

// "r(a(a1 a2) b c(c1(c11)))", read through the son and brother links.
std::string Render(const Element* e)
{
    std::string text = e->name;
    // A leaf is its bare name: b gives "b", not "b()".
    if (!e->Son()) {
        return text;
    }
    text += "(";
    for (const Element* child = e->Son(); child; child = child->Brother()) {
        text += child == e->Son() ? "" : " ";
        text += Render(child);
    }
    return text + ")";
}

// The youngest son and the elder-brother links, read backwards from the last child.
std::string RenderBackwards(const Element* e)
{
    std::string text;
    for (const Element* child = e->YoungestSon(); child; child = child->ElderBrother()) {
        // Each name goes in front of what was gathered so far, which turns the backward walk into
        // forward order: for a, "a2" comes first and then becomes "a1 a2".
        text = child->name + (text.empty() ? "" : " ") + text;
    }
    return text;
}

bool Valid(const Element* e)
{
    // Every call starts with an empty set, so elements met in one check do not count as already
    // met in the next.
    std::unordered_set<const Tree*> seen;
    return e->ValidateInternal(seen);
}

TEST(Tree, PreorderWalksAndSentinels)
{
    Fixture t;
    std::string walk;
    for (Element* e = t["r"]; e; e = e->Next()) {
        walk += e->name + " ";
    }
    EXPECT_EQ(walk, "r a a1 a2 b c c1 c11 ");

    struct Case {
        const char* element;
        const char* next;
        const char* previous;
        const char* sentinel;
    };
    // The sentinel is the first element after the whole subtree in preorder. For a2, which has no
    // younger brother, it is found by climbing to a and taking its brother b. c is the last child
    // of the root, so nothing follows its subtree and the answer is null.
    const Case cases[] = {
        {"r", "a", "-", "-"},
        {"a", "a1", "r", "b"},
        {"a2", "b", "a1", "b"},
        {"b", "c", "a2", "c"},
        {"c", "c1", "b", "-"},
        {"c11", "-", "c1", "-"},
        {"x1", "-", "x", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        EXPECT_EQ(Name(t[c.element]->Next()), c.next);
        EXPECT_EQ(Name(t[c.element]->Previous()), c.previous);
        EXPECT_EQ(Name(t[c.element]->Sentinel()), c.sentinel);
    }

    // A walk to the sentinel visits exactly the subtree.
    std::string subtree;
    // From a the walk goes to a1 and a2, and the next step lands on b, which is the sentinel. For
    // a subtree at the end of the tree both sides would be null, so the same loop works there.
    for (Element* e = t["a"]; e != t["a"]->Sentinel(); e = e->Next()) {
        subtree += e->name + " ";
    }
    EXPECT_EQ(subtree, "a a1 a2 ");
}

TEST(Tree, Counts)
{
    Fixture t;
    struct Case {
        const char* element;
        int32_t children;
        int64_t descendants;
        int32_t depth;
        int32_t elders;
    };
    // Descendants leaves the element itself out, while Depth counts it: r has 7 elements below it
    // and 4 levels (r, c, c1, c11), and a leaf has 0 descendants but depth 1. The elders of c are
    // a and b.
    const Case cases[] = {
        {"r", 3, 7, 4, 0},
        {"a", 2, 2, 2, 0},
        {"b", 0, 0, 1, 1},
        {"c", 1, 2, 3, 2},
        {"c11", 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        EXPECT_EQ(t[c.element]->ChildCount(), c.children);
        EXPECT_EQ(t[c.element]->Descendants(), c.descendants);
        EXPECT_EQ(t[c.element]->Depth(), c.depth);
        EXPECT_EQ(t[c.element]->CountElderSiblings(), c.elders);
    }
    EXPECT_TRUE(t["r"]->IsRoot());
    EXPECT_FALSE(t["a"]->IsRoot());
    // An element counts as descended from itself. The attaching calls below that would put an
    // element under its own subtree have to leave the tree alone.
    EXPECT_TRUE(t["c11"]->IsDescendedFrom(t["c11"]));
    EXPECT_TRUE(t["c11"]->IsDescendedFrom(t["r"]));
    EXPECT_FALSE(t["c11"]->IsDescendedFrom(t["a"]));
    EXPECT_FALSE(t["a"]->IsDescendedFrom(t["c11"]));
}

TEST(Tree, AttachingAndUnhooking)
{
    struct Case {
        const char* what;
        std::function<void(Fixture&)> change;
        const char* tree;
        const char* detached;
    };
    // Each row makes one change to a fresh fixture and gives the expected text for r and for x.
    // Rows that end in the original text are calls that must do nothing: the element is already in
    // that place, or the move would close a loop, as with a under its own son a1. An adopted x
    // still renders as "x(x1)", because Render starts at x wherever it hangs.
    const Case cases[] = {
        {"son is itself", [](Fixture& t) { t["r"]->AddSon(t["r"]); }, "r(a(a1 a2) b c(c1(c11)))", "x(x1)"},
        {"first son again", [](Fixture& t) { t["r"]->AddFirstSon(t["a"]); }, "r(a(a1 a2) b c(c1(c11)))",
            "x(x1)"},
        {"brother again", [](Fixture& t) { t["a"]->AddBrother(t["b"]); }, "r(a(a1 a2) b c(c1(c11)))",
            "x(x1)"},
        {"move a subtree last", [](Fixture& t) { t["r"]->AddSon(t["a"]); }, "r(b c(c1(c11)) a(a1 a2))",
            "x(x1)"},
        {"move a subtree first", [](Fixture& t) { t["r"]->AddFirstSon(t["c"]); }, "r(c(c1(c11)) a(a1 a2) b)",
            "x(x1)"},
        {"adopt from elsewhere", [](Fixture& t) { t["b"]->AddSon(t["x"]); },
            "r(a(a1 a2) b(x(x1)) c(c1(c11)))", "x(x1)"},
        {"brother after", [](Fixture& t) { t["a"]->AddBrother(t["c"]); }, "r(a(a1 a2) c(c1(c11)) b)",
            "x(x1)"},
        {"elder brother", [](Fixture& t) { t["b"]->AddElderBrother(t["c"]); }, "r(a(a1 a2) c(c1(c11)) b)",
            "x(x1)"},
        {"elder of a first child", [](Fixture& t) { t["a"]->AddElderBrother(t["c"]); },
            "r(c(c1(c11)) a(a1 a2) b)", "x(x1)"},
        {"youngest son", [](Fixture& t) { t["a"]->AddYoungestSon(t["c11"]); }, "r(a(a1 a2 c11) b c(c1))",
            "x(x1)"},
        {"youngest of a leaf", [](Fixture& t) { t["b"]->AddYoungestSon(t["x1"]); },
            "r(a(a1 a2) b(x1) c(c1(c11)))", "x"},
        {"unhook a first child", [](Fixture& t) { t["a"]->Unhook(); }, "r(b c(c1(c11)))", "x(x1)"},
        {"unhook detached", [](Fixture& t) { t["x"]->Unhook(); }, "r(a(a1 a2) b c(c1(c11)))", "x(x1)"},
        {"append after unhooking the last",
            [](Fixture& t) {
                // Taking away the last child must also move the end of r's list back to b. With a
                // stale end, x would be hung behind the detached c and be missing from r.
                t["c"]->Unhook();
                t["r"]->AddSon(t["x"]);
            },
            "r(a(a1 a2) b x(x1))", "x(x1)"},
        {"under its own descendant", [](Fixture& t) { t["a1"]->AddSon(t["a"]); }, "r(a(a1 a2) b c(c1(c11)))",
            "x(x1)"},
        {"first son under a descendant", [](Fixture& t) { t["c11"]->AddFirstSon(t["c"]); },
            "r(a(a1 a2) b c(c1(c11)))", "x(x1)"},
        {"brother of a descendant", [](Fixture& t) { t["c11"]->AddBrother(t["c"]); },
            "r(a(a1 a2) b c(c1(c11)))", "x(x1)"},
        {"root beside a descendant", [](Fixture& t) { t["a1"]->AddElderBrother(t["r"]); },
            "r(a(a1 a2) b c(c1(c11)))", "x(x1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture t;
        c.change(t);
        EXPECT_EQ(Render(t["r"]), c.tree);
        EXPECT_EQ(Render(t["x"]), c.detached);
        // The forward reading serves as the expected value for the backward one. b is in the list
        // although it starts as a leaf, because some rows give it children; without children both
        // texts are empty.
        for (const char* parent : {"r", "a", "b", "c", "c1", "x"}) {
            SCOPED_TRACE(parent);
            const Element* p = t[parent];
            std::string children;
            for (const Element* child = p->Son(); child; child = child->Brother()) {
                children += (children.empty() ? "" : " ") + child->name;
            }
            EXPECT_EQ(RenderBackwards(p), children);
        }
        EXPECT_TRUE(Valid(t["r"]));
        EXPECT_TRUE(Valid(t["x"]));
    }
}

TEST(Tree, UnhookedElementKeepsItsChildren)
{
    Fixture t;
    // Unhook cuts the links to the father and the brothers, not those to the sons. Since a was the
    // first child, b must become r's son and lose its elder brother.
    t["a"]->Unhook();
    EXPECT_EQ(Render(t["a"]), "a(a1 a2)");
    EXPECT_EQ(t["a"]->Father(), nullptr);
    EXPECT_EQ(t["a"]->Brother(), nullptr);
    EXPECT_EQ(t["b"]->ElderBrother(), nullptr);
    EXPECT_EQ(t["r"]->Son(), t["b"]);
}

// Orders by the first letter only, so equal keys show whether the order they came in is kept.
class ByFirstLetter : public TreeComparison {
public:
    explicit ByFirstLetter(int* destroyed) : destroyed_(destroyed) {}
    // Counts destructions in a variable of the test, which therefore has to outlive the comparison
    // and the comparators holding it.
    ~ByFirstLetter() override { ++*destroyed_; }
    bool operator()(const Tree* a, const Tree* b) const override
    {
        // The cast is valid because the trees sorted here hold nothing but Elements.
        return static_cast<const Element*>(a)->name[0] < static_cast<const Element*>(b)->name[0];
    }

private:
    int* destroyed_;
};

TEST(Tree, SortIsStableAndReachesEveryLevel)
{
    std::deque<Element> store;
    Element& top = store.emplace_back("top");
    for (const char* name : {"b1", "a1", "c1", "b2", "a2", "b3"}) {
        top.AddSon(&store.emplace_back(name));
    }
    // This is b1, the first son before sorting. The reference stays good, since sorting relinks
    // the elements and does not move them in memory.
    Element& inner = *top.Son();
    for (const char* name : {"z", "y1", "x", "y2"}) {
        inner.AddSon(&store.emplace_back(name));
    }

    int destroyed = 0;
    {
        TreeComparator comparator(new ByFirstLetter(&destroyed));
        // Both comparators share one ByFirstLetter, so it must be destroyed once, after the last
        // of them is gone.
        TreeComparator copy = comparator;
        // SortChildren orders the direct children alone, so b1 keeps "z y1 x y2". Sort below also
        // goes into b1, where y1 stays ahead of y2 because their keys are equal.
        top.SortChildren(copy);
        EXPECT_EQ(Render(&top), "top(a1 a2 b1(z y1 x y2) b2 b3 c1)");
        top.Sort(comparator);
        EXPECT_EQ(Render(&top), "top(a1 a2 b1(x y1 y2 z) b2 b3 c1)");
    }
    EXPECT_EQ(destroyed, 1);

    // The relinked chain is whole in both directions and appending goes after the last.
    Element& d = store.emplace_back("d");
    top.AddSon(&d);
    EXPECT_EQ(RenderBackwards(&top), "a1 a2 b1 b2 b3 c1 d");
    EXPECT_TRUE(Valid(&top));
}

TEST(Tree, ValidateInternalFindsBrokenLinks)
{
    {
        Fixture t;
        EXPECT_TRUE(t["r"]->Validate());
        EXPECT_TRUE(Valid(t["r"]));
    }
    {
        SCOPED_TRACE("a cycle through the brother links");
        Fixture t;
        // a1 and a2 now point at each other as brothers. A check that just followed the links
        // would never come to an end.
        t["a2"]->ForceBrother(t["a1"]);
        EXPECT_FALSE(Valid(t["r"]));
    }
    {
        SCOPED_TRACE("a brother with another father");
        Fixture t;
        t["b"]->ForceFather(t["c"]);
        EXPECT_FALSE(Valid(t["r"]));
    }
    {
        SCOPED_TRACE("a child whose father is elsewhere");
        Fixture t;
        // r is an ancestor of c11 but not its father, so belonging to the same tree is not enough
        // to pass.
        t["c11"]->ForceFather(t["r"]);
        EXPECT_FALSE(Valid(t["r"]));
    }
}

TEST(Tree, LongChainsValidateWithoutRecursion)
{
    // A sibling chain long enough to exhaust a thread's stack if each link were one call.
    std::deque<Element> store;
    Element& top = store.emplace_back("top");
    for (int i = 0; i < 300000; ++i) {
        top.AddSon(&store.emplace_back("s"));
    }
    Element* deepest = &top;
    for (int i = 0; i < 3000; ++i) {
        Element& e = store.emplace_back("e");
        deepest->AddSon(&e);
        deepest = &e;
    }
    EXPECT_TRUE(Valid(&top));
    // The 300000 flat children and the first link of the deep chain make 300001. All 3000 links
    // count as descendants, and top itself adds one level to the depth.
    EXPECT_EQ(top.ChildCount(), 300001);
    EXPECT_EQ(top.Descendants(), 303000);
    EXPECT_EQ(top.Depth(), 3001);
}

} // namespace
