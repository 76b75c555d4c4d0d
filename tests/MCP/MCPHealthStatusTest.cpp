/*
 * Checks which pipe states each health status holds and how a status reaches the rest of the
 * program. The first test is a plain table over the factories. The others register a
 * HealthObserver, cause a change by posting directly or by telling a server to disallow, start or
 * stop, and compare the last status that arrived. The current status belongs to the whole process,
 * so a test that builds on it posts its own first.
 */
#include "MCP/MCPHealthStatus.h"
#include "MCP/MCPHTTPTransport.h"
#include "MCP/MCPServer.h"
#include "platform/notifications/NotificationCenter.h"
#include "tests/MCP/MCPTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>

namespace {

using State = MCPPipeState;

TEST(MCPHealthStatusFactories, GiveTheirStates)
{
    struct Case {
        const char* name;
        MCPHealthStatus status;
        State in, out, http;
    };
    const Case cases[] = {
        {"new", MCPHealthStatus{}, State::disabled, State::disabled, State::disabled},
        {"disabled", MCPHealthStatus::disabled(), State::disabled, State::disabled, State::disabled},
        {"active", MCPHealthStatus::active(), State::active, State::active, State::active},
        {"stdinBroken", MCPHealthStatus::stdinBroken(), State::broken, State::active, State::disabled},
        {"stdoutBroken", MCPHealthStatus::stdoutBroken(), State::active, State::broken, State::disabled},
        {"disallowed", MCPHealthStatus::disallowedWithStdinState(State::broken), State::broken,
            State::disallowed, State::active},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.status.stdinState, c.in);
        EXPECT_EQ(c.status.stdoutState, c.out);
        EXPECT_EQ(c.status.httpState, c.http);
    }
    // Pins the number itself, which the comparisons by name above would not notice changing.
    EXPECT_EQ(static_cast<int>(State::disallowed), 3);
}

// Observes the health notification for the length of a test.
class HealthObserver {
public:
    // The callback captures this, so the observer must stay where it was built until the
    // destructor removes the token.
    HealthObserver()
    {
        token_ = platform::NotificationCenter::Default().AddObserver(
            MCPHealthDidChangeNotification, [this](const auto& notification) {
                object = notification.object;
                // Without the key received stays unset, which differs from every real status.
                const auto found = notification.userInfo.find(MCPHealthStatusKey);
                if (found != notification.userInfo.end())
                    received = std::any_cast<MCPHealthStatus>(found->second);
            });
    }
    ~HealthObserver() { platform::NotificationCenter::Default().RemoveObserver(token_); }

    std::optional<MCPHealthStatus> received;
    // Starts as a non-null address, so finding nullptr later proves that the callback ran.
    const void* object = &token_;

private:
    platform::NotificationCenter::Token token_ = 0;
};

TEST(MCPHealthStatusPost, MakesTheStatusCurrentAndTellsObservers)
{
    HealthObserver observer;
    MCPHealthStatus::post(MCPHealthStatus::stdoutBroken());
    ASSERT_TRUE(MCPHealthStatus::currentStatus());
    EXPECT_EQ(*MCPHealthStatus::currentStatus(), MCPHealthStatus::stdoutBroken());
    EXPECT_EQ(observer.received, MCPHealthStatus::stdoutBroken());
    EXPECT_EQ(observer.object, nullptr);
}

using MCPHealthOfServer = MCPServerFixture;

TEST_F(MCPHealthOfServer, DisallowKeepsTheStdinStateOfTheCurrentStatus)
{
    // Posted before the observer exists, so received can only come from disallow, and its broken
    // stdin only from the current status.
    MCPHealthStatus::post(MCPHealthStatus::stdinBroken());
    HealthObserver observer;
    LogCapture log;
    server.disallow();
    EXPECT_EQ(observer.received, MCPHealthStatus::disallowedWithStdinState(State::broken));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"MCP: outbound disallowed by document prefs"});
}

TEST_F(MCPHealthOfServer, StartReportsWhetherHttpRuns)
{
    server.addTransport(std::make_unique<MCPTestTransport>());
    HealthObserver observer;
    server.start();
    MCPHealthStatus expected = MCPHealthStatus::active();
    // Whether HTTP came up is asked of the server, not assumed: all three states are active, or
    // only the last is broken.
    expected.httpState = server.httpTransport().isValid() ? State::active : State::broken;
    EXPECT_EQ(observer.received, expected);
    server.stop();
    EXPECT_EQ(observer.received, MCPHealthStatus::disabled());
}

} // namespace
