/*
 * Feeds texts to JsonReader in its strict and JSON5 grammars and compares either the value,
 * written back in compact form by JsonWriter, or the exact error with its line and column. Tables
 * hold the cases and one helper runs them: the first table must read alike in both grammars, the
 * second must fail in the strict one, and the third belongs to JSON5. Values that the written form
 * cannot tell apart, such as infinity and null, are examined directly, as are number kinds,
 * positions and the nesting limit.
 */
#include "foundation/json/JsonReader.h"
#include "foundation/json/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct Case {
    std::string text;
    // The compact form of the value read, or the error when `ok` is false.
    std::string expected;
    // True by default, so rows that read well need only two strings. Fails builds the others.
    bool ok = true;
};

// Takes a range of pointers because the tables differ in length.
void ExpectReadings(const Case* begin, const Case* end, JsonSyntax syntax)
{
    for (const Case* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->text);
        const JsonReadResult read = JsonReader::Read(c->text, syntax);
        if (c->ok) {
            EXPECT_TRUE(read.ok()) << read.error;
            // Comparing the written form checks the whole tree at once, including key order and
            // whether a number was an integer. It also means that a change in JsonWriter can fail
            // these tests.
            EXPECT_EQ(JsonWriter::Write(read.value), c->expected);
        } else {
            EXPECT_EQ(read.error, c->expected);
            // A failed read must not hand out the part that was read before the error.
            EXPECT_TRUE(read.value.IsNull());
        }
    }
}

Case Fails(std::string text, std::string error) { return {std::move(text), std::move(error), false}; }

