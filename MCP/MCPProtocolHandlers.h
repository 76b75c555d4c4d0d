#pragma once

#include "MCP/MCPHandler.h"

// The handlers that need no document: the conversation's own steps and the
// list of tools, which every client may read whatever the document allows.

// "notifications/initialized" and "notifications/cancelled": nothing to do, no reply.
class MCPNotification : public MCPHandler {
public:
    using MCPHandler::MCPHandler;
    bool handles(const MCPRequest& request) const override;
    std::optional<MCPResponse> responseFor(const MCPRequest& request) override;
};

// "initialize": announces the protocol version, capabilities and server, then
// records the client that asked.
class MCPInitialize : public MCPHandler {
public:
    using MCPHandler::MCPHandler;
    bool handles(const MCPRequest& request) const override;
    void process(const MCPRequest& request, MCPTransport& origin) override;
    std::optional<MCPResponse> responseFor(const MCPRequest& request) override;
};

// "tools/list": the whole tool catalogue, in its order.
class MCPToolList : public MCPHandler {
public:
    using MCPHandler::MCPHandler;
    bool handles(const MCPRequest& request) const override;
    std::optional<MCPResponse> responseFor(const MCPRequest& request) override;
};

// "ping": either side may ask whether the other still answers; the answer is empty.
class MCPPing : public MCPHandler {
public:
    using MCPHandler::MCPHandler;
    bool handles(const MCPRequest& request) const override;
    std::optional<MCPResponse> responseFor(const MCPRequest& request) override;
};
