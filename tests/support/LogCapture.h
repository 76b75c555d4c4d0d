/*
 * Routes the process-wide log sink into a list for the length of a scope; a mutex guards the list,
 * so other threads may log meanwhile.
 */
#pragma once

#include "platform/log/Log.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Collects the diagnostic lines written while it lives.
class LogCapture {
public:
    LogCapture()
    {
        platform::Log::SetSink([this](std::string_view line) {
            const std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
        });
    }
    // Clears the sink without bringing back an earlier one, so captures must not overlap.
    ~LogCapture() { platform::Log::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const
    {
        const std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};
