#pragma once

#include "mcp-bridge/BridgeSettings.h"

#include <optional>
#include <string>
#include <string_view>

// Standard input split into lines by bytes: a character whose bytes arrive in
// two reads stays whole. Each line loses its "\n" and a "\r" before it.
class InputLines {
public:
    void Append(std::string_view bytes) { pending_.append(bytes); }
    // The next complete line, if one has arrived.
    std::optional<std::string> Next();
    // At the end of input: the last line when it had no line ending.
    std::optional<std::string> Rest();

private:
    std::string pending_;
    size_t start_ = 0;
};

// The bridge itself: every line an AI client writes goes to the application's
// endpoint as one POST, one line at a time, and the answer comes back as one line.
// A notification gets no line; a request the application cannot answer gets a
// JSON-RPC error carrying the request's id.
class BridgeLoop {
public:
    explicit BridgeLoop(BridgeSettings settings) : settings_(std::move(settings)) {}

    // Forwards every line of the input until it ends (0), or until the output can
    // no longer be written (1).
    int run(int inputFd, int outputFd);
    // The line to print for one input line; none when nothing is printed.
    std::optional<std::string> forward(std::string_view line) const;
    // {"jsonrpc":"2.0","error":{"code":-32603,"message":...},"id":...}, the id as
    // JSON text or null when there is none.
    static std::string errorResponse(const std::optional<std::string>& id, std::string_view message);

private:
    BridgeSettings settings_;
};
