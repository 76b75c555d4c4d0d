/*
 * Checks the access token that clients send as a Bearer header: how it is made, kept in a file and
 * compared. The fixture points XDG_CONFIG_HOME at a scratch folder, so the real token is never
 * touched. LoadOrCreate() then meets files of differing kind, mode and owner, and either returns
 * the stored token or writes a new one in its place. Matches() is tested without the fixture, as
 * it is given both the header and the token.
 */
#include "MCP/MCPAccessToken.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <vector>

namespace {

class MCPAccessTokenTest : public testing::Test {
protected:
    std::string TokenPath() const { return home.Path(".config/Vylanthor/mcp-token"); }
    mode_t Mode() const
    {
        // lstat() looks at a link itself, so a link left in place would fail the S_ISREG checks. A
        // missing file leaves the zeroed mode, which fails them too.
        struct stat info {};
        ::lstat(TokenPath().c_str(), &info);
        return info.st_mode;
    }

    ScratchFolder home;
    ScopedEnv config{"XDG_CONFIG_HOME", home.Path(".config")};
};

} // namespace

TEST_F(MCPAccessTokenTest, MakesAPrivateRandomTokenAndKeepsIt)
{
    EXPECT_EQ(MCPAccessToken::File().UnixPath(), TokenPath());
    const std::string token = MCPAccessToken::LoadOrCreate();
    EXPECT_TRUE(std::regex_match(token, std::regex("[0-9a-f]{64}")));
    EXPECT_EQ(home.Slurp(".config/Vylanthor/mcp-token"), token);
    EXPECT_TRUE(S_ISREG(Mode()));
    EXPECT_EQ(Mode() & 0777, 0600u);
    EXPECT_EQ(MCPAccessToken::LoadOrCreate(), token);

    std::filesystem::remove(TokenPath());
    EXPECT_NE(MCPAccessToken::LoadOrCreate(), token);
}

TEST_F(MCPAccessTokenTest, ReplacesAFileItCannotTrust)
{
    const std::string good(64, 'c');
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    // The string good has the shape of a valid token, so where it is used only the mode, the link
    // or the owner can be the reason for refusal. The link's target is itself 0600, which a check
    // that follows links would accept. The fifo has no writer, so a plain blocking open for
    // reading would hang the test.
    std::vector<Case> cases = {
        {"readable by the group",
            [&] {
                home.MakeFile(".config/Vylanthor/mcp-token", good);
                ::chmod(TokenPath().c_str(), 0640);
            }},
        {"readable by all",
            [&] {
                home.MakeFile(".config/Vylanthor/mcp-token", good);
                ::chmod(TokenPath().c_str(), 0604);
            }},
        {"link to a private file",
            [&] {
                const std::string target = home.MakeFile("elsewhere", good);
                ::chmod(target.c_str(), 0600);
                std::filesystem::create_symlink(target, TokenPath());
            }},
        {"fifo", [&] { ::mkfifo(TokenPath().c_str(), 0600); }},
        {"not a token",
            [&] {
                home.MakeFile(".config/Vylanthor/mcp-token", "short");
                ::chmod(TokenPath().c_str(), 0600);
            }},
    };
    // Only the superuser can give a file to another user.
    if (::geteuid() == 0)
        cases.push_back({"owned by another user", [&] {
                             home.MakeFile(".config/Vylanthor/mcp-token", good);
                             ::chmod(TokenPath().c_str(), 0600);
                             ASSERT_EQ(::chown(TokenPath().c_str(), 4242, 4242), 0);
                         }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Neither create_symlink() nor mkfifo() makes parent folders. The remove() after this
        // takes away a link, not its target, and does nothing when the path is missing.
        std::filesystem::create_directories(home.Path(".config/Vylanthor"));
        std::filesystem::remove(TokenPath());
        c.make();
        const std::string token = MCPAccessToken::LoadOrCreate();
        EXPECT_EQ(token.size(), 64u);
        EXPECT_NE(token, good);
        EXPECT_TRUE(S_ISREG(Mode()));
        EXPECT_EQ(Mode() & 0777, 0600u);
        EXPECT_EQ(home.Slurp(".config/Vylanthor/mcp-token"), token);
    }
    // A link is replaced, never followed: its target keeps its content.
    EXPECT_EQ(home.Slurp("elsewhere"), good);
}

TEST_F(MCPAccessTokenTest, ReadsAPrivateTokenWrittenByHand)
{
    const std::string good(64, 'e');
    // 65 bytes on disk give back 64: the line break at the end isn't part of the token.
    home.MakeFile(".config/Vylanthor/mcp-token", good + "\n");
    ::chmod(TokenPath().c_str(), 0600);
    EXPECT_EQ(MCPAccessToken::LoadOrCreate(), good);
}

TEST(MCPAccessToken, MatchesOnlyTheBearerOfThatToken)
{
    const std::string token = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    struct Case {
        std::string authorization;
        bool matches;
    };
    // The scheme matches in either case, but exactly one space must follow and the rest must equal
    // the token. The token ends in f, so its first 63 characters plus 0 keep the length and differ
    // only in the last place.
    std::vector<Case> cases = {
        {"Bearer " + token, true},
        {"bearer " + token, true},
        {"Bearer " + token + " ", false},
        {"Bearer  " + token, false},
        {"Basic " + token, false},
        {token, false},
        {"Bearer " + token.substr(0, 63) + "0", false},
        {"Bearer " + token.substr(0, 63), false},
        {"Bearer ", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.authorization);
        EXPECT_EQ(MCPAccessToken::Matches(c.authorization, token), c.matches);
    }
    // An empty token matches nothing; a plain comparison would find the empty rest of "Bearer "
    // equal to it.
    EXPECT_FALSE(MCPAccessToken::Matches("Bearer ", ""));
}
