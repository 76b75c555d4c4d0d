/*
 * Makes many threads use one note at once, first to create its lazily made parts and then to write
 * and read its attributes. Each test starts its threads, joins them and checks the result on the
 * main thread, so the checks after the joins need no lock. Shared flags decide when threads begin
 * and when the reader stops.
 */
#include "tests/model/notes/NotesFixture.h"

#include "model/attributes/AttributeInfo.h"
#include "model/notes/VylNode.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using NoteStorageConcurrencyTest = NotesTest;

// Threads that all need a part a note has not made yet get one and the same part.
TEST_F(NoteStorageConcurrencyTest, PartsMadeOnFirstUseAreOneForEveryThread)
{
    constexpr int kThreads = 8;
    for (int round = 0; round < 20; ++round) {
        Node* note = Make("shared");
        std::atomic<bool> go{false};
        // Each thread writes only its own slot, so the vectors need no lock; they must have their
        // full size before the threads start.
        std::vector<const void*> contents(kThreads);
        std::vector<const void*> boxes(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                // Spinning here lets all eight threads reach the note at nearly the same moment;
                // without it the early ones could finish before the last is started.
                while (!go) {}
                contents[t] = &note->EnsureContent();
                boxes[t] = note->Box();
            });
        }
        go = true;
        for (std::thread& thread : threads)
            thread.join();
        for (int t = 0; t < kThreads; ++t) {
            SCOPED_TRACE(t);
            EXPECT_EQ(contents[t], note->GetContent());
            EXPECT_EQ(boxes[t], note->Box());
        }
    }
}

// Writers of different attributes of one note and readers of it share the note's small
// lock: no write is lost and every read sees a whole value.
TEST_F(NoteStorageConcurrencyTest, WritesToOneNoteFromManyThreadsAreAllKept)
{
    constexpr int kWriters = 6;
    constexpr int kWrites = 300;
    const AttributeInfo info(document.get());
    std::vector<std::string> names;
    for (int w = 0; w < kWriters; ++w) {
        names.push_back("Count" + std::to_string(w));
        info.CreateBasicAttribute(names.back(), "User", true, AttributeType::Type::kNumber);
    }
    Node* note = Make("busy");
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!done) {
            for (const std::string& name : names) {
                // A read before the first write counts as whole when it gives 0, so the accepted
                // range is 0 to 300.
                const double value = note->GetDouble(name);
                if (value < 0 || value > kWrites)
                    ++torn;
            }
        }
    });
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            for (int i = 1; i <= kWrites; ++i)
                note->SetDouble(names[w], i);
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    // Set only after the writers are joined, so the reader overlaps all their writes; its loop
    // ends on nothing else.
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(note->GetDouble(name), kWrites);
    }
}

} // namespace
