#include "MCP/AIConfigFile.h"

#include "MCP/MCPAccessToken.h"
#include "foundation/files/PathText.h"
#include "foundation/files/SFile.h"
#include "foundation/json/JsonReader.h"
#include "foundation/json/JsonWriter.h"
#include "platform/log/Log.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

constexpr std::string_view kServers = "mcpServers";
constexpr std::string_view kBridgeName = "vylanthor-mcp-bridge";
constexpr std::string_view kDefaultURL = "http://127.0.0.1:7765/mcp";
// Another program rewriting the file while we merge: merge into its new content,
// a few times at most.
constexpr int kMergeAttempts = 3;

// A file or folder under a folder that may be unknown (no home folder): then none.
std::string Under(const std::string& folder, std::string_view relative)
{
    return folder.empty() ? folder : PathText::AppendComponent(folder, relative);
}

std::string ConfigHome() { return PathText::XDGFolder("XDG_CONFIG_HOME", ".config"); }

// A missing or empty file is an empty object; content that is not a JSON object,
// and a file that exists but cannot be read, give none.
std::optional<JsonValue> Parse(bool exists, const std::optional<std::string>& bytes)
{
    if (!bytes)
        return exists ? std::nullopt : std::optional<JsonValue>(JsonValue::MakeObject());
    if (bytes->empty())
        return JsonValue::MakeObject();
    JsonReadResult read = JsonReader::Read(*bytes);
    if (!read.ok() || !read.value.IsObject())
        return std::nullopt;
    return std::move(read.value);
}

// Members compared whatever their order, so an entry another program rewrote in
// its own order still counts as ours.
bool SameEntry(const JsonValue& a, const JsonValue& b)
{
    if (!a.IsObject() || !b.IsObject())
        return a == b;
    if (a.size() != b.size())
        return false;
    for (const auto& [key, value] : a.Members()) {
        const JsonValue* other = b.Find(key);
        if (!other || !SameEntry(value, *other))
            return false;
    }
    return true;
}

void LeaveUnchanged(const AIConfigFile& file)
{
    platform::Log::Write("MCP", "left " + file.filename() + " unchanged: it holds no usable JSON object");
}

// Sets the entry, or removes it with none. The file is written only when the entry
// changes, from content read again just before, so that nothing another program
// wrote meanwhile is lost.
void ChangeEntry(const AIConfigFile& file, const std::optional<JsonValue>& entry)
{
    for (int attempt = 0; attempt < kMergeAttempts; ++attempt) {
        const bool exists = file.exists();
        if (!entry && !exists)
            return;
        const std::optional<std::string> before = file.read();
        std::optional<JsonValue> root = Parse(exists, before);
        JsonValue* servers = root ? root->Find(kServers) : nullptr;
        if (!root || (servers && !servers->IsObject())) {
            LeaveUnchanged(file);
            return;
        }
        const JsonValue* current = servers ? servers->Find(file.product()) : nullptr;
        if (entry ? current && SameEntry(*current, *entry) : !current)
            return;
        if (!servers)
            servers = root->Set(std::string(kServers), JsonValue::MakeObject());
        if (entry)
            servers->Set(file.product(), *entry);
        else
            servers->Erase(file.product());
        if (file.read() == before) {
            file.save(*root);
            return;
        }
    }
}

// The entry under "mcpServers", when the file holds one.
std::optional<JsonValue> InstalledEntry(const AIConfigFile& file)
{
    const std::optional<JsonValue> root = file.load();
    const JsonValue* servers = root ? root->Find(kServers) : nullptr;
    const JsonValue* entry = servers ? servers->Find(file.product()) : nullptr;
    if (!entry)
        return std::nullopt;
    return *entry;
}

// The clients that start the bridge: an entry that names the application itself, or
// one that speaks HTTP (under the client's own member name), is an older form.
bool BridgeEntryIsOutdated(const AIConfigFile& file, std::string_view httpMember)
{
    const std::optional<JsonValue> entry = InstalledEntry(file);
    if (!entry)
        return false;
    if (entry->Find(httpMember))
        return true;
    const JsonValue* command = entry->Find("command");
    return command && command->IsString() && command->AsString() == AIConfigFile::executablePath();
}

void InstallBridgeEntry(const AIConfigFile& file)
{
    JsonValue entry = JsonValue::MakeObject();
    entry.Set("command", JsonValue::String(AIConfigFile::bridgePath()));
    entry.Set("args", JsonValue::MakeArray());
    ChangeEntry(file, entry);
}

