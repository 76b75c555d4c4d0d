/*
 * Checks the text that JsonWriter produces, both literally and by reading it back through
 * JsonReader. The round trip compares whole values, so it also depends on equality telling
 * integers from doubles and respecting member order. Further tests fix the form of numbers, the
 * escaping and repair of strings, and the compact and pretty layouts. The final test follows a
 * full edit: read a file, change one nested member through pointers into the tree, and write it
 * back with the rest untouched.
 */
#include "foundation/json/JsonWriter.h"
#include "foundation/json/JsonReader.h"
#include "foundation/json/JsonToken.h"
#include "foundation/json/JsonValue.h"

#include "tests/support/GermanLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using Style = JsonWriter::Style;

// Gathers values that are easy to lose on the way through text: both ends of the 64-bit integer
// range, the smallest positive double, whole numbers held as doubles, empty containers, an empty
// key and a key that needs escaping.
JsonValue Sample()
{
    JsonValue object = JsonValue::MakeObject();
    // The zero byte is added as a counted string because one inside the literal would cut the text
    // short when converted to std::string.
    object.Set(
        "text", JsonValue::String("quote \" backslash \\ tab \t nul " + std::string(1, '\0') + " \x7f"));
    // Holds characters of two, three and four UTF-8 bytes.
    object.Set("unicode", JsonValue::String("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 \xE2\x80\xA8"));
    object.Set("empty", JsonValue::String(""));
    object.Set("numbers",
        JsonValue::MakeArray({JsonValue::Integer(0), JsonValue::Integer(std::numeric_limits<int64_t>::min()),
            JsonValue::Integer(std::numeric_limits<int64_t>::max()), JsonValue::Number(0.1),
            JsonValue::Number(-2.5e-300), JsonValue::Number(1e300), JsonValue::Number(5e-324),
            JsonValue::Number(3.0), JsonValue::Number(1e21), JsonValue::Number(123456789012345678.0)}));
    object.Set("nested",
        JsonValue::MakeArray({JsonValue::MakeArray(), JsonValue::MakeObject(), JsonValue(),
            JsonValue::Boolean(true), JsonValue::Boolean(false)}));
    object.Set("", JsonValue::MakeObject({{"key \"quoted\"\n", JsonValue::Integer(1)}}));
    return object;
}

TEST(JsonWriter, RoundTripsThroughBothStylesAndBothGrammars)
{
    const JsonValue value = Sample();
    // Both layouts must be valid strict JSON, and the JSON5 grammar must read them to the same
    // value.
    for (const Style style : {Style::Compact, Style::Pretty}) {
        const std::string text = JsonWriter::Write(value, style);
        for (const JsonSyntax syntax : {JsonSyntax::Strict, JsonSyntax::Json5}) {
            SCOPED_TRACE(text);
            const JsonReadResult read = JsonReader::Read(text, syntax);
            ASSERT_TRUE(read.ok()) << read.error;
            EXPECT_EQ(read.value, value);
        }
    }
}

TEST(JsonWriter, NumbersKeepWhetherTheyWereIntegers)
{
    struct Case {
        JsonValue value;
        const char* text;
    };
    // A whole double gets ".0" so that it reads back as a double and not an integer; 1e+21 needs
    // none because the exponent already marks it. Negative zero keeps its sign. JSON has no form
    // for infinities or NaN, so they are written as null and do not survive a round trip.
    const Case cases[] = {
        {JsonValue::Integer(-42), "-42"},
        {JsonValue::Number(3.0), "3.0"},
        {JsonValue::Number(-0.0), "-0.0"},
        {JsonValue::Number(0.1), "0.1"},
        {JsonValue::Number(1e21), "1e+21"},
        {JsonValue::Number(1.5e-7), "1.5e-07"},
        {JsonValue::Number(std::numeric_limits<double>::infinity()), "null"},
        {JsonValue::Number(-std::numeric_limits<double>::infinity()), "null"},
        {JsonValue::Number(std::nan("")), "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JsonWriter::Write(c.value), c.text);
    }
}

// Numbers are read and written with the full stop whatever locale the process runs in.
TEST(JsonWriter, NumbersIgnoreTheUsersLocale)
{
    // German formatting uses a decimal comma and dots between thousands. Following it, 1234.5
    // would be written as 1234,5, which an array would read as two elements, and parsing could
    // stop at the full stop and give 1234.
    VYL_IN_GERMAN_LOCALE(german);
    const std::string written = JsonWriter::Write(JsonValue::MakeArray(
        {JsonValue::Number(1234.5), JsonValue::Integer(1234567), JsonValue::Number(0.25)}));
    const JsonReadResult read = JsonReader::Read("[1234.5, 2.5e3]");
    // The token constructor converts its text on its own path, so it is checked beside the reader.
    const double tokenNumber = JsonToken(JsonToken::kNumber, "1234.5").numVal;
    EXPECT_EQ(written, "[1234.5,1234567,0.25]");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value.At(0)->AsDouble(), 1234.5);
    EXPECT_EQ(read.value.At(1)->AsDouble(), 2500);
    EXPECT_EQ(tokenNumber, 1234.5);
}

