/*
 * Pins down how a bundle of links is searched, filtered, ordered and edited. A bundle is an
 * ordered list that may hold the same link more than once; filters, sorting and reversing answer
 * with a bundle, while Add, Insert, Reorder and Exchange change the one they are called on. Tests
 * make links in the fixture's store with Connect, put them into bundles of their own, and use Of
 * to compare the contents, order included, with a plain vector. Hiding a note also hides the links
 * that end at it, which is how the hidden cases are set up.
 */
#include "model/links/LinkBundle.h"
#include "model/links/Path.h"
#include "tests/model/links/StoreFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Notes x and y and a hidden note, with links between them named for their types.
class LinkBundleTest : public StoreTest {
protected:
    LinkBundleTest()
    {
        x = Make("x");
        y = Make("y");
        gone = Make("gone");
    }

    Node* x = nullptr;
    Node* y = nullptr;
    // Starts out visible. Tests that need a hidden link connect to it first and then hide the
    // note.
    Node* gone = nullptr;
};

TEST_F(LinkBundleTest, QueriesOverAnEmptyBundle)
{
    const LinkBundle empty;
    // The callbacks have nothing to run on, so Every holds although its callback would refuse, and
    // Any fails although its callback would accept.
    EXPECT_TRUE(empty.Every([](Link*) { return false; }));
    EXPECT_FALSE(empty.Any([](Link*) { return true; }));
    EXPECT_EQ(empty.First([](Link*) { return true; }), nullptr);
    EXPECT_TRUE(empty.reverse().empty());
    EXPECT_TRUE(empty.sort().empty());
}

TEST_F(LinkBundleTest, IndexOfAnAbsentLinkIsTheCount)
{
    Link* a = Connect(x, y, "a");
    Link* b = Connect(x, y, "b");
    Link* c = Connect(y, x, "c");
    Link* outside = Connect(y, y, "outside");
    const LinkBundle links({a, b, c});
    EXPECT_EQ(links.IndexOf(c), 2u);
    // The count stands for "not found": with three links the last is at 2, and an absent or null
    // link gives 3. Callers must compare with the size before using the answer as an index.
    EXPECT_EQ(links.IndexOf(outside), 3u);
    EXPECT_EQ(links.IndexOf(nullptr), 3u);
}

// Apply and Collect run over a copy, so a callback that changes the bundle it runs over
// sees every link once.
TEST_F(LinkBundleTest, ApplyAndCollectSurviveACallbackThatChangesTheBundle)
{
    Link* a = Connect(x, y, "a");
    Link* b = Connect(x, y, "b");
    LinkBundle links({a, b});
    std::vector<Link*> seen;
    // The bundle grows by one link per call here, so a walk over the live bundle would keep
    // finding new links.
    links.Apply([&](Link* link) {
        seen.push_back(link);
        links.Add(link);
    });
    EXPECT_EQ(seen, (std::vector<Link*>{a, b}));
    // After Apply the bundle holds a, b, a, b. Insert takes out the copies already held before it
    // places the link, yet Collect still visits all four entries of its own copy, so b is kept
    // twice.
    const LinkBundle kept = links.Collect([&](Link* link) {
        links.Insert(link, 0u, false);
        return link == b;
    });
    EXPECT_EQ(Of(kept), (std::vector<Link*>{b, b}));
}

TEST_F(LinkBundleTest, OnPathAndNotOnPathMatchTypeNames)
{
    Link* agree = Connect(x, y, "agrees");
    Link* hiddenAgree = Connect(x, gone, "agrees");
    Link* untitled = Connect(x, y, "");
    Link* starred = Connect(x, y, "*untitled");
    Link* friendly = Connect(y, x, "friend");
    gone->Hide(true);
    // The link itself was never touched; it counts as hidden because its destination is.
    ASSERT_TRUE(hiddenAgree->IsHidden());
    const LinkBundle links({agree, hiddenAgree, untitled, starred, friendly});

    struct Case {
        const char* pattern;
        std::vector<Link*> on;
        std::vector<Link*> notOn;
    };
    // A lone star or an empty pattern lets all links through both queries, hidden ones included;
    // the other patterns leave hidden links out of both. Matching is case-sensitive and may hit
    // any part of a name, so "gree" finds "agrees" and "GREE" finds nothing. The two answers need
    // not be opposites: for "*untitled" the unnamed link and the starred one are in both.
    const Case cases[] = {
        {"*", {agree, hiddenAgree, untitled, starred, friendly}, {agree, hiddenAgree, untitled, starred, friendly}},
        {"", {agree, hiddenAgree, untitled, starred, friendly}, {agree, hiddenAgree, untitled, starred, friendly}},
        // Taken literally; an empty name reads as "*untitled" on the path and as "untitled" off it.
        {"*untitled", {untitled, starred}, {agree, untitled, starred, friendly}},
        {"gree", {agree}, {untitled, starred, friendly}},
        {"GREE", {}, {agree, untitled, starred, friendly}},
        {"^f", {friendly}, {agree, untitled, starred}},
        {"untitled", {untitled, starred}, {agree, friendly}},
        // A pattern that does not compile matches nothing.
        {"(", {}, {agree, untitled, starred, friendly}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Of(links.OnPath(c.pattern)), c.on);
        EXPECT_EQ(Of(links.NotOnPath(c.pattern)), c.notOn);
    }
}

