#pragma once

#include "MCP/MCPHandler.h"

#include <string_view>

// The handlers that work on the chosen document: each refuses with error -42 when
// the document does not let AI clients use it (or none is open).
class MCPDocumentHandler : public MCPHandler {
public:
    MCPDocumentHandler(MCPServer& server, std::string_view method, std::string_view disabledMessage);

    bool handles(const MCPRequest& request) const override;
    std::optional<MCPResponse> responseFor(const MCPRequest& request) override;

protected:
    // The reply once the document allows the request; the base wraps an empty object.
    virtual std::optional<MCPResponse> documentResponseFor(const MCPRequest& request);

private:
    std::string_view method_;
    std::string_view disabledMessage_;
};

// "tools/call": runs the named tool of the catalogue.
class MCPTool : public MCPDocumentHandler {
public:
    explicit MCPTool(MCPServer& server);

protected:
    std::optional<MCPResponse> documentResponseFor(const MCPRequest& request) override;
};

// "resources/list".
class MCPResourceList : public MCPDocumentHandler {
public:
    explicit MCPResourceList(MCPServer& server);
};

// "resources/read".
class MCPResource : public MCPDocumentHandler {
public:
    explicit MCPResource(MCPServer& server);
};

// "prompts/list".
class MCPPromptsList : public MCPDocumentHandler {
public:
    explicit MCPPromptsList(MCPServer& server);
};

// "prompts/get".
class MCPPrompts : public MCPDocumentHandler {
public:
    explicit MCPPrompts(MCPServer& server);
};
