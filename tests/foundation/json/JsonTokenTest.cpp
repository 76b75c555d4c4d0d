/*
 * Exercises JsonToken, the kind-tagged tree that text is read into, and pins down its exact output
 * for missing parts, odd paths, string escapes and number prefixes. Most tests parse a literal
 * through Read and compare the result with ExpectToken, which checks the kind together with the
 * rendered text. Failed lookups come back as error tokens whose text is the message, so they are
 * compared the same way as ordinary values. OldJsonParser is used where a tree must contain error
 * tokens or be taken apart in place, and JsonValue where a token is built from an existing tree.
 * The parser tests at the end share a fixture that collects log lines.
 */
#include "foundation/json/JsonToken.h"
#include "foundation/json/JsonParserNew.h"
#include "foundation/json/JsonReader.h"
#include "foundation/json/JsonValue.h"
#include "foundation/json/OldJsonParser.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

namespace {

// Returns the token by value, so the result outlives the temporary parser and the text behind the
// view.
JsonToken Read(std::string_view text) { return JsonParserNew(text).Token(); }

JsonToken Error(const std::string& message) { return JsonToken(JsonToken::kError, message); }

// Compares Value(), the rendered text, and not the raw value field. The two differ for containers,
// whose text is built from their parts, and for strings holding backslashes, which are resolved on
// the way out.
void ExpectToken(const JsonToken& token, std::string_view kind, const std::string& value)
{
    EXPECT_EQ(token.Kind(), kind);
    EXPECT_EQ(token.Value(), value);
}

TEST(JsonToken, DefaultIsAnErrorWithoutMessage)
{
    const JsonToken token;
    EXPECT_TRUE(token.IsError());
    EXPECT_EQ(token.Kind(), JsonToken::kError);
    EXPECT_EQ(token.Value(), "");
    EXPECT_EQ(token.Length(), 0);
    EXPECT_EQ(token.AsNumber(), 0);
}

TEST(JsonToken, NumbersFromText)
{
    // A number token converts the longest numeric prefix when it is constructed and keeps the full
    // text beside it. A string token leaves numVal at 0 and converts when AsNumber is called.
    const JsonToken number(JsonToken::kNumber, "12.5kg");
    EXPECT_EQ(number.numVal, 12.5);
    EXPECT_EQ(number.Value(), "12.5kg");
    const JsonToken seven(JsonToken::kString, "7");
    EXPECT_EQ(seven.numVal, 0);
    EXPECT_EQ(seven.AsNumber(), 7);

    struct Case {
        std::string text;
        double number;
    };
    // Leading blanks and line breaks are skipped, and conversion stops at the first character that
    // no longer fits: "  3.5e2 apples" gives 3.5 * 100 = 350, and "1e" gives 1 because an exponent
    // without digits is dropped. Text without a leading number gives 0. Values too large become
    // infinity with their sign, and values too small become 0, including when the digits and the
    // exponent only underflow together.
    const Case cases[] = {
        {"  3.5e2 apples", 350},
        {"\n-2", -2},
        {"+.25", 0.25},
        {"5.", 5},
        {"1e", 1},
        {"apples 3", 0},
        {".", 0},
        {"", 0},
        {"1e999", std::numeric_limits<double>::infinity()},
        {"-1e999", -std::numeric_limits<double>::infinity()},
        {"1e-999", 0},
        {"0.0000000000000000000000000000000000000001e-300", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JsonToken(JsonToken::kString, c.text).AsNumber(), c.number);
    }
    // These kinds do not convert: true reads as 0, not 1, and an array holding a number does not
    // pass it on.
    for (const char* text : {"true", "[1]", "{\"a\":1}", "null"})
        EXPECT_EQ(Read(text).AsNumber(), 0) << text;
}

TEST(JsonToken, IndexAccess)
{
    // A bad index yields an error token instead of failing, so a caller can tell it from data by
    // its kind alone. A token that is not an array reports that, and not a bounds error.
    const JsonToken array = Read("[10, 20]");
    ExpectToken(array[1], JsonToken::kNumber, "20");
    ExpectToken(array[-1], JsonToken::kError, "array bounds error");
    ExpectToken(array[2], JsonToken::kError, "array bounds error");
    ExpectToken(Read("[]")[0], JsonToken::kError, "array bounds error");
    ExpectToken(Read("{\"a\":1}")[0], JsonToken::kError, "not an array");
}

TEST(JsonToken, PathWalk)
{
    // The keys " a" and "" are here to show that path steps are matched as written, without
    // trimming, and that an empty step is a real key.
    const JsonToken token
        = Read(R"({"a": {"b": 1}, "items": [10, 20, 30], "people": [{}, {}, {"name": "Ann"}],
        " a": "blank", "": {"": "empty keys"}})");
    struct Case {
        const char* path;
        const char* kind;
        const char* value;
    };
    // A path is split at the dots. On an object a step is an exact, case-sensitive key; on an
    // array it is read as a number prefix, so "1x" and " 1" both mean 1 and "+2" means 2. No
    // digits, a negative index or a number too large to hold all end as "Out of Bounds". The path
    // "." is two empty steps, which lead through the member "" to its own member "". A step below
    // a scalar, as in "items.1.x", finds no field.
    const Case cases[] = {
        {"a.b", "number", "1"},
        {"a.c", "error", "no such field"},
        {"a.b.c", "error", "no such field"},
        {"a.c.b", "error", "no such field"},
        {"items.1", "number", "20"},
        {"items.1x", "number", "20"},
        {"items. 1", "number", "20"},
        {"items.+2", "number", "30"},
        {"items.x", "error", "Out of Bounds"},
        {"items.-1", "error", "Out of Bounds"},
        {"items.3", "error", "Out of Bounds"},
        {"items.99999999999999999999", "error", "Out of Bounds"},
        {"items.", "error", "Out of Bounds"},
        {"people.2.name", "string", "Ann"},
        {" a", "string", "blank"},
        {"A", "error", "no such field"},
        {".", "string", "empty keys"},
        {"items.1.x", "error", "no such field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ExpectToken(token.Get(std::string_view(c.path)), c.kind, c.value);
    }
    // An empty or blank path means the token itself, even though this object has a member with an
    // empty key.
    EXPECT_EQ(token.Get(std::string_view("")).Value(), token.Value());
    EXPECT_EQ(token.Get(std::string_view(" \n ")).Value(), token.Value());
    // The blank path hands back an error token unchanged, but a real step taken from an error at
    // the root is reported as a missing field.
    ExpectToken(Error("kept").Get(std::string_view("  ")), JsonToken::kError, "kept");
    ExpectToken(Error("kept").Get(std::string_view("x")), JsonToken::kError, "no such field");
    // DoGet takes an array index as text too, so lookups can be chained.
    ExpectToken(token.DoGet("items").DoGet("0"), JsonToken::kNumber, "10");

    // An error token read in place of a value ends the walk as it is.
    const JsonToken lenient = OldJsonParser(R"({"a": nul , "list": [tru ,2]})").Token();
    // Had the walk gone on past the error, the remaining steps would have replaced its message
    // with "no such field". The last check shows that the old parser still reads the items after a
    // bad one.
    ExpectToken(lenient.Get(std::string_view("a.b")), JsonToken::kError, "nul : syntax error");
    ExpectToken(lenient.Get(std::string_view("list.0.x.y")), JsonToken::kError, "tru : syntax error");
    ExpectToken(lenient.Get(std::string_view("list.1")), JsonToken::kNumber, "2");
}

TEST(JsonToken, KeyAccess)
{
    const JsonToken object = Read(R"({"b": 1, "a": 2, "B": 3})");
    // The fallback stands in for a missing key and arrives as a string token. It does not cover a
    // token of the wrong kind, which gives an error instead.
    ExpectToken(object.Get("a", "fallback"), JsonToken::kNumber, "2");
    ExpectToken(object.Get("c", "fallback"), JsonToken::kString, "fallback");
    ExpectToken(Read("[1]").Get("a", "fallback"), JsonToken::kError, "not an object");
    EXPECT_TRUE(object.Has("B"));
    EXPECT_FALSE(object.Has("c"));
    EXPECT_FALSE(Read("[\"a\"]").Has("a"));
    // Keys come out in byte order and not in the order of the text, so the capital B precedes a
    // and b.
    EXPECT_EQ(object.Keys(), (std::vector<std::string>{"B", "a", "b"}));
    EXPECT_TRUE(Read("[1]").Keys().empty());
    // Length and empty look at array elements, so an object with three members still counts as
    // empty. Use Keys to find out whether an object has members.
    EXPECT_EQ(object.Length(), 0);
    EXPECT_TRUE(object.empty());
}

TEST(JsonToken, SetKeepsTheKind)
{
    // Set replaces the array or the members but leaves kind and text alone. The accessors then
    // follow differing rules: Length counts the new elements although the token is a string, while
    // Has refuses because the kind is not object, even though the member is stored in objectVal.
    JsonToken token(JsonToken::kString, "s");
    token.Set(std::vector<JsonToken>(3, Error("e")));
    EXPECT_EQ(token.Kind(), JsonToken::kString);
    EXPECT_EQ(token.Length(), 3);
    EXPECT_EQ(token.Value(), "s");
    token.Set(JsonToken::Members{{"k", Error("e")}});
    EXPECT_FALSE(token.Has("k"));
    EXPECT_EQ(token.objectVal.size(), 1u);
}

// Walking down a tree by assigning a part of a token to the token itself.
TEST(JsonToken, TakesOverItsOwnPart)
{
    const std::string text = R"([[1,2,3,4,5,6,7,8,9],{"k":{"m":[4]}}])";
    JsonToken token = OldJsonParser(text).Token();
    // The argument lives inside the very array that is being replaced. Its content has to be
    // secured before the old array is released, or the copy would read freed memory.
    token.Set(token.arrayVal[0].arrayVal);
    EXPECT_EQ(token.Value(), "[ 1;2;3;4;5;6;7;8;9 ]");
    token = OldJsonParser(text).Token();
    // The same hazard for copy assignment from a child: the right side is destroyed along with the
    // old content of the left. The steps go from the outer array to its object, to the members of
    // k, to the array m, and last to the element 4, which is moved out.
    token = token.arrayVal[1];
    token.Set(token.objectVal.at("k").objectVal);
    EXPECT_EQ(token.Value(), "{ m:[ 4 ] }");
    token = token.objectVal.at("m");
    token = std::move(token.arrayVal[0]);
    EXPECT_EQ(token.Value(), "4");
    EXPECT_EQ(token.numVal, 4);
}

TEST(JsonToken, TextForms)
{
    struct Case {
        const char* json;
        const char* value;
        const char* asList;
    };
    // Elements are joined by semicolons, object keys are unquoted and sorted, and null is rendered
    // as nothing. A string is quoted when it is a direct member of an object but stays bare inside
    // an array. AsList drops the inner padding of the outermost brackets only and gives empty text
    // for anything but an array. The form cannot be parsed back: ["a;b", ""] looks the same as
    // three elements would.
    const Case cases[] = {
        {R"([1, "a", [2, 3]])", "[ 1;a;[ 2;3 ] ]", "[1;a;[ 2;3 ]]"},
        {"[]", "[  ]", "[]"},
        {"{}", "{  }", ""},
        {R"({"b": "x\"y", "a": 1})", R"({ a:1;b:"x\"y" })", ""},
        {R"({"k": ["s", {"n": null, "t": true}]})", "{ k:[ s;{ n:;t:true } ] }", ""},
        {R"(["a;b", ""])", "[ a;b; ]", "[a;b;]"},
        {R"("plain")", "plain", ""},
        {"2.5", "2.5", ""},
        {"false", "false", ""},
        {"null", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const JsonToken token = Read(c.json);
        EXPECT_EQ(token.Value(), c.value);
        EXPECT_EQ(token.AsList(), c.asList);
    }
}

TEST(JsonToken, StringEscapesInTextForms)
{
    // A stored backslash: doubled inside an object, resolved on its own.
    const JsonToken object = Read(R"({"k": "a\\b"})");
    // The JSON text stores a, one backslash, b. Inside the object the backslash is written twice;
    // taken alone, Value treats it as the start of an escape and drops it, since \b is not one it
    // resolves.
    EXPECT_EQ(object.Value(), R"({ k:"a\\b" })");
    EXPECT_EQ(object.Get(std::string_view("k")).Value(), "ab");
    EXPECT_EQ(object.Get(std::string_view("k")).QuotedValue(), R"("a\\b")");

    struct Case {
        std::string stored;
        std::string value;
        std::string quoted;
    };
    const Case cases[] = {
        {"a\\nb", "a\rb", "\"a\\\\nb\""},
        {"a\\tb", "a\tb", "\"a\\\\tb\""},
        {"a\\rb\\\\c\\\"d", "arb\\c\"d", "\"a\\\\rb\\\\\\\\c\\\\\\\"d\""},
        {"tab\tline\nfeed", "tab\tline\nfeed", "\"tab\tline\nfeed\""},
        {"end\\", "end", "\"end\\\\\""},
        {"\xE2\x82\xAC\\\xE2\x82\xAC", "\xE2\x82\xAC\xE2\x82\xAC", "\"\xE2\x82\xAC\\\\\xE2\x82\xAC\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const JsonToken token(JsonToken::kString, c.stored);
        EXPECT_EQ(token.Value(), c.value);
        EXPECT_EQ(token.StringValue(), c.value);
        EXPECT_EQ(token.QuotedValue(), c.quoted);
    }
    // Without the string kind the stored text passes through with no quotes and no escaping.
    EXPECT_EQ(JsonToken(JsonToken::kNumber, "1\\n").QuotedValue(), "1\\n");
}

TEST(JsonToken, BridgeFromJsonValues)
{
    JsonValue object = JsonValue::MakeObject();
    object.Set("list",
        JsonValue::MakeArray({JsonValue::Boolean(true), JsonValue(), JsonValue::Integer(42),
            JsonValue::Number(2.5), JsonValue::Boolean(false)}));
    object.Set("name", JsonValue::String("n"));
    const JsonToken token(&object);
    EXPECT_EQ(token.Kind(), JsonToken::kObject);
    // Containers built from a JsonValue leave the raw field empty; their text comes from Value()
    // on demand. Scalars do fill it, and numbers also set numVal.
    EXPECT_EQ(token.value, "");
    const JsonToken list = token.Get(std::string_view("list"));
    EXPECT_EQ(list.Kind(), JsonToken::kArray);
    EXPECT_EQ(list.value, "");
    ExpectToken(list[0], JsonToken::kTrue, "true");
    ExpectToken(list[1], JsonToken::kNull, "");
    ExpectToken(list[2], JsonToken::kNumber, "42");
    EXPECT_EQ(list[2].numVal, 42);
    ExpectToken(list[3], JsonToken::kNumber, "2.5");
    EXPECT_EQ(list[3].numVal, 2.5);
    ExpectToken(list[4], JsonToken::kFalse, "false");
    ExpectToken(token.Get(std::string_view("name")), JsonToken::kString, "n");

    // A null pointer is accepted and gives the same message as text the parser refuses.
    ExpectToken(JsonToken(nullptr), JsonToken::kError, "Unknown JSON type");
}

TEST(JsonToken, BridgeStopsAtTheNestingLimit)
{
    JsonValue deep = JsonValue::MakeArray();
    // Wraps the array to twice the limit, moving the inner value at each step so that the growing
    // tree is not copied.
    for (int i = 0; i < 2 * JsonReader::kMaxDepth; ++i) {
        JsonValue wrapper = JsonValue::MakeArray();
        wrapper.Append(std::move(deep));
        deep = std::move(wrapper);
    }
    const JsonToken token(&deep);
    const JsonToken* level = &token;
    // Walks down by pointer from the root. Levels 0 to kMaxDepth - 1 must be arrays with one
    // element, and the level after them is an error token that takes the place of everything
    // deeper.
    for (int i = 0; i < JsonReader::kMaxDepth; ++i) {
        ASSERT_TRUE(level->IsArray()) << i;
        ASSERT_EQ(level->Length(), 1) << i;
        level = &level->arrayVal[0];
    }
    ExpectToken(*level, JsonToken::kError, JsonReader::TooDeepMessage());
}

// Collects what the parser logs. The sink captures this fixture, so TearDown has to remove it
// before the object is destroyed, or a later log line would write into a dead vector.
class JsonParserNewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Log::SetSink([this](std::string_view line) { lines_.emplace_back(line); });
    }
    void TearDown() override { platform::Log::SetSink({}); }

