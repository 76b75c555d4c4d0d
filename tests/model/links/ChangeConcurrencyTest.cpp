#include "model/links/ChangeDocket.h"
#include "model/links/ChangeFacade.h"
#include "model/links/ChangeFacets.h"
#include "model/links/StChanges.h"
#include "platform/dispatch/OperationQueue.h"
#include "tests/model/links/ChangeFixture.h"

#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

using namespace ChangeFacet;

constexpr int kThreads = 8;
constexpr int kNotesPerThread = 200;

TEST(ChangeDocketConcurrencyTest, EveryReportEndsInExactlyOneTakenBatch)
{
    std::vector<std::unique_ptr<Node>> notes;
    for (int i = 0; i < kThreads * kNotesPerThread; ++i) {
        notes.push_back(std::make_unique<Node>());
    }
    ChangeDocket docket;
    std::map<const Node*, uint64_t> delivered;
    const auto collect = [&delivered](const ChangeDocket& batch) {
        for (const ChangeDocket::Entry& entry : batch.Entries()) {
            delivered[entry.node] |= entry.facets;
        }
    };

    std::vector<std::thread> reporters;
    for (int t = 0; t < kThreads; ++t) {
        reporters.emplace_back([&, t] {
            for (int i = t * kNotesPerThread; i < (t + 1) * kNotesPerThread; ++i) {
                docket.Add(notes[i].get(), kNote);
                docket.Add(notes[i].get(), kMoved);
            }
        });
    }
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
    while (platform::MainQueue::RunPending() > 0) {}

    EXPECT_EQ(ChangeFacade(&hypertext).AccumulatingChanges(), 0);
    EXPECT_GE(view.layouts, 1);
    std::set<const Node*> asked;
    for (const CountingView::Question& question : view.layoutQuestions) {
        asked.insert(question.node);
    }
    EXPECT_EQ(asked, std::set<const Node*>(notes.begin(), notes.end()));
}

// A count update still waiting when the document closes is let go without running; the
// thread that asked for it must get its answer (not counted) instead of waiting forever.
TEST_F(ChangeScopeConcurrencyTest, CountUpdateCancelledAtClosingReleasesItsCaller)
{
    const boost::shared_ptr<platform::OperationQueue> queue = ChangeFacade(&hypertext).ChangeQueue();
    ASSERT_TRUE(queue);
    // An earlier update may still be leaving the queue after its caller was released; the
    // count below must see only the update this test makes.
    queue->WaitUntilAllOperationsAreFinished();
    queue->SetSuspended(true);
    std::promise<bool> counted;
    std::future<bool> answer = counted.get_future();
    std::thread opener([&counted, this] { counted.set_value(ChangeFacade(&hypertext).Bump(1)); });
    while (queue->OperationCount() == 0) {
        std::this_thread::yield();
    }
    queue->CancelAllOperations();
    queue->SetSuspended(false);

    if (answer.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        opener.detach();
        FAIL() << "the caller of a cancelled count update never returned";
    }
    opener.join();
    EXPECT_FALSE(answer.get());
    EXPECT_EQ(ChangeFacade(&hypertext).AccumulatingChanges(), 0);
}

} // namespace
