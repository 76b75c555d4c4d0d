/*
 * Reports the start and end of kinds of work to a replaceable tracer, and maps each kind to a
 * numeric code and colour. One process-wide slot holds the tracer; Start and End test its flag
 * first, so with no tracer set they return without taking the lock. The slot begins empty unless
 * the environment variable is present, and SetTracer can replace or clear the tracer later.
 */
#include "foundation/signposts/VylSignpost.h"

#include "platform/dispatch/Clock.h"
#include "platform/log/Log.h"

#include <boost/make_shared.hpp>

#include <array>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <mutex>
#include <string>

namespace {

struct KindEntry {
    std::string_view kind;
    int32_t code;
    int32_t color; // kNoColor: the colour lookup does not know the kind
};

constexpr int32_t kNoColor = -1;

constexpr std::array<KindEntry, 12> kKinds{{
    {"IndexNode", 5, 0},
    {"PomelReader", 6, 0},
    {"PomelWriter", 7, 0},
    {"CreateNote", 8, 1},
    {"AgentUpdate", 9, 2},
    {"RuleUpdate", 10, 2},
    {"AgentUpdateManual", 11, 2},
    {"CreateWindowController", 12, 3},
    {"LoadText", 13, 3},
    {"Scroll", 14, kNoColor},
    {"waiting", 254, 5},
    {"signal", 255, 4},
}};

const KindEntry* Find(std::string_view kind)
{
    for (const KindEntry& entry : kKinds) {
        if (entry.kind == kind)
            return &entry;
    }
    return nullptr;
}

// Logs the kind and gives 0, which no table entry has as its code but several have as their
// colour.
int32_t Unknown(std::string_view kind)
{
    platform::Log::Write("Unknown signpost kind", kind);
    return 0;
}

// Writes "Signpost: begin|end <name> <kind> <seconds>" lines, seconds on the
// monotonic clock, so a reader pairs them by kind.
class LogTracer final : public VylSignpost::Tracer {
public:
    void Begin(std::string_view name, std::string_view kind) override { Write("begin", name, kind); }
    void End(std::string_view name, std::string_view kind) override { Write("end", name, kind); }

private:
    static void Write(std::string_view edge, std::string_view name, std::string_view kind)
    {
        std::array<char, 32> seconds{};
        const auto result = std::to_chars(seconds.data(), seconds.data() + seconds.size(),
            platform::SystemClock::Shared().Now(), std::chars_format::fixed, 6);
        std::string line;
        line.append(edge).append(" ").append(name).append(" ").append(kind).append(" ");
        line.append(seconds.data(), result.ptr);
        platform::Log::Write("Signpost", line);
    }
};

struct TracerSlot {
    TracerSlot()
    {
        // Only the variable's presence counts; even an empty value turns the log tracer on.
        if (std::getenv("VYLANTHOR_SIGNPOSTS") != nullptr)
            Set(boost::make_shared<LogTracer>());
    }

    void Set(boost::shared_ptr<VylSignpost::Tracer> next)
    {
        const std::lock_guard lock(mutex);
        tracer = std::move(next);
        enabled.store(tracer != nullptr, std::memory_order_release);
    }

    // Hands out a shared owner, so the caller can use the tracer after the lock is released, even
    // if Set replaces it meanwhile.
    boost::shared_ptr<VylSignpost::Tracer> Get()
    {
        const std::lock_guard lock(mutex);
        return tracer;
    }

    std::atomic<bool> enabled{false};
    std::mutex mutex;
    boost::shared_ptr<VylSignpost::Tracer> tracer;
};

TracerSlot& Slot()
{
    // Built on first use, once even with several threads calling, which is also when the
    // environment is read.
    static TracerSlot slot;
    return slot;
}

} // namespace

void VylSignpost::Start(std::string_view kind)
{
    TracerSlot& slot = Slot();
    if (!slot.enabled.load(std::memory_order_acquire))
        return;
    // The tracer may have been cleared since the flag was read, so the pointer is tested too.
    if (const auto tracer = slot.Get())
        tracer->Begin(kIntervalName, kind);
}

void VylSignpost::End(std::string_view kind)
{
    TracerSlot& slot = Slot();
    if (!slot.enabled.load(std::memory_order_acquire))
        return;
    if (const auto tracer = slot.Get())
        tracer->End(kIntervalName, kind);
}

int32_t VylSignpost::CodeFor(std::string_view kind)
{
    const KindEntry* entry = Find(kind);
    return entry == nullptr ? Unknown(kind) : entry->code;
}

int32_t VylSignpost::ColorFor(std::string_view kind)
{
    const KindEntry* entry = Find(kind);
    // Scroll has code 14 but no colour, so it is logged as unknown and gives 0 here.
    return entry == nullptr || entry->color == kNoColor ? Unknown(kind) : entry->color;
}

void VylSignpost::SetTracer(boost::shared_ptr<Tracer> tracer) { Slot().Set(std::move(tracer)); }
