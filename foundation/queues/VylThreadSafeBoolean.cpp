#include "foundation/queues/VylThreadSafeBoolean.h"

#include <boost/make_shared.hpp>

VylThreadSafeBoolean::VylThreadSafeBoolean(bool value) : value_(value) {}

bool VylThreadSafeBoolean::Value() const { return value_.load(); }

void VylThreadSafeBoolean::SetValue(bool value) { value_.store(value); }

boost::shared_ptr<VylThreadSafeBoolean> VylThreadSafeBoolean::Copy() const
{
    return boost::make_shared<VylThreadSafeBoolean>(Value());
}
