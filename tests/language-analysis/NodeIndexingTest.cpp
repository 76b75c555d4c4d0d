/*
 * Checks that NodeIndexing marks notes for indexing and sends tagging work to the document's tag
 * queue. The fixture replaces the tagging job with one that records the notes it is given, so a
 * test queues requests, waits for the queue to finish and then looks at the record.
 */
#include "language-analysis/NodeIndexing.h"

#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "platform/dispatch/OperationQueue.h"
#include "tests/support/FakeVylDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

namespace {

class NodeIndexingTest : public ::testing::Test {
protected:
    NodeIndexingTest() : object(new FakeVylDocument()), document(new Hypertext())
    {
        document->SetDocument(object);
        // The job is set for the whole class and captures this fixture, so the destructor has to
        // remove it before the members it uses are gone.
        NodeIndexing::SetTaggingJob([this](Node* note) {
            std::lock_guard hold(lock);
            tagged.push_back(note);
        });
    }
    ~NodeIndexingTest() override
    {
        document.reset();
        NodeIndexing::SetTaggingJob(nullptr);
    }
    std::vector<Node*> Tagged()
    {
        // The job appends while running for the queue, so the list is read under the same lock and
        // handed out as a copy.
        std::lock_guard hold(lock);
        return tagged;
    }

    boost::shared_ptr<FakeVylDocument> object;
    std::unique_ptr<Hypertext> document;
    std::mutex lock;
    std::vector<Node*> tagged;
};

TEST_F(NodeIndexingTest, NeedsToBeIndexedSetsTheFlagOfRealNotesOnly)
{
    Node* note = Node::Create("note", document->Root(), nullptr, 0, 0);
    // Clearing the flag first makes the later true a real change, whatever a new note starts with.
    NodeIndexing(note).NeedsToBeIndexed(false);
    EXPECT_FALSE(note->NeedsToBeIndexed());
    NodeIndexing(note).NeedsToBeIndexed(true);
    EXPECT_TRUE(note->NeedsToBeIndexed());
    NodeIndexing(nullptr).NeedsToBeIndexed(true);
}

TEST_F(NodeIndexingTest, TagRunsTheJobForTheNoteOnTheTagQueue)
{
    Node* note = Node::Create("note", document->Root(), nullptr, 0, 0);
    NodeIndexing(note).Tag();
    NodeIndexing(nullptr).Tag();
    document->TagQueue()->WaitUntilAllOperationsAreFinished();
    EXPECT_EQ(Tagged(), std::vector<Node*>{note});
}

TEST_F(NodeIndexingTest, AFullTagQueueDropsTheRequest)
{
    Node* note = Node::Create("note", document->Root(), nullptr, 0, 0);
    platform::OperationQueue* queue = document->TagQueue();
    // While suspended, the queue runs nothing, so requests pile up to the limit and the five
    // beyond it are dropped rather than delayed.
    queue->SetSuspended(true);
    for (size_t i = 0; i < NodeIndexing::kMaxQueuedTagging + 5; ++i)
        NodeIndexing(note).Tag();
    EXPECT_EQ(queue->OperationCount(), NodeIndexing::kMaxQueuedTagging);
    queue->SetSuspended(false);
    queue->WaitUntilAllOperationsAreFinished();
    EXPECT_EQ(Tagged().size(), NodeIndexing::kMaxQueuedTagging);
}

} // namespace
