/*
 * Runs three token readers over an outer Parser, and LineParser over its own text, through tables
 * of input and expected result. ReadOver takes one token and ExpectReading compares it, the
 * reader's error and the text left in the outer scanner, which shows how far the reader went.
 * QuoteParser's texts begin behind the opening quote, while those of ParenParser and StoryParser
 * include the opening parenthesis.
 */
#include "foundation/scan/LineParser.h"
#include "foundation/scan/ParenParser.h"
#include "foundation/scan/Parser.h"
#include "foundation/scan/QuoteParser.h"
#include "foundation/scan/StoryParser.h"

#include "tests/foundation/scan/ReaderCases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kNoQuote = "unterminated expression: expected \"";

TEST(QuoteParser, DoubleQuote)
{
    // With no closing quote the token still holds what was read beside the error, where
    // ParenParser gives an empty token. A quote directly followed by another is content, so
    // `a""b"` ends only at the last one.
    const ReaderCase cases[] = {
        {"escape resolved", "a\\nb\"c", {"a\nb", "", "c"}},
        {"doubled quote read as one", "a\"\"b\"", {"a\"b", "", ""}},
        {"doubled backslash stays two", "a\\\\b\"", {"a\\\\b", "", ""}},
        {"unknown escape stays as written", "a\\x\"", {"a\\x", "", ""}},
        {"unicode escape stays as written", "\\u0041\"", {"\\u0041", "", ""}},
        {"all control escapes", "\\t\\r\\n\\/\\b\\f\"", {"\t\r\n/\b\f", "", ""}},
        {"escaped quotes", "\\\"\\'\"", {"\"'", "", ""}},
        {"composed characters kept", "\xE2\x82\xAC\xF0\x9F\x98\x80\"!",
            {"\xE2\x82\xAC\xF0\x9F\x98\x80", "", "!"}},
        {"no closing quote", "abc", {"abc", kNoQuote, ""}},
        {"backslash before the end", "ab\\", {"ab\\", kNoQuote, ""}},
        {"closing quote last", "ab\"", {"ab", "", ""}},
    };
    for (const ReaderCase& c : cases)
        ExpectReading(c, ReadOver<QuoteParser>(c.text, '"'));
}

TEST(QuoteParser, SingleQuote)
{
    // The apostrophe closes here, so a double quote needs no backslash, yet loses one if it has
    // it.
    const ReaderCase cases[] = {
        {"escaped double quote", "a\\\"b'", {"a\"b", "", ""}},
        {"escaped single quote", "a\\'b'", {"a'b", "", ""}},
        {"double quote is ordinary", "a\"b'c", {"a\"b", "", "c"}},
        {"no closing quote", "ab", {"ab", "unterminated expression: expected '", ""}},
    };
    for (const ReaderCase& c : cases)
        ExpectReading(c, ReadOver<QuoteParser>(c.text, '\''));
}

TEST(QuoteParser, TurnsWhitespaceModeOff)
{
    // Skipping is switched on in the outer scanner before the reader is made over it. Blanks
    // inside quotes are content, so the first one must still be in the token.
    Parser outer(" a b\"");
    outer.SkippingWhitespace(true);
    QuoteParser reader(outer, '"');
    EXPECT_EQ(reader.Token(), " a b");
}

// Collects lines until good() turns false. That must be true before the first token even for empty
// text, which gives one empty line, and again after a final line break, which gives two lines for
// "a\n". An unclosed quote isn't an error here, as OK() must hold for every row.
std::vector<std::string> Lines(const std::string& text)
{
    LineParser parser(text);
    std::vector<std::string> lines;
    while (parser.good())
        lines.push_back(parser.Token());
    EXPECT_TRUE(parser.OK());
    return lines;
}

