/*
 * Passes indexing and tagging requests from a note to the machinery that carries them out. Tag
 * puts an operation on the document's tag queue, and that operation fetches the one process-wide
 * job when it runs. The mutex in InstalledJob guards the job between SetTaggingJob and the queue.
 */
#include "language-analysis/NodeIndexing.h"

#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "platform/dispatch/OperationQueue.h"

#include <mutex>
#include <utility>

namespace {

struct InstalledJob {
    std::mutex lock;
    NodeIndexing::TaggingJob job;
};

InstalledJob& Installed()
{
    static InstalledJob installed;
    return installed;
}

NodeIndexing::TaggingJob CurrentJob()
{
    InstalledJob& installed = Installed();
    std::lock_guard hold(installed.lock);
    // The copy lets the caller run the job after the lock is released, so a long tagging never
    // blocks SetTaggingJob.
    return installed.job;
}

} // namespace

void NodeIndexing::NeedsToBeIndexed(bool flag)
{
    if (Valid())
        note_->NeedsToBeIndexed(flag);
}

void NodeIndexing::Tag()
{
    if (Invalid())
        return;
    Hypertext* document = GetHypertext();
    platform::OperationQueue* queue = document ? document->TagQueue() : nullptr;
    if (!queue || queue->OperationCount() >= kMaxQueuedTagging)
        return;
    // The document waits for its tag queue before it frees any note, so the note
    // outlives the operation.
    Node* note = note_;
    queue->AddOperationWithBlock([note] {
        // Looked up here rather than when queued, so replacing or removing the job also affects
        // requests already waiting.
        if (TaggingJob job = CurrentJob())
            job(note);
    });
}

void NodeIndexing::SetTaggingJob(TaggingJob job)
{
    InstalledJob& installed = Installed();
    std::lock_guard hold(installed.lock);
    installed.job = std::move(job);
}
