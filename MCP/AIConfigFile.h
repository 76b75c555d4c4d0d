#pragma once

#include "foundation/json/JsonValue.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The entry that lets one AI client find the MCP server, kept in that client's
// own JSON configuration file under "mcpServers" / "vylanthor". Every value is
// computed on each call; the files are the only state. Nothing else in a file is
// changed, and a file that does not parse is never replaced.
class AIConfigFile {
public:
    virtual ~AIConfigFile() = default;

    // The configuration file and the folder whose existence means the client is installed.
    virtual std::string filename() const;
    virtual std::string installationFilename() const;
    std::string product() const { return "vylanthor"; }
    // The running program, and the bridge beside it ("vylanthor-mcp-bridge").
    static std::string executablePath();
    static std::string bridgePath();

    bool isInstalled() const;
    bool exists() const;
    // The file's content, or none when it cannot be read.
    std::optional<std::string> read() const;
    // Replaces the content atomically, keeping the file's mode; creates missing folders.
    bool write(std::string_view bytes) const;
    bool remove() const;

    // An empty object for a missing or empty file; none when the content is not an object.
    std::optional<JsonValue> load() const;
    // Writes the object (pretty, "/" unescaped); false, nothing written, when it cannot be.
    bool save(const JsonValue& root) const;

    bool alreadyInstalled() const;
    virtual bool isOutdated() const { return false; }
    virtual void installWithURL(std::string_view url) = 0;
    virtual void install() = 0;
    void uninstall();
};

// The Claude desktop application; starts the bridge.
class ClaudeConfigFile : public AIConfigFile {
public:
    bool isOutdated() const override;
    void installWithURL(std::string_view url) override;
    void install() override;
};

// The Gemini command-line client; starts the bridge.
class GeminiConfigFile : public AIConfigFile {
public:
    std::string filename() const override;
    std::string installationFilename() const override;
    bool isOutdated() const override;
    void installWithURL(std::string_view url) override;
    void install() override;
};

// Claude Code; talks HTTP to the application, with the access token as a header.
class ClaudeCodeConfigFile : public AIConfigFile {
public:
    std::string filename() const override;
    std::string installationFilename() const override;
    bool isOutdated() const override;
    void installWithURL(std::string_view url) override;
    void install() override;
};

using AIConfigFiles = std::vector<std::unique_ptr<AIConfigFile>>;
