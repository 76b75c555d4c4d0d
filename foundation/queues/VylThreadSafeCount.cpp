/*
 * Loads and stores the count atomically; Copy takes one load, so later changes to either counter
 * do not reach the other.
 */
#include "foundation/queues/VylThreadSafeCount.h"

#include <boost/make_shared.hpp>

VylThreadSafeCount::VylThreadSafeCount(int64_t count) : count_(count) {}

int64_t VylThreadSafeCount::Count() const { return count_.load(); }

void VylThreadSafeCount::SetCount(int64_t count) { count_.store(count); }

boost::shared_ptr<VylThreadSafeCount> VylThreadSafeCount::Copy() const
{
    return boost::make_shared<VylThreadSafeCount>(Count());
}
