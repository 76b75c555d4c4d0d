/*
 * Pins down how OldJsonParser reads JSON-like text, including malformed input that it tolerates or
 * refuses. The tables go through ReadOne, which takes one token from a fresh parser together with
 * the unread text, so each row checks both the result and the place where reading stopped. Scalar
 * rows compare the token's kind and stored text, while container rows compare the text form that
 * Value() builds. The later tests read several values from one parser, start a parser from another
 * scanner, and push the nesting past JsonReader::kMaxDepth.
 */
#include "foundation/json/OldJsonParser.h"
#include "foundation/json/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Reading {
    JsonToken token;
    std::string rest;
};

// Token() has to run before Rest(), because the rest is what the token left unread. The parser
// ends with this function, so the token and the text are returned by value.
Reading ReadOne(const std::string& text)
{
    OldJsonParser parser(text);
    Reading reading{parser.Token(), ""};
    reading.rest = parser.Rest();
    return reading;
}

TEST(OldJsonParser, Scalars)
{
    struct Case {
        std::string text;
        std::string kind;
        // The token's stored text.
        std::string value;
        std::string rest;
    };
    const std::string end = "Unexpected end of data";
    // Characters that cannot begin a value are skipped, so "abc123" gives 123 and "xyz" runs into
    // the end of the data. A literal is taken by length from its first letter: "nothing" gives up
    // four characters, fails as "noth" and leaves "ing" unread.
    const Case cases[] = {
        {"", "error", end, ""},
        {"   ", "error", end, ""},
        {"xyz", "error", end, ""},
        {"]", "error", end, ""},
        {"+5", "number", "5", ""},
        {"abc123", "number", "123", ""},
        {",:}]\\\x01 7", "number", "7", ""},
        {"true", "true", "true", ""},
        {"false", "false", "false", ""},
        {"null", "null", "null", ""},
        {"falsy", "false", "falsy", ""},
        {"nul", "error", "nul: syntax error", ""},
        {"nothing", "error", "noth: syntax error", "ing"},
        {"\xE2\x82\xAC"
         "true",
            "error",
            "\xE2\x82\xAC"
            "true: syntax error",
            ""},
        {R"("\b\f\n\r\t\"\/")", "string", "\b\f\n\r\t\"/", ""},
        {R"("\u00e9\u00E9")", "string", "\xC3\xA9\xC3\xA9", ""},
        {R"("\u 41x")", "string", "A", ""},
        {R"("\ud83d\ude00")", "string", "\xF0\x9F\x98\x80", ""},
        {R"("\q")", "string", "\\q", ""},
        {R"("a\\b")", "string", "a\\\\b", ""},
        {"\"tab\tline\n\xE2\x82\xAC\"", "string", "tab\tline\n\xE2\x82\xAC", ""},
        {R"("a"rest)", "string", "a", "rest"},
        {R"("abc)", "error", "error: unterminated string", ""},
        {R"("abc\)", "error", "error: unterminated string", ""},
        {"-12.5e3", "number", "-12.5e3", ""},
        {"5,rest", "number", "5", ",rest"},
        {"1.2.3", "number", "1.2.3", ""},
        {"-", "number", "-", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Reading reading = ReadOne(c.text);
        EXPECT_EQ(reading.token.kind, c.kind);
        EXPECT_EQ(reading.token.value, c.value);
        EXPECT_EQ(reading.rest, c.rest);
    }
    // The token keeps the number's text as it was read, while numVal holds the part that converts:
    // 1.2 from "1.2.3", and 0 from a lone minus sign.
    EXPECT_EQ(ReadOne("-12.5e3").token.numVal, -12500);
    EXPECT_EQ(ReadOne("1.2.3").token.numVal, 1.2);
    EXPECT_EQ(ReadOne("-").token.numVal, 0);
    // The stored text still has both backslashes, as the table above shows; Value() folds them
    // into one.
    EXPECT_EQ(ReadOne(R"("a\\b")").token.Value(), "a\\b");
}