    std::vector<std::string> lines_;
};

TEST_F(JsonParserNewTest, ReadsAnyValueAndJson5)
{
    ExpectToken(Read("5"), JsonToken::kNumber, "5");
    ExpectToken(Read("\"s\""), JsonToken::kString, "s");
    ExpectToken(Read("true"), JsonToken::kTrue, "true");
    ExpectToken(Read("null"), JsonToken::kNull, "");
    // Covers comments, unquoted keys, single quotes and trailing commas in one text. Accepted
    // input must not log anything.
    ExpectToken(Read("{/* c */ b: 'x', a: [1, 2,], // end\n}"), JsonToken::kObject, R"({ a:[ 1;2 ];b:"x" })");
    EXPECT_TRUE(lines_.empty());
}

TEST_F(JsonParserNewTest, RefusedTextLogsAndGivesUnknownType)
{
    // An unclosed object, a missing comma, a byte that is not valid UTF-8, and nesting deep enough
    // to exhaust the stack of a parser that recursed without a limit.
    const std::vector<std::string> texts
        = {"{", "[1 2]", "\xFF", std::string(100000, '[') + std::string(100000, ']')};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 10));
        lines_.clear();
        JsonParserNew reader(text);
        ExpectToken(reader.Token(), JsonToken::kError, "Unknown JSON type");
        ExpectToken(reader.Parse(), JsonToken::kError, "Unknown JSON type");
        // Exactly two lines are expected from constructing the parser and calling Token and Parse
        // once, so clearing the list per text matters.
        EXPECT_EQ(lines_, (std::vector<std::string>{"JSON: parser error", "JSON: parser error"}));
    }
}

} // namespace
