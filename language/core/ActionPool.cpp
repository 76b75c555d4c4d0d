/*
 * Collects actions and lets them go in bulk, with both steps on one serial queue. Releasing drops
 * only the pool's reference, so an action someone else still holds lives on.
 */
#include "language/core/ActionPool.h"

#include "foundation/queues/VylSerial.h"
#include "language/core/Action.h"

#include <utility>

namespace {

VylSerial& PoolQueue()
{
    static VylSerial queue("com.morvanda.vylanthor.ActionPool");
    return queue;
}

} // namespace

void ActionPool::Add(boost::shared_ptr<Action> action)
{
    if (!action) {
        return;
    }
    PoolQueue().SharedQueue()->Sync([&] { pooledActions_.insert(std::move(action)); });
}

void ActionPool::Cleanup()
{
    PoolQueue().SharedQueue()->Sync([this] {
        // With 4,999 waiting nothing happens; with 5,000 all of them go.
        if (pooledActions_.size() < kBatch) {
            return;
        }
        // Released before leaving the queue, so no Add overlaps the batch.
        std::set<boost::shared_ptr<Action>> released;
        released.swap(pooledActions_);
        released.clear();
    });
}
