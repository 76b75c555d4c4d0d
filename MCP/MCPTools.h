#pragma once

#include "MCP/MCPMessage.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MCPHandler;

// One tool that AI clients call through "tools/call": its name, the description
// and input schema that "tools/list" announces (the client's model reads them to
// decide what to call), and its work on the chosen document.
class MCPTools {
public:
    MCPTools(std::string request, std::string description, JsonValue inputSchema);
    virtual ~MCPTools() = default;

    const std::string& request() const { return request_; }
    const std::string& description() const { return description_; }
    const JsonValue& inputSchema() const { return inputSchema_; }

    // The complete reply to a call of this tool; none where the tool has no work yet.
    virtual std::optional<MCPResponse> processRequest(const MCPRequest& request, MCPHandler& handler) const;

    // Every tool, in the order "tools/list" announces them; made once.
    static const std::vector<std::unique_ptr<MCPTools>>& tools();
    // The first tool of that name, or the one that answers "Unknown tool".
    static const MCPTools& toolFor(std::string_view name);

private:
    std::string request_;
    std::string description_;
    JsonValue inputSchema_;
};
