/*
 * Checks how the application's entry is written to, recognised in and removed from the JSON
 * settings files of three AI clients. The fixture points HOME and XDG_CONFIG_HOME at a scratch
 * folder, so filename() resolves inside it and not in the real user's home. Tests common to the
 * clients loop over kClients, run install() or uninstall() on a real file and compare the parsed
 * result with ExpectedEntry(). File modes and inode numbers are read as well, since the content
 * alone can't show whether a file was replaced or left alone.
 */
#include "MCP/AIConfigFile.h"

#include "MCP/MCPAccessToken.h"
#include "foundation/json/JsonReader.h"
#include "foundation/json/JsonWriter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Factory = std::function<std::unique_ptr<AIConfigFile>()>;

struct Client {
    const char* name;
    Factory make;
};

// The order matters: the cases in UpgradesTheOlderFormsOfTheEntry pick a client by index, so 0
// must stay Claude, 1 Gemini and 2 Claude Code.
const Client kClients[] = {
    {"Claude", [] { return std::make_unique<ClaudeConfigFile>(); }},
    {"Gemini", [] { return std::make_unique<GeminiConfigFile>(); }},
    {"Claude Code", [] { return std::make_unique<ClaudeCodeConfigFile>(); }},
};

JsonValue Parsed(std::string_view text)
{
    JsonReadResult read = JsonReader::Read(text);
    EXPECT_TRUE(read.ok()) << read.error << " in " << text;
    return read.value;
}

