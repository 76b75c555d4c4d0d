#pragma once

#include <functional>
#include <string_view>

namespace platform {

// Diagnostic lines "Area: message" for whoever runs the application. Each line reaches
// standard error in one write, so lines from different threads never interleave. It takes
// plain text only: callers say what happened, never the contents of a note or a secret.
class Log {
public:
    // Receives each finished line, without its line feed.
    using Sink = std::function<void(std::string_view line)>;

    // Writes "area: message"; line breaks inside message become spaces, so one call is one line.
    static void Write(std::string_view area, std::string_view message);

    // Sends lines to sink instead of standard error (tests capture them); an empty sink
    // restores standard error.
    static void SetSink(Sink sink);
};

} // namespace platform