TEST(OldJsonParser, Containers)
{
    struct Case {
        std::string text;
        // The token's text form.
        std::string value;
        std::string rest;
    };
    const std::string noComma = "missing comma in array";
    // An array stops at a missing comma, so "[1 2]" leaves "2]" unread, but surplus commas add no
    // elements. A bad element stays in place as its error text and the array goes on: "tru " takes
    // four characters, blank included, and the 2 after it is still read. Object members come out
    // sorted by key, a repeated key keeps its last value, and the comma between members may be
    // absent.
    const Case cases[] = {
        {"[]", "[  ]", ""},
        {"[1,2,3]", "[ 1;2;3 ]", ""},
        {"[[1],[2,[3]]]", "[ [ 1 ];[ 2;[ 3 ] ] ]", ""},
        {"[1 2]", noComma, "2]"},
        {"[1", noComma, ""},
        {"[1,", noComma, ""},
        {"[tru ,2]", "[ tru : syntax error;2 ]", ""},
        {"[1,]", "[ 1 ]", ""},
        {"[,1]", "[ 1 ]", ""},
        {"[1,,,2]", "[ 1;2 ]", ""},
        {"[1] rest", "[ 1 ]", " rest"},
        {R"({"b":1,"a":2})", "{ a:2;b:1 }", ""},
        {R"({"a":1,"a":2})", "{ a:2 }", ""},
        {R"({"a":1 "b":2})", "{ a:1;b:2 }", ""},
        {R"({"a":1,})", "{ a:1 }", ""},
        {R"({"a" 1})", "expected \":\" ", "}"},
        {R"({"a":1)", "unclosed object: expected \"}\" ", ""},
        {R"({"a":"x")", "unclosed object: expected \"}\" ", ""},
        {R"({"a":[1])", "unclosed object: expected \"}\" ", ""},
        {R"({"a":1, )", "unclosed object: expected \"}\" ", ""},
        {R"({"a":tru })", "{ a:tru : syntax error }", ""},
        {R"({"a\tb":1})", "{ a\tb:1 }", ""},
        {R"({"k\\q":1})", R"({ k\q:1 })", ""},
        {R"({5:"x"})", "{ 5:\"x\" }", ""},
        {R"({"s":"q\"x"})", R"({ s:"q\"x" })", ""},
        {R"({"a":[1,{"b":null}]} rest)", "{ a:[ 1;{ b:null } ] }", " rest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Reading reading = ReadOne(c.text);
        EXPECT_EQ(reading.token.Value(), c.value);
        EXPECT_EQ(reading.rest, c.rest);
    }
    // For a container the stored text is only the name of its type; the contents appear through
    // Value().
    EXPECT_EQ(ReadOne("[1]").token.value, "array");
    EXPECT_EQ(ReadOne("{}").token.value, "object");
}

TEST(OldJsonParser, ReadsValueAfterValueFromTheSameSource)
{
    // Token() and Parse() move the same read position, so either can pick up where the other
    // stopped. Once the three values are used up, the next read reports the end of the data.
    OldJsonParser parser("1 [2] \"s\"");
    EXPECT_EQ(parser.Token().Value(), "1");
    EXPECT_EQ(parser.Parse().Value(), "[ 2 ]");
    EXPECT_EQ(parser.Token().Value(), "s");
    EXPECT_EQ(parser.Token().Value(), "Unexpected end of data");
}

TEST(OldJsonParser, ContinuesAnotherScanner)
{
    Parser outer("x {\"a\":1} y");
    // Takes the x off first, so that the new parser starts in the middle of the text.
    outer.Get();
    OldJsonParser reader(outer);
    EXPECT_EQ(reader.Token().Value(), "{ a:1 }");
    // The object is gone from the outer scanner as well, so the parser must move that scanner's
    // own position and not that of a private copy.
    EXPECT_EQ(outer.Rest(), " y");
}

// Puts a single 1 inside depth pairs of open and close: Nested(2, "[", "]") gives "[[1]]".
std::string Nested(int depth, std::string_view open, std::string_view close)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += "1";
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST(OldJsonParser, RefusesTextNestedPastTheLimit)
{
    const std::string tooDeep = JsonReader::TooDeepMessage();
    // The limit is inclusive: exactly kMaxDepth levels are still read, for arrays and objects
    // alike, and one more level is refused below.
    EXPECT_FALSE(ReadOne(Nested(JsonReader::kMaxDepth, "[", "]")).token.IsError());
    EXPECT_FALSE(ReadOne(Nested(JsonReader::kMaxDepth, "{\"a\":", "}")).token.IsError());
    // Inside an object a failed member would stay in place; going too deep fails the whole read.
    const std::string texts[] = {Nested(JsonReader::kMaxDepth + 1, "[", "]"), Nested(100000, "[", "]"),
        Nested(100000, "{\"a\":", "}"), Nested(100000, "{", "}"), std::string(100000, '[')};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        const JsonToken token = ReadOne(text).token;
        EXPECT_EQ(token.Kind(), JsonToken::kError);
        EXPECT_EQ(token.Value(), tooDeep);
    }
    // The text after the refused array does not change the result, and a parser made afterwards
    // reads nested arrays normally, so no depth count may outlive the failed read.
    OldJsonParser parser(Nested(100000, "[", "]") + " 7");
    EXPECT_EQ(parser.Token().Value(), tooDeep);
    OldJsonParser fresh("[[1]]");
    EXPECT_EQ(fresh.Token().Value(), "[ [ 1 ] ]");
}

} // namespace