struct stat Stat(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

// Every client's files in a home folder of the test's own.
class AIConfigFileTest : public ::testing::Test {
protected:
    AIConfigFileTest()
        : home_("HOME", scratch_.MakeFolder("home")),
          config_("XDG_CONFIG_HOME", scratch_.MakeFolder("home/.config"))
    {
    }

    // What each client's entry is when freshly installed.
    static JsonValue ExpectedEntry(const AIConfigFile& file)
    {
        // Only this client gets a URL entry; the others get the path of the bridge program. The
        // header is left out when the token is empty. With the token "ab" the text ends in "Bearer
        // ab"}}, where the first brace closes the headers and the second the entry.
        if (dynamic_cast<const ClaudeCodeConfigFile*>(&file)) {
            const std::string token = MCPAccessToken::LoadOrCreate();
            const std::string headers
                = token.empty() ? "" : R"(,"headers":{"Authorization":"Bearer )" + token + "\"}";
            return Parsed(R"({"type":"http","url":"http://127.0.0.1:7765/mcp")" + headers + "}");
        }
        return Parsed(R"({"command":")" + AIConfigFile::bridgePath() + R"(","args":[]})");
    }

    static void Write(const AIConfigFile& file, std::string_view content)
    {
        std::filesystem::create_directories(std::filesystem::path(file.filename()).parent_path());
        ASSERT_TRUE(SFile(file.filename()).Create(content));
    }

    static JsonValue Content(const AIConfigFile& file) { return Parsed(file.read().value_or("")); }

    // Must stay the first member: members are built in declaration order, and both ScopedEnv
    // initialisers call scratch_.MakeFolder(). Destruction runs the other way, so the variables go
    // before the folder they point into.
    ScratchFolder scratch_;
    ScopedEnv home_;
    ScopedEnv config_;
};

TEST_F(AIConfigFileTest, FindsEachClientsFileWhereItsLinuxBuildKeepsIt)
{
    const std::string home = scratch_.Path("home");
    ClaudeConfigFile claude;
    GeminiConfigFile gemini;
    ClaudeCodeConfigFile claudeCode;
    EXPECT_EQ(claude.filename(), home + "/.config/Claude/claude_desktop_config.json");
    EXPECT_EQ(gemini.filename(), home + "/.gemini/settings.json");
    EXPECT_EQ(claudeCode.filename(), home + "/.claude.json");
    // The first two clients count as installed only once their settings folder exists; Claude Code
    // counts even in an empty home.
    EXPECT_FALSE(claude.isInstalled());
    EXPECT_FALSE(gemini.isInstalled());
    EXPECT_TRUE(claudeCode.isInstalled());
    scratch_.MakeFolder("home/.config/Claude");
    scratch_.MakeFolder("home/.gemini");
    EXPECT_TRUE(claude.isInstalled());
    EXPECT_TRUE(gemini.isInstalled());

    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    EXPECT_EQ(AIConfigFile::executablePath(), self.string());
    EXPECT_EQ(AIConfigFile::bridgePath(), (self.parent_path() / "vylanthor-mcp-bridge").string());
}

TEST_F(AIConfigFileTest, InstallCreatesAMissingFileHoldingOnlyTheEntry)
{
    for (const Client& client : kClients) {
        SCOPED_TRACE(client.name);
        const auto file = client.make();
        ASSERT_FALSE(file->exists());
        file->install();
        JsonValue expected = JsonValue::MakeObject();
        expected.Set("mcpServers", JsonValue::MakeObject())->Set("vylanthor", ExpectedEntry(*file));
        EXPECT_EQ(Content(*file), expected);
        EXPECT_TRUE(file->alreadyInstalled());
        EXPECT_FALSE(file->isOutdated());
        // The entry may carry the access token.
        EXPECT_EQ(Stat(file->filename()).st_mode & 0777, 0600u);
    }
    // Paths are written as they are, not with "\/".
    EXPECT_NE(GeminiConfigFile().read()->find("\"" + AIConfigFile::bridgePath() + "\""), std::string::npos);
}

TEST_F(AIConfigFileTest, InstallAndUninstallKeepEverythingElseInTheFile)
{
    // Holds what a careless rewrite would lose: a second server, a fraction, a nested null and an
    // unrelated setting. The old entry has only a command, so Claude Code's result also shows that
    // install() replaces the entry whole and merges nothing.
    const std::string before
        = R"({"theme":"dark","mcpServers":{"other":{"command":"/usr/bin/x","args":["a"]},)"
          R"("vylanthor":{"command":"old"}},"numbers":[1,2.5,{"deep":null}]})";
    for (const Client& client : kClients) {
        SCOPED_TRACE(client.name);
        const auto file = client.make();
        Write(*file, before);
        ::chmod(file->filename().c_str(), 0640);

        file->install();
        JsonValue expected = Parsed(before);
        expected.Find("mcpServers")->Set("vylanthor", ExpectedEntry(*file));
        EXPECT_EQ(Content(*file), expected);
        // Mode 0640 differs from the 0600 of a newly created file, so this shows that the existing
        // mode is carried over.
        EXPECT_EQ(Stat(file->filename()).st_mode & 0777, 0640u);

        file->uninstall();
        expected.Find("mcpServers")->Erase("vylanthor");
        EXPECT_EQ(Content(*file), expected);
        EXPECT_EQ(Stat(file->filename()).st_mode & 0777, 0640u);
    }
}

TEST_F(AIConfigFileTest, RewritesAFileOnlyWhenTheEntryMustChange)
{
    for (const Client& client : kClients) {
        SCOPED_TRACE(client.name);
        const auto file = client.make();
        // The same entry with its members in another order is still the same entry.
        JsonValue reordered = JsonValue::MakeObject();
        const JsonValue entry = ExpectedEntry(*file);
        // Adding the members backwards turns command, args into args, command: equal as JSON,
        // though not as text.
        for (auto member = entry.Members().rbegin(); member != entry.Members().rend(); ++member)
            reordered.Set(member->first, member->second);
        Write(*file, R"({"mcpServers":{"vylanthor":)" + JsonWriter::Write(reordered) + "}}");
        const std::string bytes = file->read().value_or("");
        // The inode tells a rewrite from no rewrite even when the bytes agree. This works because
        // a real change must give the path a new inode, as the first uninstall() below confirms;
        // the second finds no entry and must leave the file alone.
        const ino_t inode = Stat(file->filename()).st_ino;

        file->install();
        file->installWithURL("http://127.0.0.1:7765/mcp");
        EXPECT_EQ(Stat(file->filename()).st_ino, inode);
        EXPECT_EQ(file->read(), bytes);

        file->uninstall();
        const ino_t uninstalled = Stat(file->filename()).st_ino;
        EXPECT_NE(uninstalled, inode);
        file->uninstall();
        EXPECT_EQ(Stat(file->filename()).st_ino, uninstalled);
    }
}

TEST_F(AIConfigFileTest, LeavesAFileItCannotUseUntouched)
{
    // Three kinds of content: text that isn't valid JSON (a broken object, a 0xFF byte, blanks, a
    // trailing comma), a root that isn't an object, and an mcpServers that isn't one. install()
    // must not put a fresh object in place of any of them.
    const char* contents[] = {
        "{ not json",
        "[1,2]",
        "\"text\"",
        R"({"mcpServers":5})",
        R"({"mcpServers":[]})",
        "{\"a\":\"\xFF\"}",
        "   ",
        R"({"a":1,})",
    };
    LogCapture log;
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        for (const Client& client : kClients) {
            SCOPED_TRACE(client.name);
            const auto file = client.make();
            Write(*file, content);
            file->install();
            file->uninstall();
            EXPECT_EQ(file->read(), content);
            EXPECT_FALSE(file->alreadyInstalled());
            EXPECT_FALSE(file->isOutdated());
        }
    }
    EXPECT_FALSE(log.Lines().empty());

    // One that cannot be read at all.
    ClaudeCodeConfigFile folder;
    // The loop left a regular file at this path. It has to go before MakeFile() can make a folder
    // of the same name, which can't be read as a file.
    std::filesystem::remove(folder.filename());
    scratch_.MakeFile("home/.claude.json/inside", "kept");
    folder.install();
    folder.uninstall();
    EXPECT_EQ(scratch_.Slurp("home/.claude.json/inside"), "kept");
}

