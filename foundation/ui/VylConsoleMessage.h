#pragma once

#include "graphics/PColor.h"

#include <memory>
#include <string>

// One message waiting for, or shown in, a window's message console: its text,
// its colours and how long it stays up. Messages queue as a singly linked list
// held by its head, the message being shown.
class VylConsoleMessage {
public:
    VylConsoleMessage(std::string message, PColor background, PColor color, double duration);
    // Lets go of the rest of the queue without deep recursion.
    ~VylConsoleMessage();
    VylConsoleMessage(const VylConsoleMessage&) = delete;
    VylConsoleMessage& operator=(const VylConsoleMessage&) = delete;

    // The last message of the queue that starts here (this one when it has no next).
    VylConsoleMessage* LastMessage();

    const PColor& Background() const { return background_; }
    const PColor& Color() const { return color_; }
    const std::string& Message() const { return message_; }
    // Seconds it stays up, counted from the start of its slide-in.
    double Duration() const { return duration_; }
    VylConsoleMessage* Next() const { return next_.get(); }
    std::unique_ptr<VylConsoleMessage> TakeNext() { return std::move(next_); }
    void SetNext(std::unique_ptr<VylConsoleMessage> next) { next_ = std::move(next); }

private:
    PColor background_;
    PColor color_;
    std::string message_;
    double duration_;
    std::unique_ptr<VylConsoleMessage> next_;
};
