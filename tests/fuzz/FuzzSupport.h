#pragma once

#include "platform/log/Log.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

// What every fuzz harness shares: a failed property stops the run as a crash, so
// libFuzzer keeps the input, and the readers' log lines are dropped, so a long
// run's output stays the fuzzer's own.
namespace fuzz {

inline void Require(bool holds, std::string_view property)
{
    if (holds)
        return;
    std::fprintf(stderr, "property failed: %.*s\n", static_cast<int>(property.size()), property.data());
    std::abort();
}

inline void SilenceLog()
{
    platform::Log::SetSink([](std::string_view) {});
}

} // namespace fuzz
