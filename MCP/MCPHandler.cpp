/*
 * Builds the JSON-RPC replies and tool results and sends them through the server to the transport
 * a request came from. process() notes that transport, asks responseFor() for the reply and passes
 * it to respondWithMessage(), which also keeps it. The stored error and last reply outlast the
 * call; the transport pointer does not.
 */
#include "MCP/MCPHandler.h"

#include "MCP/MCPServer.h"

#include <utility>

namespace {

JsonValue IdOrNull(const JsonValue* id) { return id ? *id : JsonValue(); }

// A failed tool still yields a result object, with isError true, not a JSON-RPC error.
JsonValue ToolResult(std::string_view text, bool isError)
{
    JsonValue content = JsonValue::MakeObject({
        {"type", JsonValue::String("text")},
        {"text", JsonValue::String(std::string(text))},
    });
    return JsonValue::MakeObject({
        {"content", JsonValue::MakeArray({std::move(content)})},
        {"isError", JsonValue::Boolean(isError)},
    });
}

} // namespace

MCPHandler::MCPHandler(MCPServer& server) : server_(server) {}

MCPHandler::~MCPHandler() = default;

bool MCPHandler::handles(const MCPRequest&) const { return false; }

// The transport is set before responseFor() runs, so an override can already send through it. Only
// the error is cleared: after a request without a reply, previousMessage() still gives the older
// text.
void MCPHandler::process(const MCPRequest& request, MCPTransport& origin)
{
    origin_ = &origin;
    error_.reset();
    respondWithMessage(responseFor(request));
    origin_ = nullptr;
}

std::optional<MCPResponse> MCPHandler::responseFor(const MCPRequest&)
{
    return MCPResponse(JsonValue::MakeObject());
}

void MCPHandler::respondWithMessage(std::optional<MCPResponse> reply)
{
    if (!reply)
        return;
    server_.response(*reply, origin_);
    if (reply->hasError())
        error_ = *reply;
    // Moved last, because the lines above still read the reply.
    lastResponse_ = std::move(reply);
}

MCPResponse MCPHandler::errorResponse(std::string_view message, const JsonValue* id, int32_t code)
{
    JsonValue error = JsonValue::MakeObject({
        {"code", JsonValue::Integer(code)},
        {"message", JsonValue::String(std::string(message))},
    });
    return MCPResponse(JsonValue::MakeObject({
        {"jsonrpc", JsonValue::String("2.0")},
        {"id", IdOrNull(id)},
        {"error", std::move(error)},
    }));
}

// Sends at once, so a responseFor() override that calls this should return none, or process()
// sends a second reply.
void MCPHandler::sendErrorResponse(std::string_view message, const JsonValue* id, int32_t code)
{
    MCPResponse reply = errorResponse(message, id, code);
    error_ = reply;
    respondWithMessage(std::move(reply));
}

MCPResponse MCPHandler::resultMessage(JsonValue result, const JsonValue* id)
{
    return MCPResponse(JsonValue::MakeObject({
        {"jsonrpc", JsonValue::String("2.0")},
        {"id", IdOrNull(id)},
        {"result", std::move(result)},
    }));
}

JsonValue MCPHandler::responseWithText(std::string_view text) { return ToolResult(text, false); }

JsonValue MCPHandler::toolErrorWithText(std::string_view text) { return ToolResult(text, true); }

MCPResponse MCPHandler::toolErrorResponse(std::string_view text, const JsonValue* id)
{
    return resultMessage(toolErrorWithText(text), id);
}

std::string MCPHandler::previousMessage() const
{
    return lastResponse_ ? lastResponse_->responseText() : std::string();
}

// Created on first use and then kept for the handler's lifetime.
MCPModel& MCPHandler::model()
{
    if (!model_)
        model_ = std::make_unique<MCPModel>();
    return *model_;
}

// A missing or non-string method matches nothing, and letter case counts.
bool MCPHandler::isMethod(const MCPRequest& request, std::string_view name)
{
    const JsonValue* method = request.method();
    return method && method->IsString() && method->AsString() == name;
}
