#pragma once

class MCPMessage;

// One way MCP messages reach the application and leave it (standard input and
// output, the loopback HTTP endpoint). The server owns its transports and hands
// every outgoing message to each of them; each decides whether it can deliver it.
class MCPTransport {
public:
    virtual ~MCPTransport() = default;

    // True when the transport runs.
    virtual bool start() = 0;
    virtual void stop() = 0;
    // True while the transport can send.
    virtual bool isValid() const = 0;
    // Delivers one outgoing message, or ignores it when it is not this transport's to send.
    // Called on the main queue.
    virtual void response(const MCPMessage& message) = 0;
};
