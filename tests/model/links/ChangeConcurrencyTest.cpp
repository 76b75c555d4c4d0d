/*
 * Reports note changes from many threads at once and checks that none gets lost and nothing
 * deadlocks. The first case works on a bare ChangeDocket, with writers adding while the test
 * thread copies and takes batches. The second opens nested StChanges scopes on one shared
 * document, and the third does so from pool tasks with a document each. Deliveries reach the views
 * through the main queue, so those two empty it on the test thread before looking at the results.
 */
#include "model/links/ChangeDocket.h"
#include "model/links/ChangeFacade.h"
#include "model/links/ChangeFacets.h"
#include "model/links/StChanges.h"
#include "platform/dispatch/ManualDispatch.h"
#include "platform/dispatch/ThreadPool.h"
#include "tests/model/links/ChangeFixture.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

using namespace ChangeFacet;

constexpr int kThreads = 8;
constexpr int kNotesPerThread = 200;

// Eight writers report two facets for each of their 200 notes, 1600 notes in all.
TEST(ChangeDocketConcurrencyTest, EveryReportEndsInExactlyOneTakenBatch)
{
    std::vector<std::unique_ptr<Node>> notes;
    for (int i = 0; i < kThreads * kNotesPerThread; ++i) {
        notes.push_back(std::make_unique<Node>());
    }
    ChangeDocket docket;
    std::map<const Node*, uint64_t> delivered;
    // Facets are merged with OR because a note's two reports may land in different batches. The
    // map needs no lock: the test thread alone calls this.
    const auto collect = [&delivered](const ChangeDocket& batch) {
        for (const ChangeDocket::Entry& entry : batch.Entries()) {
            delivered[entry.node] |= entry.facets;
        }
    };

    std::vector<std::thread> reporters;
    for (int t = 0; t < kThreads; ++t) {
        reporters.emplace_back([&, t] {
            // Each thread has its own slice, so thread 1 takes notes 200 to 399 and no two threads
            // report the same note.
            for (int i = t * kNotesPerThread; i < (t + 1) * kNotesPerThread; ++i) {
                docket.Add(notes[i].get(), kNote);
                docket.Add(notes[i].get(), kMoved);
            }
        });
    }
    // Copying and taking run against the writers on purpose. A copy may be incomplete, but its
    // entries must hold no facets beyond the two reported.
    for (int round = 0; round < 200; ++round) {
        const ChangeDocket copy(docket);
        for (const ChangeDocket::Entry& entry : copy.Entries()) {
            ASSERT_EQ(entry.facets & ~(kNote | kMoved), 0u);
        }
        collect(*docket.Take());
    }
    for (std::thread& reporter : reporters) {
        reporter.join();
    }
    // Picks up what was added after the last round; it must follow the joins, or late reports
    // would be missed.
    collect(*docket.Take());

    ASSERT_EQ(delivered.size(), notes.size());
    for (const auto& [node, facets] : delivered) {
        EXPECT_EQ(facets, kNote | kMoved);
    }
}

class ChangeScopeConcurrencyTest : public ChangeFixture {};

TEST_F(ChangeScopeConcurrencyTest, ScopesOnManyThreadsDeliverEveryChangedNote)
{
    std::vector<Node*> notes;
    for (int i = 0; i < kThreads * 20; ++i) {
        notes.push_back(MakeNote("n"));
    }
    Settle();

    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = t * 20; i < (t + 1) * 20; ++i) {
                // The inner scope closes first, at the end of each pass, so batches open and close
                // constantly on eight threads over one document.
                StChanges scope(&hypertext);
                ChangeFacade(&hypertext).Changed(notes[i], kNote);
                StChanges nested(notes[i]);
                notes[i]->Changed(kMoved);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    // Work that runs may queue more, so this repeats until a pass finds nothing to run.
    while (platform::MainQueue::RunPending() > 0) {}

    EXPECT_EQ(ChangeFacade(&hypertext).AccumulatingChanges(), 0);
    // Batches from different threads may be merged into fewer deliveries, so the number of layouts
    // is open; what counts is that each note was asked about.
    EXPECT_GE(view.layouts, 1);
    std::set<const Node*> asked;
    for (const CountingView::Question& question : view.layoutQuestions) {
        asked.insert(question.node);
    }
    EXPECT_EQ(asked, std::set<const Node*>(notes.begin(), notes.end()));
}

// A document of its own for each pool task, with a view that hears its deliveries.
struct TaskDocument {
    TaskDocument()
    {
        hypertext->SetDocument(object);
        object->AddView(&view);
        note = Node::Create("n", hypertext->Root(), nullptr, 0, 0);
    }

    const boost::shared_ptr<FakeVylDocument> object = boost::make_shared<FakeVylDocument>();
    CountingView view;
    // Declared after the object and the view, so the hypertext is destroyed before them.
    std::unique_ptr<Hypertext> hypertext = std::make_unique<Hypertext>();
    Node* note = nullptr;
};

// Twice as many pool tasks as the pool has workers, each on its own document: every worker
// runs one, and each closing batch waits for its change queue, whose step needs a worker of
// the same pool. The waits must leave the pool room for those steps.
TEST(ChangeQueueOnThePoolTest, PoolTasksClosingBatchesAtOnceAllFinish)
{
    platform::ManualDispatch dispatch;
    // hardware_concurrency may return 0, and the floor of 2 covers that: 8 threads give 16 tasks,
    // 0 gives 4.
    const int tasks = 2 * static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
    constexpr int kRounds = 20;
    std::vector<std::unique_ptr<TaskDocument>> documents;
    for (int t = 0; t < tasks; ++t) {
        documents.push_back(std::make_unique<TaskDocument>());
    }
    // Deliveries from creating the notes are used up and forgotten, so the questions checked at
    // the end come from the tasks.
    while (platform::MainQueue::RunPending() > 0) {}
    for (const auto& document : documents) {
        document->view.Reset();
    }

    std::mutex lock;
    std::condition_variable allDone;
    int finished = 0;
    for (const auto& document : documents) {
        // The two pointers are copied into the task, since the loop variable has moved on by the
        // time it runs.
        platform::ThreadPool::Shared().Execute([&, hypertext = document->hypertext.get(), note = document->note] {
            for (int round = 0; round < kRounds; ++round) {
                StChanges scope(hypertext);
                StChanges nested(note);
                note->Changed(kNote);
            }
            // Notifying under the lock keeps the waiting test from returning, and destroying the
            // condition variable, before the call is over.
            const std::lock_guard guard(lock);
            ++finished;
            allDone.notify_one();
        });
    }
    std::unique_lock guard(lock);
    // Deadlocked tasks still hold this test's documents: end the run rather than go on.
    if (!allDone.wait_for(guard, std::chrono::minutes(2), [&] { return finished == tasks; })) {
        std::fprintf(stderr, "%d of %d pool tasks never finished: their change queues deadlocked\n",
            tasks - finished, tasks);
        std::abort();
    }
    guard.unlock();
    while (platform::MainQueue::RunPending() > 0) {}

    for (const auto& document : documents) {
        EXPECT_EQ(ChangeFacade(document->hypertext.get()).AccumulatingChanges(), 0);
        ASSERT_FALSE(document->view.layoutQuestions.empty());
        EXPECT_EQ(document->view.layoutQuestions.back().node, document->note);
    }
}

} // namespace
