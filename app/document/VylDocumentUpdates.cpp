/*
 * Passes edited-flag changes to the main queue, where the windows may be touched. The mutex guards
 * only the closing flag, and queued steps capture a weak pointer instead of this object, so they
 * can outlive it.
 */
#include "app/document/VylDocumentUpdates.h"

#include "platform/dispatch/MainQueue.h"

#include <boost/shared_ptr.hpp>

VylDocumentUpdates::VylDocumentUpdates(boost::weak_ptr<DocumentWindowMarks> document)
    : document(std::move(document))
{
}

void VylDocumentUpdates::setModified(bool modified)
{
    {
        // Released before queueing; a step queued just before willClose still runs if the document
        // exists.
        const std::lock_guard lock(updateLock);
        if (documentIsClosing)
            return;
    }
    platform::MainQueue::Async([weak = document, modified] {
        const boost::shared_ptr<DocumentWindowMarks> marks = weak.lock();
        // Skipping an equal value avoids setting the mark needlessly.
        if (!marks || !marks->hasFirstWindow() || marks->firstWindowEdited() == modified)
            return;
        marks->setFirstWindowEdited(modified);
    });
}

void VylDocumentUpdates::markAllWindowsAsClean()
{
    platform::MainQueue::Async([weak = document] {
        if (const boost::shared_ptr<DocumentWindowMarks> marks = weak.lock())
            marks->markAllWindowsClean();
    });
}

void VylDocumentUpdates::willClose()
{
    const std::lock_guard lock(updateLock);
    documentIsClosing = true;
}
