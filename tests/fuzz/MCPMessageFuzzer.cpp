// The JSON-RPC envelope of every MCP request a client sends: a text is a message only
// when it is a JSON object, every lookup on it is safe, and a message written out
// reads back as the same message.
#include "MCP/MCPMessage.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/JsonProperties.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<MCPMessage> message = MCPMessage::fromJSON(text);
    fuzz::Require(message.has_value() == MCPRequest::fromJSON(text).has_value(), "a request is a message");
    if (!message)
        return 0;
    fuzz::Require(message->asDictionary().IsObject(), "a message is a JSON object");
    message->method();
    message->params();
    message->requestId();
    message->toolError();
    message->responseText();
    message->responseTextForResources();
    const std::optional<MCPMessage> again = MCPMessage::fromJSON(message->json());
    fuzz::Require(again.has_value(), "a message written out reads back");
    fuzz::Require(!fuzz::AllNumbersFinite(message->asDictionary()) || again->asDictionary() == message->asDictionary(),
        "a message written out reads back the same");
    return 0;
}
