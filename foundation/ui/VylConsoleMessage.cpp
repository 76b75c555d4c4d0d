/*
 * Builds a message, finds the end of its queue and tears the queue down.
 */
#include "foundation/ui/VylConsoleMessage.h"

#include <utility>

VylConsoleMessage::VylConsoleMessage(std::string message, PColor background, PColor color, double duration)
    : background_(background), color_(color), message_(std::move(message)), duration_(duration)
{
}

VylConsoleMessage::~VylConsoleMessage()
{
    // Each pass detaches the following message before deleting the current one, so no destructor
    // finds a successor to recurse into.
    std::unique_ptr<VylConsoleMessage> rest = std::move(next_);
    while (rest != nullptr)
        rest = std::move(rest->next_);
}

VylConsoleMessage* VylConsoleMessage::LastMessage()
{
    VylConsoleMessage* last = this;
    while (last->next_ != nullptr)
        last = last->next_.get();
    return last;
}
