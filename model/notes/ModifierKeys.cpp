/*
 * Keeps the current key source in one atomic pointer that Install swaps and HeldNow reads.
 */
#include "model/notes/ModifierKeys.h"

#include <atomic>

namespace {

std::atomic<ModifierKeys*>& Source()
{
    // Being function-local, it is ready even for calls during static initialisation.
    static std::atomic<ModifierKeys*> source{nullptr};
    return source;
}

} // namespace

uint32_t ModifierKeys::HeldNow()
{
    const ModifierKeys* source = Source().load(std::memory_order_acquire);
    return source ? source->Held() : 0;
}

ModifierKeys* ModifierKeys::Install(ModifierKeys* source)
{
    return Source().exchange(source, std::memory_order_acq_rel);
}
