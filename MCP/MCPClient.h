#pragma once

#include "foundation/json/JsonValue.h"

#include <optional>
#include <string>

// The AI client that last initialised the conversation; "none" until one has.
struct MCPClient {
    bool isConnected = false;
    std::string name = "none";
    std::string clientVersion;
    std::string protocolVersion;

    static MCPClient disconnected();
    static MCPClient fromInitializeParams(const JsonValue& params);

    bool isClaudeCode() const;
    bool isClaude() const;
    bool isGemini() const;
    // Where this client's reading notes sit; none while disconnected.
    std::optional<std::string> readingsPath() const;
};