// Texts that both grammars read alike.
const Case kStandard[] = {
    {"null", "null"},
    {" \t\r\ntrue\n", "true"},
    {"false", "false"},
    {"0", "0"},
    {"-0", "0"},
    {"-12", "-12"},
    {"-12.5e3", "-12500.0"},
    {"1E2", "100.0"},
    {"2.5e-1", "0.25"},
    {"9223372036854775807", "9223372036854775807"},
    {"-9223372036854775808", "-9223372036854775808"},
    {"9223372036854775808", "9223372036854775808.0"},
    {"1e400", "null"},
    {"\"\"", "\"\""},
    {R"("\"\\\/\b\f\n\r\t")", R"("\"\\/\b\f\n\r\t")"},
    {R"("\u00e9\u20AC\ud83d\ude00")", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
    {R"("\ud800x\udc00")", "\"\xEF\xBF\xBDx\xEF\xBF\xBD\""},
    {R"("\u0000")", R"("\u0000")"},
    {"\"\xC3\xA9\"", "\"\xC3\xA9\""},
    {"[]", "[]"},
    {"{}", "{}"},
    {" [ 1 , [ 2 , { \"a\" : null } ] ] ", R"([1,[2,{"a":null}]])"},
    {R"({"b":1,"a":2})", R"({"b":1,"a":2})"},
    {R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
    {"\xEF\xBB\xBF[1]", "[1]"},
    Fails("", "unexpected end of text at line 1, column 1"),
    Fails("   ", "unexpected end of text at line 1, column 4"),
    Fails("[1", "unexpected end of text at line 1, column 3"),
    Fails("[1 2]", "expected \",\" or \"]\" at line 1, column 4"),
    Fails(R"({"a" 1})", "expected \":\" after the key at line 1, column 6"),
    Fails(R"({"a":1 "b":2})", "expected \",\" or \"}\" at line 1, column 8"),
    Fails("tru", "unexpected character at line 1, column 1"),
    Fails("[1]x", "unexpected text after the value at line 1, column 4"),
    Fails("1 2", "unexpected text after the value at line 1, column 3"),
    Fails("-", "invalid number at line 1, column 1"),
    Fails("1e", "invalid number at line 1, column 1"),
    Fails("\"abc", "unterminated string at line 1, column 1"),
    Fails("\"\\", "unterminated string at line 1, column 3"),
    Fails(R"("\u12")", "invalid \\u escape at line 1, column 2"),
    Fails("\"a\xFF\"", "invalid UTF-8 at line 1, column 3"),
    Fails("[\n  1,\r\n  x]", "unexpected character at line 3, column 3"),
    Fails("\"\xC3\xA9\" x", "unexpected text after the value at line 1, column 5"),
};

// Texts that standard JSON refuses.
const Case kStrictOnly[] = {
    Fails("[1,]", "unexpected character at line 1, column 4"),
    Fails(R"({"a":1,})", "expected a string key at line 1, column 8"),
    Fails("{a:1}", "expected a string key at line 1, column 2"),
    Fails("'a'", "unexpected character at line 1, column 1"),
    Fails("01", "unexpected text after the value at line 1, column 2"),
    Fails("1.", "invalid number at line 1, column 1"),
    Fails(".5", "unexpected character at line 1, column 1"),
    Fails("+1", "unexpected character at line 1, column 1"),
    Fails("0x10", "unexpected text after the value at line 1, column 2"),
    Fails("NaN", "unexpected character at line 1, column 1"),
    Fails("-Infinity", "invalid number at line 1, column 1"),
    Fails("\"a\tb\"", "control character in string at line 1, column 3"),
    Fails(R"("\x41")", "invalid escape at line 1, column 2"),
    Fails(R"("\'")", "invalid escape at line 1, column 2"),
    Fails("// note\n1", "unexpected character at line 1, column 1"),
    Fails("\xC2\xA0"
          "1",
        "unexpected character at line 1, column 1"),
};

const Case kJson5[] = {
    {"// note\n{a:1} // after", R"({"a":1})"},
    {"/* block\n*/ [1, /* inner */ 2,]", "[1,2]"},
    {"{a:1,b:2,}", R"({"a":1,"b":2})"},
    {"{$key_1: 1, _x: 2, 'single': 3, \"double\": 4, null: 5}",
        R"({"$key_1":1,"_x":2,"single":3,"double":4,"null":5})"},
    {"{\xC3\xBCn\xC3\xAF: 1}", "{\"\xC3\xBCn\xC3\xAF\":1}"},
    {R"({\u0061b: 1})", R"({"ab":1})"},
    {R"('it\'s "quoted"')", R"("it's \"quoted\"")"},
    {"0x1F", "31"},
    {"-0xff", "-255"},
    {"0x7FFFFFFFFFFFFFFF", "9223372036854775807"},
    {"-0x8000000000000000", "-9223372036854775808"},
    {"0x10000000000000000", "18446744073709551616.0"},
    {"+1", "1"},
    {".5", "0.5"},
    {"5.", "5.0"},
    {"+.5e1", "5.0"},
    {"'line\\\ncontinued\\\r\nhere'", R"("linecontinuedhere")"},
    {"'a\\\xE2\x80\xA8"
     "b\xE2\x80\xA9'",
        "\"ab\xE2\x80\xA9\""},
    {R"('\x41\v\0\q')", R"("A\u000b\u0000q")"},
    {"\"tab\there\"", R"("tab\there")"},
    {"\xC2\xA0\xE2\x80\xA8\xEF\xBB\xBF\x0B\x0C"
     "1\xE3\x80\x80",
        "1"},
    {"'x'", R"("x")"},
    {"[1,2,]", "[1,2]"},
    Fails("[1,,2]", "unexpected character at line 1, column 4"),
    Fails("[,]", "unexpected character at line 1, column 2"),
    Fails("{a:1,,}", "expected a key at line 1, column 6"),
    Fails("{1a: 2}", "expected a key at line 1, column 2"),
    Fails("{a b: 2}", "expected \":\" after the key at line 1, column 4"),
    Fails("{\\u0031: 2}", "expected a key at line 1, column 2"),
    Fails("/* open", "unterminated comment at line 1, column 1"),
    Fails("01", "invalid number at line 1, column 1"),
    Fails("0x", "invalid number at line 1, column 1"),
    Fails(".", "invalid number at line 1, column 1"),
    Fails("'a\nb'", "line break in string at line 1, column 3"),
    Fails(R"('\1')", "invalid escape at line 1, column 2"),
    Fails(R"('\01')", "invalid escape at line 1, column 2"),
    Fails(R"('\x4')", "invalid escape at line 1, column 2"),
    Fails("Infinit", "invalid number at line 1, column 1"),
};

TEST(JsonReader, StandardText)
{
    // Both grammars must agree on values and on error texts. 9223372036854775808 is one past the
    // largest signed 64-bit integer and so becomes a double, and 1e400 overflows and is written as
    // null. A repeated key keeps its first position but takes the last value. Half a surrogate
    // pair becomes U+FFFD. Columns count characters, not bytes: in "é" x, quotes included, the x
    // is at column 5 although é takes two bytes.
    for (const JsonSyntax syntax : {JsonSyntax::Strict, JsonSyntax::Json5})
        ExpectReadings(std::begin(kStandard), std::end(kStandard), syntax);
}

TEST(JsonReader, StrictRefusesWhatJson5Adds)
{
    // The position shows how far the strict reader got. In "01" the 0 is already a complete
    // number, so the complaint is about the text at column 2, whereas JSON5 calls the same text an
    // invalid number at column 1.
    ExpectReadings(std::begin(kStrictOnly), std::end(kStrictOnly), JsonSyntax::Strict);
}

TEST(JsonReader, Json5Text) { ExpectReadings(std::begin(kJson5), std::end(kJson5), JsonSyntax::Json5); }

TEST(JsonReader, Json5NonFiniteNumbers)
{
    struct NumberCase {
        const char* text;
        double value;
    };
    // Numbers that are not finite are compared as doubles, because JsonWriter's null would hide
    // their sign and kind.
    const double infinity = std::numeric_limits<double>::infinity();
    const NumberCase cases[] = {{"Infinity", infinity}, {"-Infinity", -infinity}, {"+Infinity", infinity}};
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        const JsonReadResult read = JsonReader::Read(c.text, JsonSyntax::Json5);
        // Stops the test on a failed read, whose value would be null and have no number to
        // compare.
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.value.AsDouble(), c.value);
        EXPECT_FALSE(read.value.IsInteger());
    }
    for (const char* text : {"NaN", "-NaN", "[NaN]"}) {
        SCOPED_TRACE(text);
        const JsonReadResult read = JsonReader::Read(text, JsonSyntax::Json5);
        ASSERT_TRUE(read.ok()) << read.error;
        const JsonValue& number = read.value.IsArray() ? *read.value.At(0) : read.value;
        // NaN is unequal even to itself, so an equality check could never pass.
        EXPECT_TRUE(std::isnan(number.AsDouble()));
    }
}

TEST(JsonReader, NumbersKeepWhetherTheyWereIntegers)
{
    EXPECT_TRUE(JsonReader::Read("12").value.IsInteger());
    EXPECT_FALSE(JsonReader::Read("12.0").value.IsInteger());
    // A fraction or an exponent makes a number a double even if its value is whole: 12e0 equals 12
    // but is no integer.
    EXPECT_FALSE(JsonReader::Read("12e0").value.IsInteger());
    EXPECT_EQ(JsonReader::Read("12e0").value.AsDouble(), 12);
    EXPECT_TRUE(JsonReader::Read("0x0C", JsonSyntax::Json5).value.IsInteger());
}

TEST(JsonReader, ReportsWhereTheFaultIs)
{
    const JsonReadResult read = JsonReader::Read("{\n  \"a\": tru\n}");
    EXPECT_EQ(read.line, 2);
    // On the second line two spaces, the key with its quotes, the colon and a space fill columns 1
    // to 7, so "tru" starts at 8. The position is that of the word's start, not of the place where
    // it breaks off.
    EXPECT_EQ(read.column, 8);
    EXPECT_EQ(read.error, "unexpected character at line 2, column 8");
    const JsonReadResult good = JsonReader::Read("1");
    // Lines and columns count from 1, so 0 can stand for "no error".
    EXPECT_EQ(good.line, 0);
    EXPECT_EQ(good.column, 0);
}

// Puts `inner` between `depth` openings and as many closings: depth 2 with brackets gives [[1]].
std::string Nested(int depth, std::string_view open, std::string_view close, std::string_view inner = "1")
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST(JsonReader, RefusesTextNestedPastTheLimit)
{
    const std::string tooDeep = JsonReader::TooDeepMessage();
    EXPECT_EQ(tooDeep, "nesting deeper than 512 levels");
    for (const JsonSyntax syntax : {JsonSyntax::Strict, JsonSyntax::Json5}) {
        // The limit itself is still allowed, for arrays and for objects. Only the level after it
        // is refused.
        EXPECT_TRUE(JsonReader::Read(Nested(JsonReader::kMaxDepth, "[", "]"), syntax).ok());
        EXPECT_TRUE(JsonReader::Read(Nested(JsonReader::kMaxDepth, "{\"a\":", "}"), syntax).ok());
        // Each bracket takes one column, so the 513th opening is the first one too many and its
        // column is 513.
        EXPECT_EQ(JsonReader::Read(Nested(JsonReader::kMaxDepth + 1, "[", "]"), syntax).error,
            tooDeep + " at line 1, column 513");
        // The same position as with one level too many: reading stops at the first excess bracket,
        // so the depth of the text does not decide how deep the reader goes.
        EXPECT_EQ(
            JsonReader::Read(Nested(100000, "[", "]"), syntax).error, tooDeep + " at line 1, column 513");
        // An object level takes five characters, so the error lies at another column than for
        // brackets. Only the start of the message is compared.
        EXPECT_EQ(JsonReader::Read(Nested(100000, "{\"a\":", "}"), syntax).error.substr(0, tooDeep.size()),
            tooDeep);
        // Cut off, as an attacker would send it.
        EXPECT_FALSE(JsonReader::Read(std::string(100000, '['), syntax).ok());
    }
}

} // namespace
