#include "model/links/LinkReclaimer.h"

#include "model/attributes/ValueReclaimer.h"
#include "model/links/Link.h"
#include "platform/dispatch/MainQueue.h"

#include <boost/make_shared.hpp>

void LinkReclaimer::Retire(std::unique_ptr<Link> link)
{
    if (!link)
        return;
    // The main thread may still hold the link in a bundle for the rest of this turn, so
    // the grace starts in a later one. The block owns the link until then.
    auto held = boost::make_shared<std::unique_ptr<Link>>(std::move(link));
    platform::MainQueue::Async([held] {
        ValueReclaimer::Retire(
            ValueReclaimer::Retiree(held->release(), [](void* link) { delete static_cast<Link*>(link); }));
    });
}
