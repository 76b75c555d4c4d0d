#include "tests/model/notes/NotesFixture.h"

#include "model/notes/NodeVector.h"

#include <atomic>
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

    std::atomic<bool> done{false};
    std::atomic<int64_t> named{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 8; ++r) {
        readers.emplace_back([&] {
            while (!done) {
                for (Node* node : document->TreeSnapshot())
                    named += node->Name().empty() ? 0 : 1;
                named += document->GetAllNodes().GetCount() > 0 ? 1 : 0;
                named += document->DeletedNodes().GetCount() >= 0 ? 1 : 0;
                named += document->CellCount() > 0 ? 1 : 0;
            }
        });
    }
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

    EXPECT_GT(named.load(), 0);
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

} // namespace
