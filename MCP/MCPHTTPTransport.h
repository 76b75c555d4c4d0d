#pragma once

#include "MCP/MCPTransport.h"

#include <chrono>
#include <cstdint>
#include <memory>

class MCPServer;

// The MCP endpoint on the loopback address: POST "/mcp" carries one JSON-RPC
// message and its reply, GET "/mcp" opens the event stream for messages that
// answer no waiting request. One request per connection; every answer closes
// it except the event stream. Sockets are served on a poll thread of its own.
class MCPHTTPTransport : public MCPTransport {
public:
    // Port 0 binds an ephemeral port (tests); the server passes 7765 for an unset preference.
    MCPHTTPTransport(MCPServer& server, uint16_t port);
    ~MCPHTTPTransport() override;

    bool start() override;
    void stop() override;
    bool isValid() const override;
    void response(const MCPMessage& message) override;

    // The port last bound; 0 until one was.
    uint16_t boundPort() const;

    // Tests shorten the time a request may take to arrive (10 s) and the time a
    // request may wait for its reply (5 minutes); takes effect at the next start.
    void setTimeoutsForTesting(std::chrono::milliseconds request, std::chrono::milliseconds parked);

    // What the poll thread has done since the transport was made, for tests that wait on
    // it: periodic ticks, wake-ups of the listening socket, and requests and event streams
    // handed to the main queue.
    struct Activity {
        uint64_t ticks = 0;
        uint64_t listenerWakeUps = 0;
        uint64_t queuedForMainQueue = 0;
    };
    Activity activityForTesting() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