TEST(JsonWriter, EscapesStringsAndRepairsTheirEncoding)
{
    struct Case {
        std::string text;
        std::string json;
    };
    const Case cases[] = {
        {"a\"b\\c/d", R"("a\"b\\c/d")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
        {"\xC3\xA9\xF0\x9F\x98\x80", "\"\xC3\xA9\xF0\x9F\x98\x80\""},
        {"a\xFF"
         "b",
            "\"a\xEF\xBF\xBD"
            "b\""},
        {"\xE2\x82", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string json = JsonWriter::Write(JsonValue::String(c.text));
        EXPECT_EQ(json, c.json);
        EXPECT_TRUE(JsonReader::Read(json).ok());
    }
    JsonValue object = JsonValue::MakeObject();
    // Keys go through the same escaping and repair as string values.
    object.Set("k\xFF\n", JsonValue());
    EXPECT_EQ(JsonWriter::Write(object), "{\"k\xEF\xBF\xBD\\n\":null}");
}

TEST(JsonWriter, Layouts)
{
    JsonValue object = JsonValue::MakeObject();
    object.Set(
        "a", JsonValue::MakeArray({JsonValue::Integer(1), JsonValue::MakeObject({{"b", JsonValue()}})}));
    object.Set("c", JsonValue::MakeArray());
    object.Set("d", JsonValue::MakeObject());
    EXPECT_EQ(JsonWriter::Write(object), R"({"a":[1,{"b":null}],"c":[],"d":{}})");
    // Pretty output indents by two spaces per level and puts a space after the colon. Empty
    // containers stay on one line, and no line break follows the end.
    EXPECT_EQ(JsonWriter::Write(object, Style::Pretty),
        "{\n"
        "  \"a\": [\n"
        "    1,\n"
        "    {\n"
        "      \"b\": null\n"
        "    }\n"
        "  ],\n"
        "  \"c\": [],\n"
        "  \"d\": {}\n"
        "}");
    EXPECT_EQ(JsonWriter::Write(JsonValue::String("x"), Style::Pretty), "\"x\"");
    EXPECT_EQ(JsonWriter::Write(JsonValue()), "null");
}

// A settings file of another program, read, changed in one member deep inside and
// written back: every other member keeps its place and its content.
TEST(JsonWriter, RewritesAnEditedFileInItsOwnOrder)
{
    // Written exactly in the writer's pretty layout, since the first comparison expects the text
    // back unchanged.
    const std::string file = "{\n"
                             "  \"theme\": \"dark\",\n"
                             "  \"mcpServers\": {\n"
                             "    \"other\": {\n"
                             "      \"command\": \"/usr/bin/other\",\n"
                             "      \"args\": []\n"
                             "    }\n"
                             "  },\n"
                             "  \"zoom\": 1.5\n"
                             "}";
    JsonReadResult read = JsonReader::Read(file, JsonSyntax::Json5);
    ASSERT_TRUE(read.ok()) << read.error;
    // Proves that reading and writing alone change nothing, so a difference after the edit can
    // come only from the edit.
    EXPECT_EQ(JsonWriter::Write(read.value, Style::Pretty), file);

    // Points into the tree that was read, so changes made through it show up when read.value is
    // written.
    JsonValue* servers = read.value.Find("mcpServers");
    ASSERT_NE(servers, nullptr);
    // A new key is appended, so the entry lands after "other". The empty object is stored first
    // and then filled through the returned pointer.
    JsonValue* entry = servers->Set("vylanthor", JsonValue::MakeObject());
    ASSERT_NE(entry, nullptr);
    entry->Set("command", JsonValue::String("/opt/vylanthor/vylanthor-mcp-bridge"));
    entry->Set("args", JsonValue::MakeArray());
    EXPECT_EQ(JsonWriter::Write(read.value, Style::Pretty),
        "{\n"
        "  \"theme\": \"dark\",\n"
        "  \"mcpServers\": {\n"
        "    \"other\": {\n"
        "      \"command\": \"/usr/bin/other\",\n"
        "      \"args\": []\n"
        "    },\n"
        "    \"vylanthor\": {\n"
        "      \"command\": \"/opt/vylanthor/vylanthor-mcp-bridge\",\n"
        "      \"args\": []\n"
        "    }\n"
        "  },\n"
        "  \"zoom\": 1.5\n"
        "}");
}

} // namespace
