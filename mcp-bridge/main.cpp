#include "mcp-bridge/BridgeLoop.h"
#include "mcp-bridge/BridgeSettings.h"

#include <csignal>
#include <unistd.h>

// The command an AI client starts: JSON-RPC lines on standard input, the replies
// on standard output, the application's loopback endpoint in between.
int main()
{
    // A client that closes its end of a pipe must not end the bridge by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    BridgeLoop bridge(BridgeSettings::Load());
    return bridge.run(STDIN_FILENO, STDOUT_FILENO);
}
