#pragma once

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <set>

class Action;

// A document's bin of compiled actions let go by the values that cached them: they are
// released in batches rather than one by one, since another thread may still be running
// one. Every pool's changes run on one shared serial queue.
class ActionPool {
public:
    // Cleanup releases the pooled actions only once this many are waiting.
    static constexpr std::size_t kBatch = 5000;

    ActionPool() = default;
    ActionPool(const ActionPool&) = delete;
    ActionPool& operator=(const ActionPool&) = delete;
    // Releases whatever is still pooled.
    virtual ~ActionPool() = default;

    // Null is ignored; an action already pooled is pooled once.
    virtual void Add(boost::shared_ptr<Action> action);
    virtual void Cleanup();

private:
    std::set<boost::shared_ptr<Action>> pooledActions_;
};