TEST_F(AIConfigFileTest, UninstallCreatesNothing)
{
    for (const Client& client : kClients) {
        SCOPED_TRACE(client.name);
        const auto file = client.make();
        file->uninstall();
        EXPECT_FALSE(file->exists());
        EXPECT_FALSE(file->alreadyInstalled());
    }
    // Not even the parent folder may appear, since isInstalled() takes that folder as the sign
    // that the client is there.
    EXPECT_FALSE(std::filesystem::exists(scratch_.Path("home/.gemini")));
}

TEST_F(AIConfigFileTest, CountsOnlyAnEntryUnderMcpServersAsInstalled)
{
    const char* contents[] = {"", "{}", R"({"vylanthor":{}})", R"({"mcpServers":{"other":{}}})"};
    ClaudeConfigFile file;
    EXPECT_FALSE(file.alreadyInstalled());
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        Write(file, content);
        EXPECT_FALSE(file.alreadyInstalled());
    }
    // Only the presence of the entry counts here, not its content; judging the content is left to
    // isOutdated().
    Write(file, R"({"mcpServers":{"vylanthor":{"command":"anything"}}})");
    EXPECT_TRUE(file.alreadyInstalled());
}

TEST_F(AIConfigFileTest, UpgradesTheOlderFormsOfTheEntry)
{
    const std::string application = AIConfigFile::executablePath();
    const std::string token = MCPAccessToken::LoadOrCreate();
    const std::string current
        = token.empty() ? "" : R"(,"headers":{"Authorization":"Bearer )" + token + "\"}";
    struct Case {
        size_t client;
        std::string entry;
        bool outdated;
    };
    // An entry is outdated when it has a form known for that client: a lone url for Claude but not
    // for Gemini, httpUrl for Gemini, and the application's own path as command for all three. A
    // foreign command is not outdated. For Claude Code another port is accepted, a wrong token is
    // not, and a missing header matters only if there is a token.
    const Case cases[] = {
        {0, R"({"url":"http://127.0.0.1:7765/mcp"})", true},
        {0, R"({"command":")" + application + R"(","args":[]})", true},
        {0, R"({"command":"/opt/other/program"})", false},
        {0, R"({"httpUrl":"http://127.0.0.1:7765/mcp","command":"/x"})", false},
        {1, R"({"httpUrl":"http://127.0.0.1:7765/mcp"})", true},
        {1, R"({"command":")" + application + R"("})", true},
        {1, R"({"url":"http://127.0.0.1:7765/mcp"})", false},
        {2, R"({"type":"stdio","command":")" + application + R"("})", true},
        {2, R"({"type":"http","url":"http://127.0.0.1:9999/mcp")" + current + "}", false},
        {2, R"({"type":"http","url":"http://127.0.0.1:7765/mcp","headers":{"Authorization":"Bearer stale"}})",
            true},
        {2, R"({"type":"http","url":"http://127.0.0.1:7765/mcp"})", !token.empty()},
    };
    for (const Case& c : cases) {
        const Client& client = kClients[c.client];
        SCOPED_TRACE(std::string(client.name) + " " + c.entry);
        const auto file = client.make();
        Write(*file, R"({"mcpServers":{"other":{"command":"/bin/true"},"vylanthor":)" + c.entry + "}}");
        EXPECT_EQ(file->isOutdated(), c.outdated);

        // An explicit install brings even an entry that isn't outdated to the current form, such
        // as the one with /opt/other/program or port 9999.
        file->installWithURL("http://127.0.0.1:7765/mcp");
        const JsonValue content = Content(*file);
        EXPECT_EQ(*content.Find("mcpServers")->Find("vylanthor"), ExpectedEntry(*file));
        EXPECT_NE(content.Find("mcpServers")->Find("other"), nullptr);
        EXPECT_FALSE(file->isOutdated());
    }
}

TEST_F(AIConfigFileTest, ClaudeCodeTakesTheServersURL)
{
    ClaudeCodeConfigFile file;
    // install() writes port 7765; a URL given here is stored as it is, and its different port
    // doesn't make the entry outdated.
    file.installWithURL("http://127.0.0.1:8123/mcp");
    const JsonValue content = Content(file);
    const JsonValue* entry = content.Find("mcpServers")->Find("vylanthor");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Find("url")->AsString(), "http://127.0.0.1:8123/mcp");
    EXPECT_FALSE(file.isOutdated());
}

} // namespace
