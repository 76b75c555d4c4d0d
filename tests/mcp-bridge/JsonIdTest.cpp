/*
 * Checks the scanner that finds the id of a JSON-RPC message without building a document. It has
 * to validate the whole line, because a line that is not one well-formed object must yield neither
 * an id nor a notification. The last test feeds extreme nesting, which the scanner must refuse and
 * still return.
 */
#include "mcp-bridge/JsonId.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(JsonIdTest, FindsTheTopLevelIdOfWellFormedObjectsOnly)
{
    struct Case {
        std::string line;
        bool isObject;
        std::optional<std::string> id;
    };
    const Case cases[] = {
        {R"({"jsonrpc":"2.0","id":5,"method":"ping"})", true, "5"},
        {R"({"id":"a \"b\" \\","method":"x"})", true, R"("a \"b\" \\")"},
        {R"({"id":null,"method":"x"})", true, "null"},
        {R"({"id":-1.5e+3})", true, "-1.5e+3"},
        {R"( { "id" : [ 1 , { "k" : "v w" } ] } )", true, R"([1,{"k":"v w"}])"},
        {R"({"\u0069d":7})", true, "7"},
        {R"({"params":{"id":3},"id":4})", true, "4"},
        {R"({"params":{"id":3}})", true, std::nullopt},
        {R"({"id":1,"id":2})", true, "2"},
        {R"({"method":"notifications/initialized"})", true, std::nullopt},
        {"{}", true, std::nullopt},
        {"{\"id\":\"\xC3\xA9\"}", true, "\"\xC3\xA9\""},
        // Not one well-formed object: no id, and no notification either.
        {"not json", false, std::nullopt},
        {R"([{"id":1}])", false, std::nullopt},
        {R"("id")", false, std::nullopt},
        {R"({"id":1,)", false, std::nullopt},
        {R"({"id":1} {})", false, std::nullopt},
        {R"({"id":01})", false, std::nullopt},
        {R"({"id":1.})", false, std::nullopt},
        {R"({"id":tru})", false, std::nullopt},
        {R"({"id":"\x"})", false, std::nullopt},
        {R"({"id":"\u12G4"})", false, std::nullopt},
        {"{\"id\":\"a\tb\"}", false, std::nullopt},
        {"{\"id\":\"\xC3\"}", false, std::nullopt},
        {"{\"id\":\"\xED\xA0\x80\"}", false, std::nullopt},
        {R"({"id" 1})", false, std::nullopt},
        {R"({id:1})", false, std::nullopt},
        {"", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const MessageId message = JsonId::Scan(c.line);
        EXPECT_EQ(message.isObject, c.isObject);
        EXPECT_EQ(message.id, c.id);
        // An id of null is still an id, so such a message is a request and not a notification.
        EXPECT_EQ(message.isNotification(), c.isObject && !c.id);
    }
}

TEST(JsonIdTest, RefusesNestingBeyondTheLimitWithoutFailing)
{
    // The outer object takes one level itself, so kMaxDepth - 1 arrays inside it just reach the
    // limit and one more exceeds it.
    const auto nested = [](int depth) {
        return R"({"id":1,"params":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    EXPECT_EQ(JsonId::Scan(nested(JsonId::kMaxDepth - 1)).id, "1");
    EXPECT_FALSE(JsonId::Scan(nested(JsonId::kMaxDepth)).isObject);
    EXPECT_FALSE(JsonId::Scan(nested(200000)).isObject);
    // These objects are never closed, so the line would be refused in any case; the point is that
    // 200000 levels do not exhaust the stack.
    std::string objects;
    for (int i = 0; i < 200000; ++i)
        objects += R"({"a":)";
    EXPECT_FALSE(JsonId::Scan(objects).isObject);
}

} // namespace
