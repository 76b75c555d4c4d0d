#pragma once

#include "MCP/MCPClient.h"
#include "MCP/MCPMessage.h"
#include "MCP/MCPTransport.h"
#include "MCP/AIConfigFile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MCPHTTPTransport;
class MCPServerIO;
class MCPHandler;

// The one process-wide MCP server: every message from either transport comes
// here on the main queue, goes to the first handler of the chain that answers its
// method, and every reply goes back through the transports. It also installs its
// entry into the AI clients' configuration files and reports transport health.
class MCPServer {
public:
    // The HTTP port from the MCPPort preference (7765 when 0 or without preferences);
    // standard input and output on descriptors 0 and 1.
    MCPServer();
    // For tests: an explicit HTTP port (0 binds an ephemeral one) and the descriptors
    // the standard transport reads and writes.
    MCPServer(uint16_t httpPort, int inputFd, int outputFd);
    ~MCPServer();
    MCPServer(const MCPServer&) = delete;
    MCPServer& operator=(const MCPServer&) = delete;

    static MCPServer* currentServer();
    static std::string_view notificationName();
    static std::string_view documentChangeNotificationName();
    static std::string_view promptsChangedNotificationName();

    void start();
    void stop();
    void teardown();
    bool isRunning() const;
    bool anyTransportValid() const;
    void addTransport(std::unique_ptr<MCPTransport> transport);

    // Main queue: decodes one message text that came through origin and dispatches it.
    void process(std::string_view text, MCPTransport& origin);
    // Main queue: dispatches a decoded request; none stands for text that was not JSON.
    // Its reply goes back through origin alone.
    void processRequest(const MCPRequest* request, MCPTransport& origin);
    // Main queue: hands an outgoing message to origin, or to every valid transport when
    // there is none (the server's own notifications).
    void response(const MCPMessage& message, MCPTransport* origin = nullptr);
    void sendErrorResponse(std::string_view message, const JsonValue* id, MCPTransport* origin,
                           int32_t code = -32603);
    // Any thread; the notification itself is sent from the main queue.
    void sendPromptsListChanged();
    void sendResourcesListChanged();

    void updateMCPPermission(bool on);
    static AIConfigFiles configFiles();
    void install();
    void uninstall();
    void upgradeOutdatedConfigs();
    bool alreadyInstalled() const;
    // "http://127.0.0.1:<MCPPort or 7765>/mcp".
    std::string endpointURL() const;

    // Called by the standard transport: from its reading thread when input ends, from
    // the main queue when output fails.
    void stdinBroke();
    void stdoutBroke();
    void disallow();

    const MCPClient& client() const;
    void setClient(MCPClient client);
    MCPHTTPTransport& httpTransport();
    MCPServerIO& io();

private:
    struct State;
    std::unique_ptr<State> state_;
};
