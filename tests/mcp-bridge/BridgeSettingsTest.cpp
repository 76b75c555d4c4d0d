/*
 * Checks how the bridge finds its port, its token and its configuration folder. The port comes
 * from an environment variable or else from a preference file, and the two are parsed by different
 * rules: strictly for the variable, leniently for the file. The file tests work in a scratch
 * folder that XDG_CONFIG_HOME points to, so the user's own settings are not read.
 */
#include "mcp-bridge/BridgeSettings.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The three escaped bytes are the trade mark sign in UTF-8. The space after them also ends the
// last hex escape.
const std::string kPreferenceFile = "Vylanthor/Vylanthor\xE2\x84\xA2 Preferences";

// Puts the text between the tags unchanged, so callers pass the leading blank themselves. Other
// elements stand before and after, so the port must be picked out by its tag.
std::string Preferences(std::string_view port)
{
    return "<preferences >\n<MapFont > Helvetica</MapFont>\n<MCPPort >" + std::string(port)
        + "</MCPPort>\n<AllowMCP > 1</AllowMCP>\n</preferences>\n";
}

TEST(BridgeSettingsTest, ReadsThePortTextOfTheEnvironmentStrictly)
{
    struct Case {
        const char* text;
        std::optional<uint16_t> port;
    };
    // The whole text must be one number from 0 to 65535 with at most one sign. "-0" passes because
    // its value is 0, while blanks, trailing letters and 65536 give no port at all instead of a
    // nearby one.
    const Case cases[] = {
        {"8123", 8123},
        {"+8123", 8123},
        {"0", 0},
        {"-0", 0},
        {"+0", 0},
        {"00080", 80},
        {"65535", 65535},
        {"65536", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"-5", std::nullopt},
        {" 8123", std::nullopt},
        {"8123 ", std::nullopt},
        {"8123x", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"+-1", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BridgeSettings::PortFromText(c.text), c.port);
    }
}

TEST(BridgeSettingsTest, ReadsTheStoredPortAsTheApplicationDoes)
{
    struct Case {
        std::string xml;
        uint16_t port;
    };
    // Negative values are the upper half of the port range: -1 is 65536 - 1 = 65535. A leading
    // number counts even with letters after it, the last of several elements wins, and 0, no
    // number or an unclosed element gives the default 7765.
    const Case cases[] = {
        {Preferences(" 8123"), 8123},
        // The application stores the 16 bits signed.
        {Preferences(" -1"), 65535},
        {Preferences(" -32768"), 32768},
        {Preferences(" 0"), 7765},
        {Preferences(" 12abc"), 12},
        {Preferences(" abc"), 7765},
        {Preferences(""), 7765},
        // Out of range: the nearest limit, as the application's own reading gives.
        {Preferences(" 70000"), 32767},
        {"<preferences >\n<MCPPortOld > 9</MCPPortOld>\n</preferences>", 7765},
        {"<preferences ><MCPPort/></preferences>", 7765},
        {"<preferences ><MCPPort>4242</MCPPort></preferences>", 4242},
        {"<preferences ><MCPPort > 1</MCPPort><MCPPort > 2</MCPPort></preferences>", 2},
        {"<preferences ><MCPPort > 99", 7765},
        {"", 7765},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        EXPECT_EQ(BridgeSettings::PortFromPreferences(c.xml), c.port);
    }
}

TEST(BridgeSettingsTest, TakesThePortFromTheEnvironmentThenThePreferenceFile)
{
    ScratchFolder scratch;
    ScopedEnv config("XDG_CONFIG_HOME", scratch.Path());
    {
        // Without the variable and without a file the default applies. The file written next is
        // seen by the second call, so Load does not keep an earlier result.
        ScopedEnv port("VYLANTHOR_MCP_PORT", std::nullopt);
        EXPECT_EQ(BridgeSettings::Load().port, 7765);
        scratch.MakeFile(kPreferenceFile, Preferences(" 9001"));
        EXPECT_EQ(BridgeSettings::Load().port, 9001);
    }
    const struct {
        const char* variable;
        // A readable 0 is taken as it is and does not fall back, unlike a 0 in the preferences.
        // Text that is not a port falls through to the 9001 left in the file above.
        uint16_t port;
    } cases[] = {{"4100", 4100}, {"0", 0}, {"", 9001}, {"41x", 9001}, {"70000", 9001}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        ScopedEnv port("VYLANTHOR_MCP_PORT", c.variable);
        EXPECT_EQ(BridgeSettings::Load().port, c.port);
    }
}

TEST(BridgeSettingsTest, TakesTheTokenOnlyFromTheUsersOwnRegularFile)
{
    ScratchFolder scratch;
    struct Case {
        const char* name;
        std::string content;
        std::string token;
    };
    // Line breaks at the end are dropped, but one inside the text voids the whole token, since it
    // would start a new header line in the request.
    const Case cases[] = {
        {"plain", "0123abcd", "0123abcd"},
        {"trailing line feed", "0123abcd\r\n", "0123abcd"},
        {"header injection", "abc\r\nX-Other: 1", ""},
        {"blank inside", "abc def", ""},
        {"not ASCII", "abc\xC3\xA9", ""},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BridgeSettings::TokenFromFile(scratch.MakeFile("token", c.content)), c.token);
    }
    EXPECT_EQ(BridgeSettings::TokenFromFile(scratch.Path("missing")), "");
    scratch.MakeFolder("folder");
    EXPECT_EQ(BridgeSettings::TokenFromFile(scratch.Path("folder")), "");
    // The target's content would be a valid token, so the empty result comes from the link itself.
    std::filesystem::create_symlink(scratch.MakeFile("target", "secret"), scratch.Path("link"));
    EXPECT_EQ(BridgeSettings::TokenFromFile(scratch.Path("link")), "");
    const std::string foreign = scratch.MakeFile("foreign", "secret");
    // Giving a file to another user normally needs root, so for ordinary users this check is
    // skipped.
    if (::chown(foreign.c_str(), 12345, 12345) == 0) {
        EXPECT_EQ(BridgeSettings::TokenFromFile(foreign), "");
    }
    // Opening a FIFO for reading normally blocks until a writer appears. There is none here, so a
    // reader that waited would hang the test.
    ASSERT_EQ(::mkfifo(scratch.Path("fifo").c_str(), 0600), 0);
    EXPECT_EQ(BridgeSettings::TokenFromFile(scratch.Path("fifo")), "");
}

TEST(BridgeSettingsTest, FindsTheConfigurationFolderAsTheApplicationDoes)
{
    ScopedEnv home("HOME", "/home/someone/");
    {
        ScopedEnv config("XDG_CONFIG_HOME", "/elsewhere/config/");
        EXPECT_EQ(BridgeSettings::ConfigFolder(), "/elsewhere/config/Vylanthor");
    }
    // An empty or relative value counts as not set, and the folder is then found under HOME. A
    // slash at the end of either variable must not be doubled.
    for (const char* unusable : {"", "relative/config"}) {
        ScopedEnv config("XDG_CONFIG_HOME", unusable);
        EXPECT_EQ(BridgeSettings::ConfigFolder(), "/home/someone/.config/Vylanthor");
    }
}

} // namespace
