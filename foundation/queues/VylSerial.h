#pragma once

#include "platform/dispatch/SerialQueue.h"

#include <boost/shared_ptr.hpp>

#include <mutex>
#include <string>
#include <string_view>

// A named holder of one serial queue, made on first use. A cache, index or registry keeps
// one beside the state it guards and runs every access to that state as a section on the
// queue (nearly always with Sync), so the queue is that state's lock. A section must not
// wait on its own holder's queue from another thread.
class VylSerial {
public:
    static constexpr std::string_view kDefaultName = "com.morvanda.vylanthor.serialQueueWithoutName";

    VylSerial();
    explicit VylSerial(std::string_view name);
    VylSerial(const VylSerial&) = delete;
    VylSerial& operator=(const VylSerial&) = delete;

    // The queue, labelled with the name, made by the first call; concurrent first calls make
    // exactly one.
    boost::shared_ptr<platform::SerialQueue> SharedQueue();
    // The queue if it has been made, else empty.
    boost::shared_ptr<platform::SerialQueue> Queue() const;

    std::string Name() const;
    // A queue that exists already keeps its label.
    void SetName(std::string_view name);

private:
    mutable std::mutex mutex_;
    boost::shared_ptr<platform::SerialQueue> queue_;
    std::string name_;
};
