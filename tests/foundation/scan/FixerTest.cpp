/*
 * Checks helpers that trim, escape and unwrap text, mostly through tables of inputs and expected
 * results. Trim works on whole characters and answers invalid UTF-8 with a fixed text. The
 * escaping helpers come in pairs that undo each other, and the unwrapping ones return the inside
 * of a quoted or bracketed text.
 */
#include "foundation/scan/Fixer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    std::string in;
    std::string out;
};

// Takes a plain function pointer, so a static function with this signature can be passed directly.
// The traced input names the row that failed.
void ExpectAll(std::string (*operation)(std::string_view), std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(operation(c.in), c.out);
    }
}

TEST(Fixer, Trim)
{
    ExpectAll(&Fixer::Trim,
        {
            {"", ""},
            {" \t\r\n ", ""},
            {"  a b  ", "a b"},
            {"\xC2\xA0"
             "a\xC2\x85",
                "a"}, // U+00A0, U+0085
            {"\xE3\x80\x80"
             "a\xE2\x80\xA8\xE2\x80\xA9",
                "a"}, // U+3000, U+2028, U+2029
            {"\xE2\x80\x8B"
             "a",
                "\xE2\x80\x8B"
                "a"}, // zero width space is not white space
            {"\xC3\xA9 ", "\xC3\xA9"},
            {"\xF0\x9F\x98\x80 \xF0\x9F\x98\x80", "\xF0\x9F\x98\x80 \xF0\x9F\x98\x80"},
            {"a\xFF", "encoding error"},
            {" \xC3", "encoding error"},
        });
}

TEST(Fixer, ByteOperations)
{
    EXPECT_EQ(Fixer::Strip("1,234,567", ','), "1234567");
    EXPECT_EQ(Fixer::Strip(",a,", ','), "a");
    EXPECT_EQ(Fixer::Strip("", ','), "");
    // Only line feeds go. The pair after a shrinks to its carriage return, and the lone line feed
    // between b and c vanishes, which joins them.
    EXPECT_EQ(Fixer::CRLF("a\r\nb\nc\r"), "a\rbc\r");

    ExpectAll(&Fixer::EscapeQuotes,
        {
            {"a\"b'c\\d", "a\\\"b\\'c\\\\d"},
            {"\xE2\x82\xAC", "\xE2\x82\xAC"},
        });
    // The backslash goes and the next character stays whatever it is, so a backslash and n give
    // the letter n, not a line break. A last backslash with nothing after it is kept.
    ExpectAll(&Fixer::UnescapeQuotes,
        {
            {"a\\\"b", "a\"b"},
            {"\\\\", "\\"},
            {"\\n", "n"},
            {"ab\\", "ab\\"},
        });
    // Pairs other than n, t and r stay whole. In a doubled backslash before n, the second
    // backslash belongs to the first and starts no new pair.
    ExpectAll(&Fixer::EscapeCharacters,
        {
            {"\\n\\t\\r", "\n\t\r"},
            {"\\x", "\\x"},
            {"\\\\n", "\\\\n"},
            {"a\\", "a\\"},
        });
    ExpectAll(&Fixer::EncodeCharacters,
        {
            {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
        });
}

TEST(Fixer, RoundTrips)
{
    const std::string texts[] = {"", "plain", "it's \"quoted\" \\ here", "tab\tline\nreturn\r\xE2\x82\xAC"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Fixer::UnescapeQuotes(Fixer::EscapeQuotes(text)), text);
        // EscapeCharacters reads a backslash before n, t or r as the start of a pair, so this
        // round trip is checked only for texts without one.
        if (text.find('\\') == std::string::npos) {
            EXPECT_EQ(Fixer::EscapeCharacters(Fixer::EncodeCharacters(text)), text);
        }
    }
}

TEST(Fixer, TrimQuotes)
{
    // Quotes go only as a matching pair at the very ends; blanks outside them keep them. A lone
    // quote mark gives the empty text.
    ExpectAll(&Fixer::TrimQuotes,
        {
            {"\"a\"", "a"},
            {"'a'", "a"},
            {"\"a'", "\"a'"},
            {"\"", ""},
            {"''", ""},
            {" \"a\" ", " \"a\" "},
            {"", ""},
        });
}

TEST(Fixer, Unwrapping)
{
    // The whole text, apart from outer blanks, must be one list, so [a]b is unchanged. An unclosed
    // bracket gives the empty text.
    ExpectAll(&Fixer::TrimBrackets,
        {
            {"[a;b]", "a;b"},
            {"[a]b", "[a]b"},
            {"  [ a ]  ", "a"},
            {"a", "a"},
            {"[a", ""},
        });
    // Here the first character decides: a leading blank leaves the text alone, and text after the
    // block is dropped. Slashes start no comment, so the web address survives.
    ExpectAll(&Fixer::TrimBraces,
        {
            {"{ a }", "a"},
            {"{http://x.org} rest", "http://x.org"},
            {" {a}", " {a}"},
            {"", ""},
        });
    ExpectAll(&Fixer::TrimParens,
        {
            {"(a(b)c) d", "a(b)c"},
            {"(a", ""},
        });
}

} // namespace
