/*
 * Runs name, number, path and prototype lookups on several threads while the main thread alters
 * the tree, then checks the index against the tree. Readers count mismatches on the unchanging
 * notes in atomics, and the main thread judges the totals after joining them. Index rebuilds
 * requested during the churn run on the document's index queue, so that queue must be idle before
 * the final comparison.
 */
#include "model/attributes/ValueReclaimer.h"
#include "model/links/HTPath.h"
#include "model/links/NodeFinder.h"
#include "model/links/NodeIndex.h"
#include "model/notes/Node.h"
#include "model/notes/NodeFacade.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/OperationQueue.h"
#include "tests/model/links/NoteTreeFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kReaders = 8;
constexpr int kStable = 16;
constexpr int kRounds = 300;

// Readers resolve notes that never change, by name, number and address, and notes that
// the main thread keeps adding, renaming, renumbering and deleting. The churn stays inside
// one container, so the address walks over the stable container never cross a moving link.
class NodeIndexConcurrencyTest : public NoteTreeTest {
protected:
    NodeIndexConcurrencyTest()
    {
        Node* stable = Make("Stable");
        churn = Make("Churn");
        for (int i = 0; i < kStable; ++i)
            stableNotes.push_back(Make("stable " + std::to_string(i), stable));
        // The last stable note is the one that the readers look up as a prototype.
        stableNotes.back()->SetBoolean("IsPrototype", true);
    }

    Node* churn = nullptr;
    std::vector<Node*> stableNotes;
};

TEST_F(NodeIndexConcurrencyTest, LookupsOnEightThreadsWhileTheMainThreadChangesNotes)
{
    std::atomic<bool> stop{false};
    std::atomic<size_t> wrong{0};
    std::atomic<size_t> lookups{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r) {
        // r is copied because the loop changes it while threads start. The rest is captured by
        // reference, which holds because the threads are joined before these locals go out of
        // scope.
        readers.emplace_back([&, r] {
            const NodeFinder finder(document.get());
            // Starting at r spreads the readers over different notes.
            for (size_t i = static_cast<size_t>(r); !stop.load(); ++i) {
                // Opened afresh in each pass, before the note's ID and creator view are read, and
                // held until the pass ends.
                const ValueReclaimer::ReadScope reading;
                Node* expected = stableNotes[i % stableNotes.size()];
                const std::string name = "stable " + std::to_string(i % stableNotes.size());
                const NodeID& id = expected->GetID();
                size_t misses = 0;
                // Each comparison adds 1 on a wrong answer, so a correct pass adds 0.
                misses += finder.Find(id.GetID(), id.CreatorView()) != expected;
                misses += finder.FindNodeNamed(name) != expected;
                misses += HTPath("/Stable/" + name).Get(Root()) != expected;
                misses += HTPath(name).Get(Root()) != expected;
                misses += !finder.HasNode(expected);
                if (i % 16 == 0)
                    misses += finder.FindPrototypeNamed(stableNotes.back()->Name()) != stableNotes.back();
                // Churned notes may be anywhere in their life; only the lookup must be safe.
                finder.FindNodeNamed("churn " + std::to_string(i % 40));
                wrong.fetch_add(misses);
                lookups.fetch_add(1);
            }
        });
    }

    std::vector<Node*> live;
    for (int round = 0; round < kRounds; ++round) {
        // Names repeat after 40 rounds: round 40 makes "churn 0" again. Duplicate names therefore
        // arise while readers search for them.
        live.push_back(Make("churn " + std::to_string(round % 40), churn));
        if (round % 3 == 0)
            live[static_cast<size_t>(round) % live.size()]->SetName("churn " + std::to_string((round * 7) % 40));
        if (round % 5 == 0)
            live[static_cast<size_t>(round) % live.size()]->SetID(NodeID(document.get()));
        // The hidden note leaves the vector at once, so later rounds never rename or renumber it.
        // Four rounds add four notes and remove one, so the set keeps growing.
        if (round % 4 == 0 && live.size() > 2) {
            live.front()->Hide();
            live.erase(live.begin());
        }
        if (round % 10 == 0)
            document->DidUpdateAgents();
        platform::MainQueue::RunPending();
    }
    // Readers must stop and be joined before the totals are read. The index queue is drained next,
    // and the main queue last, so that neither holds pending work during the checks.
    stop.store(true);
    for (std::thread& reader : readers)
        reader.join();
    document->IndexQueue()->WaitUntilAllOperationsAreFinished();
    platform::MainQueue::RunPending();

    EXPECT_GT(lookups.load(), 0u);
    EXPECT_EQ(wrong.load(), 0u);
    // Afterwards the tables agree with the tree.
    NodeIndex& index = *document->GetIndex();
    index.UpdateIfNeeded();
    EXPECT_FALSE(index.NeedsUpdate());
    EXPECT_EQ(index.count(), NoteCount());
    for (Node* note = Root(); note; note = note->Next()) {
        EXPECT_EQ(index.Find(note->GetID().GetID(), note->GetID().CreatorView()), note);
        if (note == Root())
            continue;
        // Finds the expected answer by brute force: the first note of the name in document order,
        // leaving out the root.
        Node* first = nullptr;
        for (Node* other = Root(); other && !first; other = other->Next()) {
            if (other != Root() && other->Name() == note->Name())
                first = other;
        }
        EXPECT_EQ(index.Find(note->Name()), first) << note->Name();
    }
    for (Node* child : NodeFacade(churn).Children())
        EXPECT_TRUE(index.Has(child));
}

} // namespace
