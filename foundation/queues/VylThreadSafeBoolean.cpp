/*
 * Copy reads the flag once and puts that value in a new, independent flag.
 */
#include "foundation/queues/VylThreadSafeBoolean.h"

#include <boost/make_shared.hpp>

VylThreadSafeBoolean::VylThreadSafeBoolean(bool value) : value_(value) {}

boost::shared_ptr<VylThreadSafeBoolean> VylThreadSafeBoolean::Copy() const
{
    return boost::make_shared<VylThreadSafeBoolean>(Value());
}
