#pragma once

#include "MCP/MCPTransport.h"

#include <memory>

class MCPServer;

// MCP over the application's own standard input and output, one message per
// line: for an AI client that starts the application itself and talks through
// pipes. Input is read on a poll thread and split at line feeds as bytes, so a
// character split between reads is kept whole; each line goes to the main queue.
class MCPServerIO : public MCPTransport {
public:
    MCPServerIO(MCPServer& server, int inputFd = 0, int outputFd = 1);
    ~MCPServerIO() override;

    bool start() override;
    void stop() override;
    bool isValid() const override;
    void response(const MCPMessage& message) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};