TEST(LineParser, Lines)
{
    struct LineCase {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    };
    // CR and LF each end a line, hence three lines from "a\r\nb". Quote characters are dropped,
    // but a line break between them is kept. Outside quotes a backslash only keeps the next
    // character; inside, `\t` becomes a tab. The bytes E2 80 A8 are Unicode's line separator,
    // which doesn't end a line.
    const LineCase cases[] = {
        {"CR LF gives an empty line", "a\r\nb", {"a", "", "b"}},
        {"final line break", "a\n", {"a", ""}},
        {"quoted line break stays in the line", "a\"b\nc\"d\ne", {"ab\ncd", "e"}},
        {"single quotes unquoted too", "x'y;z'w", {"xy;zw"}},
        {"escapes resolved inside quotes", "\"a\\tb\"", {"a\tb"}},
        {"backslash keeps the next character", "a\\\nb\\\\c", {"a\nb\\c"}},
        {"unclosed quote runs to the end", "a\"b\nc", {"ab\nc"}},
        {"composed characters", "\xE2\x80\xA8\n\xF0\x9F\x98\x80", {"\xE2\x80\xA8", "\xF0\x9F\x98\x80"}},
        {"empty text", "", {""}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lines(c.text), c.lines);
    }
}

TEST(ParenParser, Tokens)
{
    // Only the parenthesis matching the first one closes, and those inside quotes don't count. One
    // caret directly after the close is consumed, so `(a^b)^^` leaves one. Of three backslashes
    // before the close, the first is kept and the other two read as one, so the parenthesis isn't
    // escaped and still closes. An unclosed text is used up and its token dropped.
    const ReaderCase cases[] = {
        {"nested", "(a(b)c)x", {"a(b)c", "", "x"}},
        {"escaped quote loses its backslash", "(a\"x\\\"y\")", {"a\"x\"y\"", "", ""}},
        {"doubled quote read as one", "(\"a\"\"b\")", {"\"a\"b\"", "", ""}},
        {"single-quoted parenthesis", "('(' x)y", {"'(' x", "", "y"}},
        {"backslash and the next character kept", "(a\\)b)", {"a\\)b", "", ""}},
        {"backslash before a composed character", "(\\\xE2\x82\xAC)", {"\\\xE2\x82\xAC", "", ""}},
        {"doubled backslash read as one after a backslash", "(\\\\\\)", {"\\\\", "", ""}},
        {"opening character not checked", "[a)b", {"a", "", "b"}},
        {"caret after the close is taken", "(a)^b", {"a", "", "b"}},
        {"caret elsewhere is ordinary", "(a^b)^^", {"a^b", "", "^"}},
        {"unclosed", "(a(b)", {"", "unclosed parenthesis", ""}},
        {"empty text", "", {"", "unclosed parenthesis", ""}},
    };
    for (const ReaderCase& c : cases)
        ExpectReading(c, ReadOver<ParenParser>(c.text));
}

TEST(ParenParser, PreservedCaretStaysInTheStream)
{
    Parser outer("(a)^b");
    ParenParser reader(outer);
    // Must be set before Token(), which takes the caret along with the close; by default the same
    // text leaves "b".
    reader.PreserveClosingTokenDelimiter(true);
    EXPECT_EQ(reader.Token(), "a");
    EXPECT_EQ(outer.Rest(), "^b");
}

TEST(ParenParser, OverItsOwnText)
{
    ParenParser reader("(x \xF0\x9F\x98\x80)");
    EXPECT_EQ(reader.Token(), "x \xF0\x9F\x98\x80");
    EXPECT_EQ(reader.CloseParentheticalExpression(""), "");
    // The last character goes even though it's no parenthesis, and goes whole: all three bytes of
    // the euro sign, not just one.
    EXPECT_EQ(reader.CloseParentheticalExpression("ab\xE2\x82\xAC"), "ab");
}

TEST(StoryParser, Tokens)
{
    // Here the first unescaped parenthesis closes, whatever was opened or quoted before it:
    // `(a(b)c` gives "a(b" and leaves "c". Backslashes follow the same rules as in ParenParser.
    const ReaderCase cases[] = {
        {"no nesting", "(a(b)c", {"a(b", "", "c"}},
        {"quotes are ordinary", "(\"a)\"", {"\"a", "", "\""}},
        {"escaped parenthesis kept with its backslash", "(a\\)b)", {"a\\)b", "", ""}},
        {"doubled backslash read as one after a backslash", "(\\\\\\)", {"\\\\", "", ""}},
        {"composed characters", "(\xE2\x82\xAC)", {"\xE2\x82\xAC", "", ""}},
        {"unclosed", "(abc", {"", "unclosed parenthesis", ""}},
    };
    for (const ReaderCase& c : cases)
        ExpectReading(c, ReadOver<StoryParser>(c.text));
}

} // namespace
