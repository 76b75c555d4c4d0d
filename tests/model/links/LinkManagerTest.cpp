#include "model/attributes/ValueReclaimer.h"
#include "model/links/CLink.h"
#include "model/links/LinkHolder.h"
#include "model/links/LinkManager.h"
#include "model/links/LinkRecord.h"
#include "model/links/LinkType.h"
#include "model/links/NodeLinks.h"
#include "model/notes/NodeFacade.h"
#include "model/notes/NodePosition.h"
#include "platform/dispatch/MainQueue.h"
#include "tests/model/links/StoreFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

class LinkManagerTest : public StoreTest {
protected:
    LinkManagerTest()
    {
        x = Make("x");
        y = Make("y");
        z = Make("z");
    }

    // Undeletes the note and places it again, as undoing a deletion does.
    void Restore(Node* note) const
    {
        note->Hide(false);
        NodePosition(note).DoMoveToInternal(document->Root(), nullptr, 0, 0);
    }

    Node* x = nullptr;
    Node* y = nullptr;
    Node* z = nullptr;
};

// A holder with a store of its own that counts what the store tells it, and asks the
// store again from inside each notice, as a prototype's destination may.
class RecordingHolder : public LinkHolder {
public:
    RecordingHolder() : store(this) {}

    LinkManager* Links() const override { return &store; }
    Node* Root() const override { return nullptr; }
    void AddLink(Link* link) override { store.Add(link); }
    void RemoveLink(Link* link) override { store.Remove(link); }
    void LinkAdded(Link*) override { ++added; }
    void LinkRemoved(Link*) override
    {
        ++removed;
        sizesSeen.push_back(store.size());
    }
    bool HasLink(const Link* link) const override { return store.Has(link); }
    LinkTypes* GetLinkTypes() const override { return nullptr; }

    // A link that belongs to no document, for a store of its own.
    static Link* Loose(std::string_view name)
    {
        LinkRecord record;
        record.name = name;
        return std::make_unique<CLink>(record).release();
    }

    mutable LinkManager store;
    int added = 0;
    int removed = 0;
    std::vector<uint32_t> sizesSeen;
};

TEST_F(LinkManagerTest, PrioritiesFollowTheListAndSerialsFindLinks)
{
    Link* first = Connect(x, y, "first");
    Link* middle = Connect(y, z, "middle");
    Link* last = Connect(z, x, "last");
    Link* outside = RecordingHolder::Loose("outside");
    EXPECT_EQ(Store().PriorityOf(first), 1);
    EXPECT_EQ(Store().PriorityOf(last), 3);
    EXPECT_EQ(Store().PriorityOf(outside), 0);
    EXPECT_EQ(Store().PriorityOf(nullptr), 0);
    EXPECT_EQ(Store().Get(1), middle);
    EXPECT_EQ(Store().Get(3), nullptr);
    EXPECT_FALSE(Store().Has(nullptr));
    EXPECT_FALSE(Store().Has(outside));

    EXPECT_NE(first->Serial(), 0u);
    EXPECT_LT(first->Serial(), middle->Serial());
    EXPECT_LT(middle->Serial(), last->Serial());
    EXPECT_EQ(Store().Find(middle->Serial()), middle);
    EXPECT_EQ(Store().Find(0), nullptr);
    std::unique_ptr<Link>{outside}.reset();
}

// Serials are never reused, and a link brought back takes its own serial when it is free.
TEST_F(LinkManagerTest, SerialsStayUniqueAndComeBackWhenFree)
{
    Link* kept = Connect(x, y, "kept");
    Link* removed = Connect(x, z, "removed");
    const uint64_t serial = removed->Serial();
    Store().Remove(removed);
    EXPECT_EQ(Store().Find(serial), nullptr);
    Link* later = Connect(y, z, "later");
    EXPECT_GT(later->Serial(), serial);

    Store().Add(removed);
    EXPECT_EQ(removed->Serial(), serial);
    EXPECT_EQ(Store().Find(serial), removed);

    // A serial another held link has is not taken over.
    Store().Remove(removed);
    removed->SetSerial(kept->Serial());
    Store().Add(removed);
    EXPECT_GT(removed->Serial(), later->Serial());
    EXPECT_EQ(Store().Find(kept->Serial()), kept);
}

