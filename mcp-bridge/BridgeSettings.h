#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Where the bridge finds the application: the port of its MCP endpoint and the
// access token every request must carry. Both are read once at start from the
// environment and from the files the application keeps in the user's
// configuration folder; the bridge never writes any of them.
struct BridgeSettings {
    static constexpr uint16_t kDefaultPort = 7765;

    uint16_t port = kDefaultPort;
    // Empty when there is no usable token file: requests then go without one.
    std::string token;

    // "VYLANTHOR_MCP_PORT" when it holds a port, else the preference file's
    // "MCPPort", else 7765; the token from "mcp-token".
    static BridgeSettings Load();

    // The environment's port text: an optional "+" or "-" and decimal digits, nothing
    // else, at most 65535; "-" only with zero.
    static std::optional<uint16_t> PortFromText(std::string_view text);
    // The "MCPPort" element of the application's preference file, read as the
    // application reads it (a signed 16-bit number whose bits are the port); 7765 when
    // there is none or it is 0.
    static uint16_t PortFromPreferences(std::string_view xml);
    // The token in the file: the user's own regular file, its content less trailing
    // white space, only visible ASCII characters. Empty otherwise.
    static std::string TokenFromFile(const std::string& path);
    // $XDG_CONFIG_HOME/Vylanthor (else ~/.config/Vylanthor); empty without a home folder.
    static std::string ConfigFolder();
};