TEST_F(LinkBundleTest, LinksOnPathTakesThePathsNameOrEverythingForAStar)
{
    Link* agree = Connect(x, y, "agrees");
    Link* hidden = Connect(x, gone, "agrees");
    Link* untitled = Connect(x, y, "");
    gone->Hide(true);
    const LinkBundle links({agree, hidden, untitled});

    struct Case {
        const char* path;
        bool includeHidden;
        std::vector<Link*> expected;
    };
    // Unlike OnPath, an empty name takes just the unnamed link, and a star still leaves hidden
    // links out unless they are asked for.
    const Case cases[] = {
        {"agrees", false, {agree}},
        {"agrees", true, {agree, hidden}},
        {"Agrees", false, {}},
        {"", false, {untitled}},
        {"*", false, {agree, untitled}},
        {"*", true, {agree, hidden, untitled}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.includeHidden ? " with hidden" : ""));
        EXPECT_EQ(Of(links.LinksOnPath(Path(c.path), c.includeHidden)), c.expected);
    }
}

TEST_F(LinkBundleTest, NoteListsByKindAndEnd)
{
    Link* basic = Connect(x, y, "basic");
    // The first number after the name is where the anchor starts in the source text. A link made
    // without these numbers counts as basic.
    Link* text = Connect(x, y, "text", 2, 3);
    Link* web = Connect(x, document->Root(), "web", 0, 4, "https://example.org/");
    Link* self = Connect(x, x, "self");
    Link* inbound = Connect(y, x, "in", 1, 1);
    Link* hidden = Connect(x, gone, "hidden");
    // Must come before the table, whose answers are worked out while it is being built.
    gone->Hide(true);
    const LinkBundle links({basic, text, web, self, inbound, hidden});

    struct Case {
        const char* name;
        LinkBundle answer;
        std::vector<Link*> expected;
    };
    // The web link has an anchor, so it is listed among the text links from x as well as the web
    // links, but not among the basic ones. The link from x to itself appears under both From and
    // To, yet only once in ListLinks. A null note gives an empty list.
    const Case cases[] = {
        {"ListLinks", links.ListLinks(x, false), {basic, text, web, self, inbound}},
        {"ListLinks hidden", links.ListLinks(x, true), {basic, text, web, self, inbound, hidden}},
        {"ListLinksFrom", links.ListLinksFrom(x, false), {basic, text, web, self}},
        {"ListLinksTo", links.ListLinksTo(x, false), {self, inbound}},
        {"ListBasicLinksFrom", links.ListBasicLinksFrom(x, false), {basic, self}},
        {"ListBasicLinksFrom hidden", links.ListBasicLinksFrom(x, true), {basic, self, hidden}},
        {"ListBasicLinksTo", links.ListBasicLinksTo(y, false), {basic}},
        {"ListWebLinksFrom", links.ListWebLinksFrom(x, false), {web}},
        {"ListTextLinksFrom", links.ListTextLinksFrom(x, false), {text, web}},
        {"ListTextLinksFrom null", links.ListTextLinksFrom(nullptr, true), {}},
        {"ListTextLinksTo", links.ListTextLinksTo(x, false), {inbound}},
        {"OmitHidden", links.OmitHidden(), {basic, text, web, self, inbound}},
        {"OmitWebLinks", links.OmitWebLinks(), {basic, text, self, inbound, hidden}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Of(c.answer), c.expected);
    }
}

TEST_F(LinkBundleTest, PrototypeAndInvisibleLinksAreLeftOut)
{
    Link* plain = Connect(x, y, "plain");
    // All three links have the same ends, so it is the type name that marks this one as a
    // prototype link.
    Link* prototype = Connect(x, y, "prototype");
    Link* unseen = Connect(x, y, "unseen");
    // Being invisible is a separate matter from being a prototype link: OmitPrototypes keeps this
    // one.
    unseen->SetVisible(false);
    const LinkBundle links({plain, prototype, unseen});
    EXPECT_EQ(Of(links.OmitPrototypes()), (std::vector<Link*>{plain, unseen}));
    EXPECT_EQ(Of(LinkBundle({plain, unseen}).OmitInvisible()), (std::vector<Link*>{plain}));
}

TEST_F(LinkBundleTest, WithUniqueSourcesKeepsTheFirstLinkOfEachSource)
{
    Link* a = Connect(x, y, "a");
    Link* b = Connect(y, x, "b");
    Link* c = Connect(x, x, "c");
    // Both a and c start at x, so c is dropped; b starts at y and stays. The order of the
    // remaining links does not change.
    EXPECT_EQ(Of(LinkBundle({a, b, c}).WithUniqueSources()), (std::vector<Link*>{a, b}));
}