TEST_F(LinkManagerTest, EveryChangeOfTheSetOrOrderRaisesTheGeneration)
{
    Link* a = Connect(x, y, "a");
    Link* b = Connect(y, z, "b");
    Link* c = Connect(z, x, "c");

    struct Case {
        const char* name;
        std::function<void()> change;
        int64_t raise;
    };
    const Case cases[] = {
        {"add", [&] { Connect(x, z, "d"); }, 1},
        {"exchange", [&] { Store().Exchange(a, c); }, 1},
        {"exchange with itself", [&] { Store().Exchange(a, a); }, 1},
        {"reorder", [&] { Store().Reorder(a, b); }, 1},
        {"reorder onto itself", [&] { Store().Reorder(b, b); }, 1},
        {"insert at an index", [&] { Store().Insert(c, 0u, false); }, 1},
        {"insert at an anchor", [&] { Store().InsertBefore(c, a); }, 1},
        {"a changed end", [&] { b->SetDestNode(x); }, 1},
        {"remove", [&] { Store().Remove(b); }, 1},
        {"a query", [&] { Store().ListLinksFrom(x, false); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t before = Store().Generation();
        c.change();
        EXPECT_EQ(Store().Generation(), before + c.raise);
    }
    Store().Add(b);
}

TEST_F(LinkManagerTest, ReorderExchangeAndInsertPlaceLinks)
{
    Link* a = Connect(x, y, "a");
    Link* p = Connect(y, z, "p");
    Link* b = Connect(z, x, "b");
    Link* q = Connect(x, z, "q");

    Store().Reorder(a, b);
    EXPECT_EQ(Of(Store().All()), (std::vector<Link*>{p, b, a, q}));
    Store().Reorder(a, b);
    EXPECT_EQ(Of(Store().All()), (std::vector<Link*>{p, a, b, q}));
    Store().Exchange(p, q);
    EXPECT_EQ(Of(Store().All()), (std::vector<Link*>{q, a, b, p}));
    Store().Insert(p, 0u, true);
    EXPECT_EQ(Of(Store().All()), (std::vector<Link*>{q, p, a, b}));
    Store().Insert(q, 9u, false);
    EXPECT_EQ(Of(Store().All()), (std::vector<Link*>{p, a, b, q}));
    Store().Insert(q, a, true);
    EXPECT_EQ(Of(Store().All()), (std::vector<Link*>{p, a, q, b}));
}

// The outbound and inbound lists come from caches; each change must leave them answering
// what a scan of the whole list would.
TEST_F(LinkManagerTest, CachedListsFollowEveryChange)
{
    struct Case {
        const char* name;
        // Makes the links, queries to fill the caches, changes something; answers the
        // links expected from x and into y, in priority order.
        std::function<std::pair<std::vector<Link*>, std::vector<Link*>>()> run;
    };
    const Case cases[] = {
        {"a note without links, then a link",
            [&]() -> std::pair<std::vector<Link*>, std::vector<Link*>> {
                EXPECT_TRUE(Store().ListLinksFrom(x, false).empty());
                EXPECT_TRUE(Store().ListLinksTo(y, false).empty());
                Link* a = Connect(x, y, "a");
                return {{a}, {a}};
            }},
        {"an exchange, then a link",
            [&]() -> std::pair<std::vector<Link*>, std::vector<Link*>> {
                Link* a = Connect(x, y, "a");
                Link* b = Connect(z, y, "b");
                Store().ListLinksFrom(x, false);
                Store().ListLinksTo(y, false);
                Store().Exchange(a, b);
                Link* c = Connect(x, y, "c");
                return {{a, c}, {b, a, c}};
            }},
        {"a reorder, then a link",
            [&]() -> std::pair<std::vector<Link*>, std::vector<Link*>> {
                Link* a = Connect(x, y, "a");
                Link* b = Connect(x, z, "b");
                Store().ListLinksFrom(x, false);
                Store().Reorder(a, b);
                Link* c = Connect(x, y, "c");
                return {{b, a, c}, {a, c}};
            }},
        {"an insert",
            [&]() -> std::pair<std::vector<Link*>, std::vector<Link*>> {
                Link* a = Connect(x, y, "a");
                Link* b = Connect(x, y, "b");
                Store().ListLinksFrom(x, false);
                Store().ListLinksTo(y, false);
                Store().Insert(b, 0u, false);
                return {{b, a}, {b, a}};
            }},
        {"a removal",
            [&]() -> std::pair<std::vector<Link*>, std::vector<Link*>> {
                Link* a = Connect(x, y, "a");
                Link* b = Connect(x, y, "b");
                Store().ListLinksFrom(x, false);
                Store().ListLinksTo(y, false);
                b->Delete();
                return {{a}, {a}};
            }},
        // A link whose end was deleted when its entry was made shows again once the end
        // is restored.
        {"an end deleted, queried, restored",
            [&]() -> std::pair<std::vector<Link*>, std::vector<Link*>> {
                Link* a = Connect(x, y, "a");
                y->Hide(true);
                EXPECT_TRUE(Store().ListLinksFrom(x, false).empty());
                Restore(y);
                return {{a}, {a}};
            }},
        {"a link added while its end is deleted",
            [&]() -> std::pair<std::vector<Link*>, std::vector<Link*>> {
                Store().ListLinksFrom(x, false);
                Store().ListLinksTo(y, false);
                y->Hide(true);
                Link* a = Connect(x, y, "a");
                EXPECT_TRUE(Store().ListLinksFrom(x, false).empty());
                Restore(y);
                return {{a}, {a}};
            }},
        // A held link whose ends change moves to its new ends' lists.
        {"changed ends",
            [&]() -> std::pair<std::vector<Link*>, std::vector<Link*>> {
                Link* a = Connect(x, z, "a");
                Link* b = Connect(z, y, "b");
                Link* c = Connect(x, y, "c");
                for (Node* note : {x, y, z}) {
                    Store().ListLinksFrom(note, false);
                    Store().ListLinksTo(note, false);
                }
                a->SetDestNode(y);
                b->SetSourceNode(x);
                EXPECT_TRUE(Store().ListLinksTo(z, false).empty());
                EXPECT_TRUE(Store().ListLinksFrom(z, false).empty());
                return {{a, b, c}, {a, b, c}};
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().Clear();
        const auto [from, to] = c.run();
        EXPECT_EQ(Of(Store().ListLinksFrom(x, false)), from);
        EXPECT_EQ(Of(Store().ListLinksTo(y, false)), to);
        // What a scan of the whole list answers.
        EXPECT_EQ(Of(Store().All().ListLinksFrom(x, false)), from);
        EXPECT_EQ(Of(Store().All().ListLinksTo(y, false)), to);
    }
}

// Each step follows a query that left the note's filtered answer in its cache entry.
TEST_F(LinkManagerTest, TheNextOutboundListSeesHidingShowingAndAddressChanges)
{
    Link* basic = Connect(x, y, "basic");
    Link* text = Connect(x, y, "text", 0, 2);
    Link* other = Connect(x, z, "other");
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<Link*> expected;
    };
    const Case cases[] = {
        {"nothing changed", [] {}, {basic, text, other}},
        {"the destination hidden", [&] { y->Hide(true); }, {other}},
        {"an address makes a web link, which a hidden destination leaves shown",
            [&] { text->SetURL("https://example.org/"); }, {text, other}},
        {"no anchor, no web link", [&] { text->SetSourceLength(0); }, {other}},
        {"the anchor back", [&] { text->SetSourceLength(2); }, {text, other}},
        {"the address taken away", [&] { text->SetURL(""); }, {other}},
        {"the destination shown", [&] { Restore(y); }, {basic, text, other}},
        {"the other destination hidden", [&] { z->Hide(true); }, {basic, text}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeLinks(x).OutboundLinks();
        c.change();
        EXPECT_EQ(Of(NodeLinks(x).OutboundLinks()), c.expected);
        EXPECT_EQ(Of(NodeLinks(x).OutboundLinks()), c.expected);
    }
}

TEST_F(LinkManagerTest, AHiddenNoteHasLinksOnlyWithHiddenOnesIncluded)
{
    Link* basic = Connect(x, y, "basic");
    Link* text = Connect(x, y, "text", 0, 2);
    Link* web = Connect(x, document->Root(), "web", 3, 2, "https://example.org/");
    Link* inbound = Connect(y, x, "inbound");
    x->Hide(true);

    struct Case {
        const char* name;
        std::function<LinkBundle(bool)> query;
        std::vector<Link*> withHidden;
    };
    const Case cases[] = {
        {"ListLinks", [&](bool all) { return Store().ListLinks(x, all); }, {basic, text, web, inbound}},
        {"ListLinksFrom", [&](bool all) { return Store().ListLinksFrom(x, all); }, {basic, text, web}},
        {"ListLinksTo", [&](bool all) { return Store().ListLinksTo(x, all); }, {inbound}},
        {"ListTextLinksFrom", [&](bool all) { return Store().ListTextLinksFrom(x, all); }, {text, web}},
        {"ListTextLinksTo", [&](bool all) { return Store().ListTextLinksTo(x, all); }, {}},
        {"ListBasicLinksFrom", [&](bool all) { return Store().ListBasicLinksFrom(x, all); }, {basic}},
        {"ListBasicLinksTo", [&](bool all) { return Store().ListBasicLinksTo(x, all); }, {inbound}},
        {"ListWebLinksFrom", [&](bool all) { return Store().ListWebLinksFrom(x, all); }, {web}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.query(false).empty());
        EXPECT_EQ(Of(c.query(true)), c.withHidden);
    }
    EXPECT_EQ(Of(Store().HiddenLinks()), (std::vector<Link*>{basic, text, web, inbound}));
}

TEST_F(LinkManagerTest, ALinkFromANoteToItselfIsListedOnce)
{
    Link* self = Connect(x, x, "self");
    EXPECT_EQ(Of(Store().ListLinks(x, false)), (std::vector<Link*>{self}));
    EXPECT_EQ(Of(Store().ListLinksFrom(x, false)), (std::vector<Link*>{self}));
    EXPECT_EQ(Of(Store().ListLinksTo(x, false)), (std::vector<Link*>{self}));
}

TEST_F(LinkManagerTest, UsesLinkTypeComparesNamesWithLetterCase)
{
    Connect(x, y, "agrees");
    EXPECT_TRUE(Store().UsesLinkType(&static_cast<const LinkType&>(LinkType::ForName("agrees"))));
    EXPECT_FALSE(Store().UsesLinkType(&static_cast<const LinkType&>(LinkType::ForName("Agrees"))));
    EXPECT_FALSE(Store().UsesLinkType(nullptr));
}

// Clear frees each link once, a link held twice included, tells the holder of each with
// the lock free (the holder asks the store back), and leaves the generation.
TEST_F(LinkManagerTest, ClearAnnouncesAndFreesEveryLinkOutsideItsLocks)
{
    RecordingHolder holder;
    Link* twice = RecordingHolder::Loose("twice");
    holder.store.Add(RecordingHolder::Loose("one"));
    holder.store.Add(twice);
    holder.store.Add(twice);
    EXPECT_EQ(holder.added, 3);
    EXPECT_EQ(holder.store.size(), 3u);
    const int64_t generation = holder.store.Generation();

    holder.store.Clear();
    EXPECT_EQ(holder.removed, 2);
    EXPECT_EQ(holder.sizesSeen, (std::vector<uint32_t>{0, 0}));
    EXPECT_EQ(holder.store.size(), 0u);
    EXPECT_EQ(holder.store.Generation(), generation);
    EXPECT_TRUE(holder.store.ListLinksFrom(nullptr, false).empty());
}

TEST_F(LinkManagerTest, ClearTellsPrototypeDestinationsOfTheirLoss)
{
    Node* prototype = Make("Prototype");
    Connect(prototype, x, "prototype");
    ASSERT_EQ(NodeFacade(x).GetPrototype(), prototype);
    Store().Clear();
    EXPECT_EQ(NodeFacade(x).GetPrototype(), nullptr);
    EXPECT_EQ(Store().size(), 0u);
}

// Deleted once its document began closing, a link still leaves the store, so the store
// does not free it a second time when the document goes.
TEST_F(LinkManagerTest, ALinkDeletedWhileItsDocumentClosesLeavesTheStore)
{
    Link* kept = Connect(x, y, "kept");
    Link* deleted = Connect(y, x, "deleted");
    document->WillClose();
    deleted->Delete();
    EXPECT_EQ(Of(Store().All()), (std::vector<Link*>{kept}));
    platform::MainQueue::RunPending();
    platform::MainQueue::RunPending();
    document.reset();
}

// A reader on another thread holds a bundle with the link while the main thread deletes
// it: the link is freed only after the reader's scope has closed, and never within the
// main-queue turn that deleted it.
TEST_F(LinkManagerTest, ADeletedLinkOutlivesTheReadersThatMayHoldIt)
{
    platform::MainQueue::RunPending();
    Link* link = Connect(x, y, "held");
    std::promise<LinkBundle> listed;
    std::promise<void> deleted;
    std::string nameSeen;
    std::thread reader([&] {
        const ValueReclaimer::ReadScope reading;
        listed.set_value(Store().ListLinksFrom(x, false));
        deleted.get_future().wait();
        nameSeen = link->Name();
    });
    EXPECT_EQ(Of(listed.get_future().get()), (std::vector<Link*>{link}));
    link->Delete();
    EXPECT_FALSE(Store().Has(link));
    // Still readable here, in the turn that deleted it.
    EXPECT_EQ(link->Name(), "held");
    platform::MainQueue::RunPending();
    EXPECT_GE(ValueReclaimer::Waiting(), 1u);
    deleted.set_value();
    reader.join();
    EXPECT_EQ(nameSeen, "held");
    platform::MainQueue::RunPending();
    platform::MainQueue::RunPending();
    EXPECT_EQ(ValueReclaimer::Waiting(), 0u);
}

// The main-queue task an insert leaves holds the note, not the link: the link may be gone
// and the document closed by the time it runs.
TEST_F(LinkManagerTest, AnInsertsLaterTaskOutlivesItsLinkAndDocument)
{
    Link* a = Connect(x, y, "a");
    Link* b = Connect(y, z, "b");
    Store().Insert(b, 0u, false);
    b->Delete();
    Store().Insert(a, 1u, false);
    document.reset();
    object.reset();
    platform::MainQueue::RunPending();
    platform::MainQueue::RunPending();
}

} // namespace
