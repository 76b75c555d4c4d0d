/*
 * Runs the readers for braced blocks, bracketed blocks and lists over short texts and compares the
 * token, the error and the text left after the closing mark. Tables pair each input with those
 * results, and shared helpers do the reading for the brace and list cases. The brace reader trims
 * its token and drops comments, the bracket reader trims, and the list reader keeps outer blanks.
 * An unclosed brace or bracket gives an error, while an unclosed list simply ends with the input.
 */
#include "foundation/scan/BraceParser.h"
#include "foundation/scan/BracketParser.h"
#include "foundation/scan/ListParser.h"
#include "tests/foundation/scan/ReaderCases.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kUnclosedBrace = "unclosed brace";

TEST(BraceParser, Blocks)
{
    const ReaderCase cases[] = {
        {"nested and trimmed", "{ a{b} }x", {"a{b}", "", "x"}},
        {"comment and its line break dropped", "{a // n\nb}", {"a b", "", ""}},
        {"comment ended by a composed line separator",
            "{a//n\xE2\x80\xA8"
            "b}",
            {"ab", "", ""}},
        {"quoted brace does not close", "{a\"}\"b}", {"a\"}\"b", "", ""}},
        {"single-quoted brace does not close", "{a'}'b}", {"a'}'b", "", ""}},
        {"escape and doubled quote kept in a quoted part", "{\"x\\\"}\"\"\"}", {"\"x\\\"}\"\"\"", "", ""}},
        {"backslash makes the brace ordinary", "{a\\}b}", {"a}b", "", ""}},
        {"doubled backslash escapes like one", "{a\\\\b}", {"ab", "", ""}},
        {"four backslashes give one", "{a\\\\\\\\b}", {"a\\b", "", ""}},
        {"composed characters", "{\xE2\x82\xAC\xF0\x9F\x98\x80}", {"\xE2\x82\xAC\xF0\x9F\x98\x80", "", ""}},
        {"empty block", "{}", {"", "", ""}},
        {"blank block", "{ \n }z", {"", "", "z"}},
        // Without a closing brace nothing is dropped from the text gathered.
        {"unclosed", "{abc", {"abc", kUnclosedBrace, ""}},
        {"unclosed with a composed character last", "{a\xF0\x9F\x98\x80",
            {"a\xF0\x9F\x98\x80", kUnclosedBrace, ""}},
        {"comment runs to the end", "{http://x.org}", {"http:", kUnclosedBrace, ""}},
        {"empty text", "", {"", kUnclosedBrace, ""}},
    };
    for (const ReaderCase& c : cases)
        ExpectReading(c, ReadOver<BraceParser>(c.text));
}

TEST(BraceParser, Switches)
{
    // With comments ignored the two slashes are ordinary text, so the brace after x.org closes the
    // block and y is left.
    const ReaderCase ignoringComments[] = {
        {"web address kept", "{http://x.org}y", {"http://x.org", "", "y"}},
    };
    for (const ReaderCase& c : ignoringComments)
        ExpectReading(c, ReadOverWith<BraceParser>(c.text, [](BraceParser& r) { r.IgnoreComments(true); }));

    // The same text as in the Blocks test, where the quotes protect the first closing brace. Here
    // that brace ends the block, and the rest begins at the second quote.
    const ReaderCase ignoringQuotes[] = {
        {"quoted brace closes", "{a\"}\"b}", {"a\"", "", "\"b}"}},
    };
    for (const ReaderCase& c : ignoringQuotes)
        ExpectReading(c, ReadOverWith<BraceParser>(c.text, [](BraceParser& r) { r.IgnoreQuotes(true); }));

    // Both switches start off. Called without an argument they report their state, and with one
    // they set it.
    BraceParser reader("{}");
    EXPECT_FALSE(reader.IgnoreComments());
    EXPECT_FALSE(reader.IgnoreQuotes());
    reader.IgnoreComments(true);
    reader.IgnoreQuotes(true);
    EXPECT_TRUE(reader.IgnoreComments());
    EXPECT_TRUE(reader.IgnoreQuotes());
}

