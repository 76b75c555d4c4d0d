/*
 * Makes the queue under the lock on the first SharedQueue call, with the name held at that moment.
 * The same mutex guards the name, and Queue only looks, so asking it never creates one.
 */
#include "foundation/queues/VylSerial.h"

#include <boost/make_shared.hpp>

VylSerial::VylSerial() : VylSerial(kDefaultName) {}

VylSerial::VylSerial(std::string_view name) : name_(name) {}

boost::shared_ptr<platform::SerialQueue> VylSerial::SharedQueue()
{
    const std::lock_guard lock(mutex_);
    if (!queue_) {
        queue_ = boost::make_shared<platform::SerialQueue>(name_);
    }
    return queue_;
}

boost::shared_ptr<platform::SerialQueue> VylSerial::Queue() const
{
    const std::lock_guard lock(mutex_);
    return queue_;
}

std::string VylSerial::Name() const
{
    const std::lock_guard lock(mutex_);
    return name_;
}

void VylSerial::SetName(std::string_view name)
{
    const std::lock_guard lock(mutex_);
    name_ = name;
}
