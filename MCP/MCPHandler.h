#pragma once

#include "MCP/MCPMessage.h"
#include "MCP/MCPModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class MCPServer;
class MCPTransport;

// The base of the MCP method handlers: one object per method the server answers.
// It builds every reply shape the methods and tools send and delivers the reply
// to the transport its request came from. Each handler owns its own document model.
class MCPHandler {
public:
    explicit MCPHandler(MCPServer& server);
    virtual ~MCPHandler();
    MCPHandler(const MCPHandler&) = delete;
    MCPHandler& operator=(const MCPHandler&) = delete;

    // Whether the handler answers the request's method; the base answers none.
    virtual bool handles(const MCPRequest& request) const;
    // Clears the stored error, builds the reply and sends it back through origin.
    virtual void process(const MCPRequest& request, MCPTransport& origin);
    // The reply to the request, or none for no reply; the base wraps an empty object.
    virtual std::optional<MCPResponse> responseFor(const MCPRequest& request);
    // Hands the reply to the server for the request's transport, and keeps it.
    void respondWithMessage(std::optional<MCPResponse> reply);

    // An id of none becomes JSON null in every reply.
    static MCPResponse errorResponse(std::string_view message, const JsonValue* id, int32_t code);
    void sendErrorResponse(std::string_view message, const JsonValue* id, int32_t code = -1);
    static MCPResponse resultMessage(JsonValue result, const JsonValue* id);
    // A tool's successful text result and its failure; both are JSON-RPC results.
    static JsonValue responseWithText(std::string_view text);
    static JsonValue toolErrorWithText(std::string_view text);
    static MCPResponse toolErrorResponse(std::string_view text, const JsonValue* id);

    bool hasError() const { return error_.has_value(); }
    bool noError() const { return !hasError(); }
    // The text of the last reply sent.
    std::string previousMessage() const;

    bool allowingMCP() { return model().allowingMCP(); }
    Node* currentRoot() { return model().currentRoot(); }
    VylDocument* currentDocument() { return model().currentDocument(); }
    MCPModel& model();
    MCPServer& server() const { return server_; }

protected:
    // Whether the request's "method" is exactly name.
    static bool isMethod(const MCPRequest& request, std::string_view name);

private:
    std::optional<MCPResponse> error_;
    std::optional<MCPResponse> lastResponse_;
    std::unique_ptr<MCPModel> model_;
    MCPServer& server_;
    // The transport of the request being processed; null outside process.
    MCPTransport* origin_ = nullptr;
};
