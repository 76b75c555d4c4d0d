#pragma once

#include "foundation/json/JsonValue.h"

#include <optional>
#include <string>
#include <string_view>

// One JSON-RPC message of the MCP conversation: a decoded JSON object and
// plain member lookups on it. Requests are what the transports receive,
// responses what the handlers build; both add nothing to the message.
class MCPMessage {
public:
    explicit MCPMessage(JsonValue dict);

    // The text parsed as strict JSON; none when it is not JSON or not an object at
    // the top level (an array batch is not supported and gets no message).
    static std::optional<MCPMessage> fromJSON(std::string_view text);

    // Each member, or null when it is missing.
    const JsonValue* method() const;
    const JsonValue* params() const;
    const JsonValue* result() const;
    const JsonValue* error() const;
    // Member "id" as received: a number, a text or JSON null; null pointer when missing.
    const JsonValue* requestId() const;
    // "isError" of "result"; false when missing.
    bool toolError() const;
    bool hasError() const { return error() != nullptr; }
    bool noError() const { return !hasError(); }
    // "text" of the first element of "content" / "contents" of "result"; empty when missing.
    std::string responseText() const;
    std::string responseTextForResources() const;

    const JsonValue& asDictionary() const { return dict; }
    // Compact JSON text; empty (with a logged line) when it cannot be written.
    std::string json() const;

protected:
    JsonValue dict;
};

class MCPRequest : public MCPMessage {
public:
    using MCPMessage::MCPMessage;
    explicit MCPRequest(MCPMessage message) : MCPMessage(std::move(message)) {}
    static std::optional<MCPRequest> fromJSON(std::string_view text);
};

class MCPResponse : public MCPMessage {
public:
    using MCPMessage::MCPMessage;
};
