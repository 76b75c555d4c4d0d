#pragma once

#include "platform/dispatch/Executor.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <type_traits>

namespace platform {

// A named first-in first-out queue that runs one block at a time: it serves as the lock of
// the state that a registry or cache keeps beside it. Async blocks run on the shared pool;
// a Sync section runs on the caller's thread once every block and section that arrived
// before it has finished; a Sync from inside a block or section of the same queue (even
// through other queues) runs at once, inline. Destroying the queue does not stop it:
// blocks already posted still run, in order, and nothing waits for them.
class SerialQueue {
public:
    explicit SerialQueue(std::string label);
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    // For diagnostics only.
    const std::string& Label() const;

    void Async(Block block);

    // Runs section on the calling thread with the queue held and returns its result.
    template <class Section> std::invoke_result_t<Section&> Sync(Section&& section)
    {
        const Turn turn(state_);
        return section();
    }

private:
    struct State;

    // Marks the calling thread as inside a queue while it runs that queue's work; a
    // thread's stays form a chain, innermost first.
    class Stay {
    public:
        explicit Stay(const State* queue);
        ~Stay();
        Stay(const Stay&) = delete;
        Stay& operator=(const Stay&) = delete;
        static bool IsInside(const State* queue);

    private:
        const State* const queue_;
        const Stay* const outer_;
    };

    // Waits for the queue's turn, unless the thread is inside it already, and hands the
    // queue on when the section ends.
    class Turn {
    public:
        explicit Turn(const boost::shared_ptr<State>& state);
        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

    private:
        const boost::shared_ptr<State>& state_;
        const bool reentered_;
        const Stay stay_;
    };

    static bool Enter(State& state);
    static bool KeepForNextBlock(State& state);
    static void Release(const boost::shared_ptr<State>& state);
    static void ScheduleDrain(boost::shared_ptr<State> state);
    static void Drain(const boost::shared_ptr<State>& state);

    const std::string label_;
    const boost::shared_ptr<State> state_;
};

} // namespace platform
