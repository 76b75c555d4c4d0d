#pragma once

#include "MCP/MCPMessage.h"
#include "MCP/MCPServer.h"
#include "MCP/MCPTransport.h"
#include "foundation/json/JsonReader.h"
#include "foundation/json/JsonValue.h"
#include "platform/dispatch/MainQueue.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string_view>
#include <thread>
#include <vector>

// A transport that keeps every message handed to it, for the server's tests.
class MCPTestTransport : public MCPTransport {
public:
    bool start() override { return true; }
    void stop() override {}
    bool isValid() const override { return valid; }
    void response(const MCPMessage& message) override { sent.push_back(message.asDictionary()); }

    bool valid = true;
    std::vector<JsonValue> sent;
};

// The value with every object's members in key order, so replies compare whatever order they were built in.
inline JsonValue Sorted(const JsonValue& value)
{
    if (value.IsArray()) {
        JsonValue::Array elements;
        for (const JsonValue& element : value.Elements())
            elements.push_back(Sorted(element));
        return JsonValue::MakeArray(std::move(elements));
    }
    if (!value.IsObject())
        return value;
    JsonValue::Object members;
    for (const auto& [key, member] : value.Members())
        members.emplace_back(key, Sorted(member));
    std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return JsonValue::MakeObject(std::move(members));
}

inline JsonValue SortedJson(std::string_view text) { return Sorted(JsonReader::Read(text).value); }

// Checks the condition until it holds or five seconds have passed; whether it holds.
inline bool WaitUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Runs the main queue until the condition holds or five seconds have passed; whether it holds.
inline bool DrainMainQueueUntil(const std::function<bool()>& condition)
{
    return WaitUntil([&] {
        platform::MainQueue::RunPending();
        return condition();
    });
}

// A server whose transports are idle until a test starts them, with the AI clients'
// files and the access token in a scratch home, and a transport to send requests from.
class MCPServerFixture : public testing::Test {
protected:
    // The one reply to text sent from origin; null when there was none or more than one.
    JsonValue ReplyTo(std::string_view text)
    {
        origin.sent.clear();
        server.process(text, origin);
        return origin.sent.size() == 1 ? Sorted(origin.sent.front()) : JsonValue();
    }

    ScratchFolder home;
    ScopedEnv homeEnv{"HOME", home.Path()};
    ScopedEnv configEnv{"XDG_CONFIG_HOME", home.Path(".config")};
    MCPServer server{0, -1, -1};
    MCPTestTransport origin;
};
