#pragma once

#include "foundation/files/SFile.h"

#include <string>
#include <string_view>

// The per-user secret that every HTTP request to the MCP endpoint must carry as
// "Authorization: Bearer <token>". Only the user can read its file, so another
// local user, or a web page the user visits, cannot reach the endpoint; the bridge
// and the AI clients' configuration entries read the same file.
class MCPAccessToken {
public:
    // "mcp-token" in the user's configuration folder ($XDG_CONFIG_HOME/Vylanthor).
    static SFile File();
    // The stored token; when the file is missing or unusable, a new random token
    // (32 random bytes as 64 lower-case hex digits) written to a file only the user
    // can read. Empty when none could be read or stored: the endpoint then refuses
    // every request.
    static std::string LoadOrCreate();
    // Whether an Authorization header value is "Bearer " followed by exactly token;
    // compares in time independent of where they differ. False for an empty token.
    static bool Matches(std::string_view authorization, std::string_view token);
};
