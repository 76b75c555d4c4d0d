#pragma once

#include "model/notes/NodeFacade.h"

#include <cstddef>
#include <functional>

// The aspect through which the rest of the system asks for a note's words and tags
// to be brought up to date: storing text marks the note for indexing, and tagging
// runs later, one note at a time, on the document's tag queue. Over the null note
// it does nothing.
class NodeIndexing : public NodeFacade {
public:
    // A tag queue this full drops further requests; the note is tagged again when its
    // text next changes.
    static constexpr size_t kMaxQueuedTagging = 10000;
    // Tags one note's text; runs on the tag queue.
    using TaggingJob = std::function<void(Node* note)>;

    explicit NodeIndexing(const Node* note) : NodeFacade(note) {}

    // The word index is rebuilt later for a note so marked.
    void NeedsToBeIndexed(bool flag);
    // Queues the tagging job for the note and returns at once.
    void Tag();

    // The text tagger installs the job every tagging request runs; until then a
    // request runs nothing. None removes it.
    static void SetTaggingJob(TaggingJob job);
};
