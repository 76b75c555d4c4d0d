/*
 * Answers the requests that need a document open to AI clients. responseFor checks the permission
 * on each request and then calls documentResponseFor, the step a subclass may replace. The list,
 * read and prompt handlers differ only in method name and message and keep the base reply, while
 * the tool handler passes the request to the tool it names.
 */
#include "MCP/MCPDocumentHandlers.h"

#include "MCP/MCPTools.h"

namespace {

constexpr int32_t kNotAllowed = -42;
constexpr std::string_view kToolsDisabled
    = "MCP is disabled; try turning on Vylanthor:Enable AI Integration or check Document Settings";
constexpr std::string_view kDocumentDisabled = "MCP is disabled for this document";

} // namespace

// Both views are stored without copying their text, so it must outlive the handler; the subclasses
// here pass literals and constants.
MCPDocumentHandler::MCPDocumentHandler(
    MCPServer& server, std::string_view method, std::string_view disabledMessage)
    : MCPHandler(server), method_(method), disabledMessage_(disabledMessage)
{
}

bool MCPDocumentHandler::handles(const MCPRequest& request) const { return isMethod(request, method_); }

std::optional<MCPResponse> MCPDocumentHandler::responseFor(const MCPRequest& request)
{
    if (!allowingMCP())
        return errorResponse(disabledMessage_, request.requestId(), kNotAllowed);
    return documentResponseFor(request);
}

std::optional<MCPResponse> MCPDocumentHandler::documentResponseFor(const MCPRequest& request)
{
    return MCPHandler::responseFor(request);
}

MCPTool::MCPTool(MCPServer& server) : MCPDocumentHandler(server, "tools/call", kToolsDisabled) {}

std::optional<MCPResponse> MCPTool::documentResponseFor(const MCPRequest& request)
{
    const JsonValue* params = request.params();
    const JsonValue* name = params ? params->Find("name") : nullptr;
    // A missing or non-string name becomes an empty one, so toolFor is called either way and
    // decides the outcome.
    const std::string_view toolName = name && name->IsString() ? std::string_view(name->AsString()) : "";
    return MCPTools::toolFor(toolName).processRequest(request, *this);
}

MCPResourceList::MCPResourceList(MCPServer& server)
    : MCPDocumentHandler(server, "resources/list", kDocumentDisabled)
{
}

MCPResource::MCPResource(MCPServer& server) : MCPDocumentHandler(server, "resources/read", kDocumentDisabled)
{
}

MCPPromptsList::MCPPromptsList(MCPServer& server)
    : MCPDocumentHandler(server, "prompts/list", kDocumentDisabled)
{
}

MCPPrompts::MCPPrompts(MCPServer& server) : MCPDocumentHandler(server, "prompts/get", kDocumentDisabled) {}