// The Authorization header value the HTTP entry carries; none without a token.
std::optional<std::string> CurrentAuthorization()
{
    const std::string token = MCPAccessToken::LoadOrCreate();
    if (token.empty())
        return std::nullopt;
    return "Bearer " + token;
}

std::optional<std::string> AuthorizationOf(const JsonValue& entry)
{
    const JsonValue* headers = entry.Find("headers");
    const JsonValue* authorization = headers ? headers->Find("Authorization") : nullptr;
    if (!authorization || !authorization->IsString())
        return std::nullopt;
    return authorization->AsString();
}

} // namespace

std::string AIConfigFile::filename() const
{
    return Under(ConfigHome(), "Claude/claude_desktop_config.json");
}

std::string AIConfigFile::installationFilename() const { return Under(ConfigHome(), "Claude"); }

std::string AIConfigFile::executablePath()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

std::string AIConfigFile::bridgePath()
{
    const std::string executable = executablePath();
    if (executable.empty())
        return executable;
    return (std::filesystem::path(executable).parent_path() / kBridgeName).string();
}

bool AIConfigFile::isInstalled() const
{
    const std::string folder = installationFilename();
    return !folder.empty() && SFile(folder).IsDirectory();
}

bool AIConfigFile::exists() const
{
    const std::string path = filename();
    return !path.empty() && SFile(path).Exists();
}

std::optional<std::string> AIConfigFile::read() const
{
    const std::string path = filename();
    if (path.empty())
        return std::nullopt;
    return SFile(path).ReadData();
}

bool AIConfigFile::write(std::string_view bytes) const
{
    const std::string path = filename();
    if (path.empty())
        return false;
    const SFile file(path);
    // A file made here may come to hold the access token: only the user reads it.
    // An existing one keeps its mode.
    return exists() ? file.Create(bytes) : file.CreatePrivate(bytes);
}

bool AIConfigFile::remove() const
{
    const std::string path = filename();
    return !path.empty() && ::unlink(path.c_str()) == 0;
}

std::optional<JsonValue> AIConfigFile::load() const { return Parse(exists(), read()); }

bool AIConfigFile::save(const JsonValue& root) const
{
    if (!root.IsObject())
        return false;
    return write(JsonWriter::Write(root, JsonWriter::Style::Pretty));
}

bool AIConfigFile::alreadyInstalled() const { return InstalledEntry(*this).has_value(); }

void AIConfigFile::uninstall() { ChangeEntry(*this, std::nullopt); }

bool ClaudeConfigFile::isOutdated() const { return BridgeEntryIsOutdated(*this, "url"); }

void ClaudeConfigFile::installWithURL(std::string_view) { install(); }

void ClaudeConfigFile::install() { InstallBridgeEntry(*this); }

std::string GeminiConfigFile::filename() const
{
    return Under(PathText::HomeFolder(), ".gemini/settings.json");
}

std::string GeminiConfigFile::installationFilename() const
{
    return Under(PathText::HomeFolder(), ".gemini");
}

bool GeminiConfigFile::isOutdated() const { return BridgeEntryIsOutdated(*this, "httpUrl"); }

void GeminiConfigFile::installWithURL(std::string_view) { install(); }

void GeminiConfigFile::install() { InstallBridgeEntry(*this); }

std::string ClaudeCodeConfigFile::filename() const { return Under(PathText::HomeFolder(), ".claude.json"); }

std::string ClaudeCodeConfigFile::installationFilename() const { return PathText::HomeFolder(); }

bool ClaudeCodeConfigFile::isOutdated() const
{
    const std::optional<JsonValue> entry = InstalledEntry(*this);
    if (!entry)
        return false;
    const JsonValue* type = entry->Find("type");
    if (type && type->AsString() == "stdio")
        return true;
    return AuthorizationOf(*entry) != CurrentAuthorization();
}

void ClaudeCodeConfigFile::installWithURL(std::string_view url)
{
    JsonValue entry = JsonValue::MakeObject();
    entry.Set("type", JsonValue::String("http"));
    entry.Set("url", JsonValue::String(std::string(url)));
    if (const std::optional<std::string> authorization = CurrentAuthorization()) {
        JsonValue headers = JsonValue::MakeObject();
        headers.Set("Authorization", JsonValue::String(*authorization));
        entry.Set("headers", std::move(headers));
    }
    ChangeEntry(*this, entry);
}

void ClaudeCodeConfigFile::install() { installWithURL(kDefaultURL); }