TEST(BracketParser, Blocks)
{
    struct Case {
        const char* name;
        std::string text;
        std::string token;
        std::string error;
        std::string rest;
    };
    // Only double quotes protect a bracket here, so [a']'] ends at its first closing bracket. In
    // [a[b] the one closing bracket belongs to the inner block; the outer stays open, and the
    // token is empty where the brace reader would keep what it gathered.
    const Case cases[] = {
        {"nested and trimmed", "[ a[b] ]x", "a[b]", "", "x"},
        {"single quote is ordinary", "[a']']", "a'", "", "']"},
        {"double-quoted bracket does not close", "[a\"]\"]", "a\"]\"", "", ""},
        {"backslash dropped", "[a\\]b]", "a]b", "", ""},
        {"composed characters", "[\xE2\x82\xAC]", "\xE2\x82\xAC", "", ""},
        {"unclosed", "[a[b]", "", "unclosed bracket", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BracketParser reader(c.text);
        EXPECT_EQ(reader.Token(), c.token);
        EXPECT_EQ(reader.GetError(), c.error);
        EXPECT_EQ(reader.Rest(), c.rest);
    }
}

TEST(ListParser, Lists)
{
    // The token is the whole inside of the list, with separators still in it. An inner list or
    // braced block that the input leaves open gets its closing mark added, so [a;[b gives a;[b].
    // Blanks next to the outer brackets stay, but those inside a braced block's ends go.
    const ReaderCase cases[] = {
        {"nested list and braced block kept whole", "[a;[b;c];{d}]", {"a;[b;c];{d}", "", ""}},
        {"backslash dropped", "[a\\;b]", {"a;b", "", ""}},
        {"quoted parts keep their quotes", "[\"a;b\";c]", {"\"a;b\";c", "", ""}},
        {"single-quoted bracket does not close", "['a]';b]x", {"'a]';b", "", "x"}},
        {"not trimmed", "[ a ] ", {" a ", "", " "}},
        {"braced block trimmed, its comments kept", "[{ x//y };z]", {"{x//y};z", "", ""}},
        {"deep nesting", "[[[[a]]]]b", {"[[[a]]]", "", "b"}},
        {"composed characters never close", "[\xE2\x80\xA8]", {"\xE2\x80\xA8", "", ""}},
        {"empty list", "[]", {"", "", ""}},
        // An unclosed list runs to the end of the input and loses nothing.
        {"unclosed", "[a;b", {"a;b", "", ""}},
        {"unclosed nested list is closed", "[a;[b", {"a;[b]", "", ""}},
        {"unclosed braced block", "[a;{b", {"a;{b}", "", ""}},
        {"empty text", "", {"", "", ""}},
    };
    for (const ReaderCase& c : cases)
        ExpectReading(c, ReadOver<ListParser>(c.text));
}

TEST(ListParser, NestingDeeperThanAnyStack)
{
    // A reader that called itself once per level would use up the call stack at this depth, so
    // nesting has to be tracked without recursion.
    const size_t depth = 200000;
    const std::string text = std::string(depth, '[') + "x" + std::string(depth, ']');
    ListParser reader(text);
    const std::string token = reader.Token();
    // Only the outermost pair is removed: 400001 characters go in and 399999 come out.
    EXPECT_EQ(token.size(), text.size() - 2);
    // One of the 200000 opening brackets is gone, so 199999 stand before x and its index is
    // 199999.
    EXPECT_EQ(token[depth - 1], 'x');
}

TEST(ListParser, IsBracketList)
{
    struct Case {
        std::string text;
        bool list;
    };
    // White space around the list is allowed and a missing closing bracket still counts as a list.
    // Anything else after the closing bracket does not, so [a] [b] is refused.
    const Case cases[] = {
        {" \n[a;b]\t ", true}, {"[]", true}, {"[a;b", true}, {"[a]b", false}, {"[a] [b]", false},
        {"a;b", false}, {"", false}, {"  ", false},
        {"[a\xFF]", false}, // not UTF-8: trims to "encoding error"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ListParser::IsBracketList(c.text), c.list);
    }
}

} // namespace
