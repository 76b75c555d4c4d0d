#pragma once

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string_view>

// The state of one MCP transport as the status lights show it.
enum class MCPPipeState : int32_t {
    disabled = 0,
    active = 1,
    broken = 2,
    disallowed = 3,
};

// Posted whenever a transport starts, stops or breaks, or a document's MCP switch
// changes; the user info holds the MCPHealthStatus value under MCPHealthStatusKey.
inline constexpr std::string_view MCPHealthDidChangeNotification
    = "com.morvanda.vylanthor.MCPHealthDidChange";
inline constexpr std::string_view MCPHealthStatusKey = "MCPHealthStatus";

// Whether AI clients can reach the application through standard input, standard
// output and HTTP: the server and the document settings post it, the status lights
// of the document window follow the one last posted.
struct MCPHealthStatus {
    MCPPipeState stdinState = MCPPipeState::disabled;
    MCPPipeState stdoutState = MCPPipeState::disabled;
    MCPPipeState httpState = MCPPipeState::disabled;

    static MCPHealthStatus disabled();
    static MCPHealthStatus active();
    static MCPHealthStatus stdinBroken();
    static MCPHealthStatus stdoutBroken();
    static MCPHealthStatus disallowedWithStdinState(MCPPipeState stdinState);

    // The status last posted; null before the first post. Any thread.
    static boost::shared_ptr<const MCPHealthStatus> currentStatus();
    // Makes the status current, then posts MCPHealthDidChangeNotification with no
    // object. Any thread; observers run on the posting thread.
    static void post(const MCPHealthStatus& status);

    friend bool operator==(const MCPHealthStatus&, const MCPHealthStatus&) = default;
};
