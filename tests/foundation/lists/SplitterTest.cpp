/*
 * Fixes the rules by which ArgListParser and ActionListParser cut text at a separator while
 * keeping quoted and bracketed runs whole. Split drives both: it sets the comment switch and then
 * calls Token() for as long as good() holds. ArgListParser drops line ends and keeps double
 * slashes as text, whereas ActionListParser ends a statement at a line end and removes //
 * comments. A run that is never closed still yields an item, and for ArgListParser the tests also
 * check the message left in GetError().
 */
#include "foundation/lists/ActionListParser.h"
#include "foundation/lists/ArgListParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Items = std::vector<std::string>;

// The comment switch is set before the first Token(), since it changes where the text is cut.
// good() still holds after a trailing separator and for an empty text, so "a;" gives "a" and an
// empty item, and "" gives one empty item.
template <class Splitter> Items Split(const std::string& text, char separator, bool comments = true)
{
    Splitter splitter(text, separator);
    splitter.AllowComments(comments);
    Items items;
    while (splitter.good())
        items.push_back(splitter.Token());
    return items;
}

// The separator stands last and has a default, so a row names it only when it is not a semicolon.
struct Case {
    const char* name;
    std::string text;
    Items items;
    char separator = ';';
};

TEST(ArgListParser, SplitsListText)
{
    // The literals carry C++ escapes of their own: "a\\\\;b" is a text with two backslashes before
    // the semicolon, and both are used up in escaping it. A double quote opens a run anywhere, but
    // a single quote only at the start of an item, so "don't;x" is split and "'a;b'" is not.
    // Dropping line feeds and reading quotes come before the separator check, so neither character
    // can act as a separator.
    const Case cases[] = {
        {"blanks trimmed", "a; b c ;c", {"a", "b c", "c"}},
        {"double quotes kept", "\"a;b\";c", {"\"a;b\"", "c"}},
        {"quoted escapes resolved", "\"a\\tb\\\"c\"", {"\"a\tb\"c\""}},
        {"line ends dropped", "a\nb\r;c", {"ab", "c"}},
        {"single quote at the start", "'a;b';c", {"'a;b'", "c"}},
        {"apostrophe inside", "don't;x", {"don't", "x"}},
        {"two-byte letter ends the start", "\xC3\xA9'x;y", {"\xC3\xA9'x", "y"}},
        {"composed character keeps the start", "\xE2\x82\xAC'x;y'", {"\xE2\x82\xAC'x;y'"}},
        {"escaped separator", "a\\;b", {"a;b"}},
        {"two backslashes escape too", "a\\\\;b", {"a;b"}},
        {"four backslashes are one", "a\\\\\\\\b", {"a\\b"}},
        {"three backslashes", "a\\\\\\x", {"a\\x"}},
        {"escaped quote and parentheses", "\\\"a\\(b\\);c", {"\"a(b)", "c"}},
        {"other escapes stay", "a\\xb\\{c", {"a\\xb\\{c"}},
        {"trailing backslash stays", "a\\", {"a\\"}},
        {"backslash before a composed character", "\\\xE2\x82\xAC", {"\\\xE2\x82\xAC"}},
        {"parentheses", "f(a;(b;c));d", {"f(a;(b;c))", "d"}},
        {"caret after parentheses stays", "(a)^;b", {"(a)^", "b"}},
        {"string expression without nesting", "string(a;(b);c", {"string(a;(b)", "c"}},
        {"only the first string counts", "stringstring(a;(b);c)", {"stringstring(a;(b);c)"}},
        {"brackets", "[a;[b;c]];d", {"[a;[b;c]]", "d"}},
        {"braces keep comments", "{a // b;c};d", {"{a // b;c}", "d"}},
        {"unmatched closers are text", "a);b]};c", {"a)", "b]}", "c"}},
        {"unclosed quote runs to the end", "a;\"b;c", {"a", "\"b;c\""}},
        {"unclosed parenthesis", "f(a;b", {"f()"}},
        {"unclosed bracket runs to the end", "[a;b", {"[a;b]"}},
        {"trailing separator", "a;", {"a", ""}},
        {"trailing separator and blanks", "a; ", {"a", ""}},
        {"empty text", "", {""}},
        {"slash separator", "/a/b", {"", "a", "b"}, '/'},
        {"comma separator", "a,b;c", {"a", "b;c"}, ','},
        {"point separator", "3.4b.1", {"3", "4b", "1"}, '.'},
        {"blank separator", "a b\\ c", {"a", "b c"}, ' '},
        {"line feed never splits", "a\nb", {"ab"}, '\n'},
        {"quote never splits", "a\"b\"c", {"a\"b\"c"}, '"'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Split leaves the comment switch on here, and the row with the slash separator depends on
        // that.
        EXPECT_EQ(Split<ArgListParser>(c.text, c.separator), c.items);
    }
}

TEST(ArgListParser, ASlashSplitsOnlyWithTheCommentSwitchOn)
{
    EXPECT_EQ(Split<ArgListParser>("a/b", '/', true), (Items{"a", "b"}));
    EXPECT_EQ(Split<ArgListParser>("a/b", '/', false), (Items{"a/b"}));
    // Even with the switch on, a double slash is no comment for this parser; the switch matters
    // only when the slash is the separator.
    EXPECT_EQ(Split<ArgListParser>("a//b;c", ';', true), (Items{"a//b", "c"}));
}

TEST(ArgListParser, KeepsTheErrorOfAnUnclosedConstruct)
{
    struct ErrorCase {
        std::string text;
        std::string error;
    };
    const ErrorCase cases[] = {
        {"a;b", ""},
        {"\"abc", "unterminated expression: expected \""},
        {"'abc", "unterminated expression: expected '"},
        {"f(abc", "unclosed parenthesis"},
        {"string(abc", "unclosed parenthesis"},
        {"{abc", "unclosed brace"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.text);
        ArgListParser splitter(c.text, ';');
        // The items are thrown away. An unclosed run is noticed only when Token() reaches the end
        // of the text, so the error is read after the loop.
        while (splitter.good())
            splitter.Token();
        EXPECT_EQ(splitter.GetError(), c.error);
    }
}

TEST(ActionListParser, SplitsStatements)
{
    // A separator followed by line ends counts as one break, so "x=1;\n\ny=2" has no empty item,
    // though a line end after the last statement does leave one. Inside braces nothing is split:
    // "{b; // c\nd}" loses the comment and the line feed and becomes "{b; d}". Here a single quote
    // opens a run anywhere, so "x=don't;y" stays one item and is given a closing quote.
    const Case cases[] = {
        {"line ends", "x=1\ny=2\r\nz=3", {"x=1", "y=2", "z=3"}},
        {"separator then line end", "x=1;\n\ny=2", {"x=1", "y=2"}},
        {"comment after a statement", "x=1 // set x\ny=2", {"x=1", "y=2"}},
        {"comment line", "// note\ny=2", {"y=2"}},
        {"comment at the end", "x=1 // done", {"x=1"}},
        {"comment up to a line separator", "x=1 // a\xE2\x80\xA8y=2", {"x=1", "y=2"}},
        {"slashes inside quotes", "x=\"a//b\";y", {"x=\"a//b\"", "y"}},
        {"single quote anywhere opens a run", "x=don't;y", {"x=don't;y'"}},
        {"escaped statement characters", "a\\;b\\{c\\}", {"a;b{c}"}},
        {"braces keep separators, lose comments", "if(a){b; // c\nd};e", {"if(a){b; d}", "e"}},
        {"blank line", "x=1\n   \ny=2", {"x=1", "y=2"}},
        {"trailing line end", "x=1\n", {"x=1", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Split<ActionListParser>(c.text, c.separator), c.items);
    }
}

TEST(ActionListParser, CommentsOffKeepTheSlashes)
{
    // Only the comment rule is switched off; the line feed still ends the statement.
    EXPECT_EQ(Split<ActionListParser>("x=1 // a\ny", ';', false), (Items{"x=1 // a", "y"}));
}

} // namespace
