#include "tests/model/notes/NotesFixture.h"

#include "model/notes/NodeVector.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using NotesConcurrencyTest = NotesTest;

// Readers on other threads walk the tree and the registries while the main
// thread makes, hides and shows notes: every walk sees whole notes.
TEST_F(NotesConcurrencyTest, ReadersWalkWhileTheTreeChanges)
{
    std::vector<Node*> notes;
    for (int i = 0; i < 20; ++i)
        notes.push_back(Make("note"));

    // Hiding takes one note out for a moment at most; each round adds one note.
    constexpr int64_t kFewest = 20;
    constexpr int64_t kMost = 1 + 20 + 50;
    const auto within
        = [](int64_t count, int64_t low, int64_t high) { return low <= count && count <= high; };
    std::atomic<bool> done{false};
    std::atomic<int> walking{0};
    std::atomic<int64_t> faults{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 8; ++r) {
        readers.emplace_back([&] {
            for (bool first = true; first || !done; first = false) {
                for (Node* node : document->TreeSnapshot()) {
                    if (node != document->Root() && node->Name() != "note" && node->Name() != "more")
                        ++faults;
                }
                faults += within(document->GetAllNodes().GetCount(), kFewest, kMost) ? 0 : 1;
                faults += within(document->DeletedNodes().GetCount(), 0, 1) ? 0 : 1;
                faults += within(document->CellCount(), kFewest, kMost) ? 0 : 1;
                if (first)
                    ++walking;
            }
        });
    }
    // Every reader has walked once before the tree starts to change.
    while (walking < 8)
        std::this_thread::yield();
    for (int round = 0; round < 50; ++round) {
        Node* note = notes[static_cast<size_t>(round) % notes.size()];
        note->Hide();
        {
            std::lock_guard tree(document->TreeLock());
            document->Root()->AddSon(note);
        }
        note->Show();
        Make("more");
        document->UpdateOutlineOrder();
    }
    done = true;
    for (std::thread& reader : readers)
        reader.join();

    EXPECT_EQ(faults.load(), 0);
    EXPECT_TRUE(document->DeletedNodes().empty());
    EXPECT_EQ(document->CellCount(), 1 + 20 + 50);
}

// Readers inherit through a prototype while the main thread deletes and
// restores it: a read sees the prototype either present or deleted.
TEST_F(NotesConcurrencyTest, InheritedReadsWhileThePrototypeIsDeletedAndRestored)
{
    Node* prototype = Make("prototype");
    prototype->Set("Sort", std::string_view("by prototype"));
    std::vector<Node*> notes;
    for (int i = 0; i < 8; ++i) {
        notes.push_back(Make("note"));
        notes.back()->SetPrototype(prototype, false);
    }

    std::atomic<bool> done{false};
    std::atomic<int64_t> unexpected{0};
    std::vector<std::thread> readers;
    for (Node* note : notes) {
        readers.emplace_back([&, note] {
            while (!done) {
                const std::string sort = note->GetString("Sort");
                if (sort != "by prototype" && !sort.empty())
                    ++unexpected;
            }
        });
    }
    for (int round = 0; round < 200; ++round) {
        prototype->Hide();
        {
            std::lock_guard tree(document->TreeLock());
            document->Root()->AddSon(prototype);
        }
        prototype->Show();
    }
    done = true;
    for (std::thread& reader : readers)
        reader.join();

    EXPECT_EQ(unexpected.load(), 0);
    EXPECT_EQ(notes.front()->GetString("Sort"), "by prototype");
}

// An agent's update renumbers the outline on its own queue while the main
// thread changes the tree and marks the numbering stale.
TEST_F(NotesConcurrencyTest, OutlineOrderRenumberedOffTheMainThread)
{
    std::atomic<bool> done{false};
    std::thread agent([&] {
        while (!done)
            document->UpdateOutlineOrder();
    });
    for (int round = 0; round < 100; ++round) {
        Node* note = Make("note");
        document->MarkOutlineOrderStale();
        note->Hide();
    }
    done = true;
    agent.join();

    document->UpdateOutlineOrder();
    EXPECT_FALSE(document->IsOutlineOrderStale());
}

// Readers on several threads share one long vector: the first to ask often enough makes
// its index while the others go on asking, and random picks draw on each thread's own
// engine.
TEST(NodeVectorConcurrencyTest, ReadersOfOneLongVectorAgree)
{
    std::vector<std::unique_ptr<Node>> pool;
    NodeVector shared;
    for (int i = 0; i < 300; ++i) {
        pool.push_back(std::make_unique<Node>());
        if (i % 3 != 0)
            shared.Add(pool.back().get());
    }
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 8; ++t) {
        readers.emplace_back([&pool, &shared, &wrong] {
            for (int round = 0; round < 5; ++round) {
                for (size_t i = 0; i < pool.size(); ++i) {
                    if (shared.HasNode(pool[i].get()) != (i % 3 != 0))
                        ++wrong;
                    if (!shared.HasNode(shared.Random()))
                        ++wrong;
                }
            }
        });
    }
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
