/*
 * Turns the parameters of an initialize request into a record of the connected client, and maps
 * that client's name to the folder of notes meant for it. Missing or non-string members fall back
 * to defaults, so a sparse request still yields a connected client. The name tests compare
 * prefixes in lower case, and the choice of folder rests on them.
 */
#include "MCP/MCPClient.h"

#include <algorithm>
#include <cctype>

namespace {

std::string TextMember(const JsonValue* object, std::string_view key, std::string fallback)
{
    const JsonValue* member = object ? object->Find(key) : nullptr;
    if (!member || !member->IsString())
        return fallback;
    return member->AsString();
}

// Client names are ASCII product names; other bytes stay as they are.
bool NameBeginsWith(const std::string& name, std::string_view prefix)
{
    // Without this check std::equal would read past the end of a name shorter than the prefix.
    if (name.size() < prefix.size())
        return false;
    return std::equal(prefix.begin(), prefix.end(), name.begin(),
        [](char p, char c) { return p == static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
}

} // namespace

MCPClient MCPClient::disconnected() { return MCPClient{}; }

MCPClient MCPClient::fromInitializeParams(const JsonValue& params)
{
    const JsonValue* clientInfo = params.Find("clientInfo");
    MCPClient client;
    client.isConnected = true;
    client.name = TextMember(clientInfo, "name", "unknown");
    client.clientVersion = TextMember(clientInfo, "version", "");
    client.protocolVersion = TextMember(&params, "protocolVersion", "");
    return client;
}

bool MCPClient::isClaudeCode() const { return NameBeginsWith(name, "claude-code"); }
bool MCPClient::isClaude() const { return NameBeginsWith(name, "claude"); }
bool MCPClient::isGemini() const { return NameBeginsWith(name, "gemini"); }

std::optional<std::string> MCPClient::readingsPath() const
{
    if (!isConnected)
        return std::nullopt;
    // Tested before isClaude, because "claude-code" also begins with "claude" and would otherwise
    // get the general Claude folder.
    if (isClaudeCode())
        return "/Hints/AI/Claude Code/Readings";
    if (isClaude())
        return "/Hints/AI/Claude/Readings";
    if (isGemini())
        return "/Hints/AI/Gemini/Readings";
    return "/Hints/AI/Readings";
}
