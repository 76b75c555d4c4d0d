/*
 * Copies evaluation environments and guards their dragging lists. Every access to a list, in
 * whichever context, goes through one shared queue, while the inhibited flag is atomic. The
 * remaining members are copied plainly, so nothing may be changing them in the source during a
 * copy.
 */
#include "language/core/ActionContext.h"

#include "foundation/queues/VylSerial.h"

#include <algorithm>

namespace {

// Every context's dragging list is read and written on this one queue.
VylSerial& DraggingQueue()
{
    static VylSerial queue("com.morvanda.vylanthor.ActionContext");
    return queue;
}

} // namespace

// The source's list is read through its IsDragging, hence on the queue; the new object's own list
// needs no queue, since no other thread can know it yet.
ActionContext::ActionContext(const ActionContext& other)
    : currentAgent_(other.currentAgent_),
      currentThat_(other.currentThat_),
      currentAdornment_(other.currentAdornment_),
      currentExport_(other.currentExport_),
      currentFunction_(other.currentFunction_),
      currentLink_(other.currentLink_),
      currentPath_(other.currentPath_),
      isInhibited_(other.isInhibited_.load()),
      isDragging_(other.IsDragging()),
      currentWord_(other.currentWord_)
{
}

ActionContext& ActionContext::operator=(const ActionContext& other)
{
    if (this == &other) {
        return *this;
    }
    currentAgent_ = other.currentAgent_;
    currentThat_ = other.currentThat_;
    currentAdornment_ = other.currentAdornment_;
    currentExport_ = other.currentExport_;
    currentFunction_ = other.currentFunction_;
    currentLink_ = other.currentLink_;
    currentPath_ = other.currentPath_;
    isInhibited_.store(other.isInhibited_.load());
    // Two visits to the queue, one after the other: the first copies the source's list out, the
    // second stores it here.
    IsDragging(other.IsDragging());
    currentWord_ = other.currentWord_;
    return *this;
}

std::vector<Node*> ActionContext::IsDragging() const
{
    // The caller gets a snapshot, which later changes to the list do not touch.
    return DraggingQueue().SharedQueue()->Sync([this] { return isDragging_; });
}

bool ActionContext::IsDraggingNote(const Node* note) const
{
    // Compares pointers only and never reads through the note.
    return DraggingQueue().SharedQueue()->Sync(
        [&] { return std::find(isDragging_.begin(), isDragging_.end(), note) != isDragging_.end(); });
}

void ActionContext::IsDragging(const std::vector<Node*>& notes)
{
    DraggingQueue().SharedQueue()->Sync([&] { isDragging_ = notes; });
}
