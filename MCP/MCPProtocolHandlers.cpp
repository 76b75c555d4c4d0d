/*
 * Answers the protocol steps that depend on no document. The server asks handles() first and then
 * calls process(); the replies built here carry the id of the request, by which the client matches
 * them. Only initialization changes server state, by recording the client.
 */
#include "MCP/MCPProtocolHandlers.h"

#include "MCP/MCPServer.h"
#include "MCP/MCPTools.h"

bool MCPNotification::handles(const MCPRequest& request) const
{
    return isMethod(request, "notifications/initialized") || isMethod(request, "notifications/cancelled");
}

std::optional<MCPResponse> MCPNotification::responseFor(const MCPRequest&) { return std::nullopt; }

bool MCPInitialize::handles(const MCPRequest& request) const { return isMethod(request, "initialize"); }

void MCPInitialize::process(const MCPRequest& request, MCPTransport& origin)
{
    // The base class goes first, and the client is recorded only if that left no error; a failed
    // attempt leaves the earlier client in place. Missing params count as an empty object.
    MCPHandler::process(request, origin);
    if (hasError())
        return;
    const JsonValue* params = request.params();
    server().setClient(MCPClient::fromInitializeParams(params ? *params : JsonValue::MakeObject()));
}

std::optional<MCPResponse> MCPInitialize::responseFor(const MCPRequest& request)
{
    // A true flag promises the client notices of changes, which the server sends for prompts and
    // resources. Tools get an empty object: they are offered, but without that promise.
    auto listChanging = [] { return JsonValue::MakeObject({{"listChanged", JsonValue::Boolean(true)}}); };
    JsonValue result = JsonValue::MakeObject({
        {"protocolVersion", JsonValue::String("2025-06-18")},
        {"capabilities",
            JsonValue::MakeObject({
                {"prompts", listChanging()},
                {"resources", listChanging()},
                {"tools", JsonValue::MakeObject()},
            })},
        {"serverInfo",
            JsonValue::MakeObject({
                {"name", JsonValue::String("vylanthor")},
                {"version", JsonValue::String(model().version())},
            })},
    });
    return resultMessage(std::move(result), request.requestId());
}

bool MCPToolList::handles(const MCPRequest& request) const { return isMethod(request, "tools/list"); }

std::optional<MCPResponse> MCPToolList::responseFor(const MCPRequest& request)
{
    JsonValue descriptors = JsonValue::MakeArray();
    for (const auto& tool : MCPTools::tools()) {
        descriptors.Append(JsonValue::MakeObject({
            {"name", JsonValue::String(tool->request())},
            {"description", JsonValue::String(tool->description())},
            {"inputSchema", tool->inputSchema()},
        }));
    }
    return resultMessage(JsonValue::MakeObject({{"tools", std::move(descriptors)}}), request.requestId());
}

bool MCPPing::handles(const MCPRequest& request) const { return isMethod(request, "ping"); }

std::optional<MCPResponse> MCPPing::responseFor(const MCPRequest& request)
{
    // The result is an empty object rather than absent, since a JSON-RPC success reply must have a
    // result.
    return resultMessage(JsonValue::MakeObject(), request.requestId());
}
