/*
 * Holds the process-wide compiler pointer in one atomic; the release half of the exchange pairs
 * with the acquire load, so a thread that sees a compiler also sees it fully built.
 */
#include "language/core/ActionCompiler.h"

#include <atomic>

namespace {

std::atomic<ActionCompiler*>& Slot()
{
    static std::atomic<ActionCompiler*> slot{nullptr};
    return slot;
}

} // namespace

ActionCompiler* ActionCompiler::Installed() { return Slot().load(std::memory_order_acquire); }

ActionCompiler* ActionCompiler::Install(ActionCompiler* compiler)
{
    return Slot().exchange(compiler, std::memory_order_acq_rel);
}
