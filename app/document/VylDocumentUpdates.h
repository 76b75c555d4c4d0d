#pragma once

#include "app/document/DocumentWindowMarks.h"

#include <boost/weak_ptr.hpp>

#include <mutex>

// Carries a document's edited flag from wherever the model changes (the main
// thread or the document's work queues) to the edited marks of its windows on
// the main queue, and stops once the document starts closing. Steps on the main
// queue hold the document weakly, so a document gone by then is left alone.
class VylDocumentUpdates {
public:
    explicit VylDocumentUpdates(boost::weak_ptr<DocumentWindowMarks> document);

    // From any thread: unless the document is closing, the first window's edited mark
    // becomes this value on the main queue (when it differs).
    void setModified(bool modified);
    // After the document's data was written: every window's mark cleared on the main queue.
    void markAllWindowsAsClean();
    // From any thread, when the document starts closing: later setModified calls do nothing.
    void willClose();

private:
    std::mutex updateLock;
    bool documentIsClosing = false;
    boost::weak_ptr<DocumentWindowMarks> document;
};
