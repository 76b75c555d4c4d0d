#include "platform/dispatch/ManualDispatch.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Timer.h"

#include <boost/make_shared.hpp>

namespace platform {
namespace {

// The test drains the queue itself, so there is no loop to wake.
class ManualBackend final : public MainQueueBackend {
public:
    void Wake() override {}
};

} // namespace

ManualDispatch::ManualDispatch()
{
    MainQueue::Attach(boost::make_shared<ManualBackend>());
    Timer::UseClock(&clock_);
}

ManualDispatch::~ManualDispatch()
{
    Timer::UseClock(nullptr);
    MainQueue::Detach();
}

void ManualDispatch::Advance(double seconds)
{
    clock_.Advance(seconds);
    Timer::PostDue();
}

} // namespace platform