TEST_F(LinkBundleTest, PlacingLinks)
{
    Link* a = Connect(x, y, "a");
    Link* b = Connect(x, y, "b");
    Link* p = Connect(x, y, "p");
    Link* q = Connect(x, y, "q");
    Link* outside = Connect(x, y, "outside");

    // Reorder moves its first link to the index its second link had. In a, p, b, q the target b is
    // at 2, so a lands behind it; in p, b, a, q the target is at 1, so a lands in front of it.
    struct Case {
        const char* name;
        std::vector<Link*> start;
        std::function<void(LinkBundle&)> change;
        std::vector<Link*> expected;
    };
    // Insert first removes the copies of the link already held: a, b, a becomes b, and a placed at
    // 1 then gives b, a. Asking for "after" index 0 puts the link at 1. An index beyond the end or
    // an absent anchor puts it last. Reorder and Exchange change nothing if either link is absent,
    // and adding a bundle appends its links without looking for duplicates.
    const Case cases[] = {
        {"reorder forward", {a, p, b, q}, [&](LinkBundle& l) { l.Reorder(a, b); }, {p, b, a, q}},
        {"reorder back", {p, b, a, q}, [&](LinkBundle& l) { l.Reorder(a, b); }, {p, a, b, q}},
        {"reorder onto itself", {a, b}, [&](LinkBundle& l) { l.Reorder(a, a); }, {a, b}},
        {"reorder with an absent link", {a, b}, [&](LinkBundle& l) { l.Reorder(a, outside); }, {a, b}},
        {"exchange", {a, p, b}, [&](LinkBundle& l) { l.Exchange(a, b); }, {b, p, a}},
        {"exchange with an absent link", {a, b}, [&](LinkBundle& l) { l.Exchange(outside, b); }, {a, b}},
        {"insert a held link once", {a, b, a}, [&](LinkBundle& l) { l.Insert(a, 1u, false); }, {b, a}},
        {"insert at 0 after", {p, q}, [&](LinkBundle& l) { l.Insert(a, 0u, true); }, {p, a, q}},
        {"insert at 0", {p, q}, [&](LinkBundle& l) { l.Insert(a, 0u, false); }, {a, p, q}},
        {"insert beyond the end", {p, q}, [&](LinkBundle& l) { l.Insert(a, 5u, true); }, {p, q, a}},
        {"insert before an anchor", {p, q}, [&](LinkBundle& l) { l.Insert(a, q, false); }, {p, a, q}},
        {"insert after an anchor", {p, q}, [&](LinkBundle& l) { l.Insert(a, p, true); }, {p, a, q}},
        {"insert at an absent anchor", {p, q}, [&](LinkBundle& l) { l.Insert(a, outside, false); }, {p, q, a}},
        {"add a bundle", {a}, [&](LinkBundle& l) { l.Add(LinkBundle({b, a})); }, {a, b, a}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own bundle, so no change carries over to the next.
        LinkBundle links(c.start);
        c.change(links);
        EXPECT_EQ(Of(links), c.expected);
    }
}

TEST_F(LinkBundleTest, SortIsByAnchorStartAndKeepsTheOrderOfEqualStarts)
{
    Link* late = Connect(x, y, "late", 12, 1);
    Link* early = Connect(x, y, "early", 3, 1);
    Link* firstOfTwo = Connect(x, y, "first", 7, 2);
    Link* secondOfTwo = Connect(x, y, "second", 7, 1);
    EXPECT_EQ(Of(LinkBundle({late, early}).sort()), (std::vector<Link*>{early, late}));
    // Both links that start at 7 keep the order they had in the bundle, not the order in which
    // they were made.
    EXPECT_EQ(Of(LinkBundle({secondOfTwo, late, firstOfTwo, early}).sort()),
        (std::vector<Link*>{early, secondOfTwo, firstOfTwo, late}));
    // Reversing goes by place in the bundle and ignores the anchors.
    EXPECT_EQ(Of(LinkBundle({late, early, firstOfTwo}).reverse()), (std::vector<Link*>{firstOfTwo, early, late}));
}

// Copies of a note's links join the store with the new source.
TEST_F(LinkBundleTest, CloneLinksFromGivesTheCopiesTheNewSource)
{
    // One link leads to another note and one back to its own source, to show what happens to each
    // kind of destination.
    Link* a = Connect(x, y, "a", 1, 2);
    Link* b = Connect(x, x, "b");
    Node* copy = Make("copy");
    LinkBundle({a, b}).CloneLinksFrom(copy, copy);
    const LinkBundle copies = Store().ListLinksFrom(copy, true);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->Name(), "a");
    EXPECT_EQ(copies[0]->DestNode(), y);
    EXPECT_EQ(copies[0]->GetSourceStart(), 1);
    // Only the source is replaced: b led from x to x, and its copy leads from the new note to x,
    // not to itself.
    EXPECT_EQ(copies[1]->DestNode(), x);
    // The two originals stay in the store beside their two copies.
    EXPECT_EQ(Store().size(), 4u);
}

} // namespace
