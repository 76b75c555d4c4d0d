/*
 * Checks that ToStoredString writes lists and sets in a form that splits back into the same
 * members with the same separator. ExpectRoundTrip does the writing and reading for both
 * containers, and the tests feed it chosen members, generated short ones and lists that resemble
 * the bracketed form. The last two tests cover the limits: members the splitter cannot return
 * unchanged, which must not disturb their neighbours, and empty items, which survive only where
 * the reading list allows them.
 */
#include "foundation/lists/ArgList.h"
#include "foundation/lists/SetList.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Items = std::vector<std::string>;

// Adds with push_back because building the list from text would split the very members under test.
ArgList ListOf(const Items& items)
{
    ArgList list;
    for (const std::string& item : items)
        list.push_back(item);
    return list;
}

// Writes the members in their stored form and reads them back with the same
// separator, as a list and as a set.
void ExpectRoundTrip(const Items& items, char separator)
{
    const std::string listText = ListOf(items).ToStoredString(separator);
    EXPECT_EQ(ArgList(listText, separator).GetList(), items) << "list text: " << listText;

    // The set sorts its members and drops duplicates, so the text read back is compared with this
    // set and not with the items passed in.
    SetList set;
    for (const std::string& item : items)
        set.do_insert(item);
    const std::string setText = set.ToStoredString(separator);
    EXPECT_EQ(SetList(setText, separator).GetList(), set.GetList()) << "set text: " << setText;
}

// Some of these have a second meaning for the splitter: a slash can begin a comment and a blank is
// trimmed at the ends of an item.
const char separators[] = {';', ',', '/', '|', '.', ' '};

TEST(StoredForm, MembersRoundTrip)
{
    // Line feeds and inner padding appear only within brackets or single quotes, where the
    // splitter keeps them. Elsewhere they would be dropped or trimmed, which the test of members
    // that cannot be stored covers.
    const std::string members[] = {
        "plain",
        "a;b,c/d|e.f g",
        "\"quoted\"",
        "say \"hi\" twice \"\"",
        "\"unclosed",
        "don't",
        "rock 'n' roll",
        "back\\slash",
        "\\",
        "\\\\",
        "\\\\\\",
        "ends\\",
        "\\;",
        "a\\;b\\\\;c",
        "\\\"\\(\\)",
        "(paren",
        "paren)",
        "f(x;y)",
        "string(a;b",
        "(a)^",
        "a//b",
        "x//y;z",
        "[a;b]",
        "[a]b",
        "x[\"q\";'s';\\;{c}]y",
        "[[nested]",
        "[line\nbreak]",
        "[ padded ]",
        "{a;b}",
        "{\"q\";'s';\\x;{}",
        "{a // not a comment}",
        "a{b}c{d}",
        "'a;b'",
        "'a' tail",
        "'a''b';'c'",
        "'it''s'",
        "'x\\y' and \\ more",
        "'multi\nline'",
        "\xE2\x82\xAC'x;y'",
        "\xE2\x82\xAC \xF0\x9F\x98\x80;\xC3\xA9",
        "\xC3\xA9'x",
    };
    for (const std::string& member : members) {
        for (const char separator : separators) {
            SCOPED_TRACE("member " + member + " separator " + separator);
            // Alone, the member is the whole text and could be taken for a bracketed list. Between
            // two others, it shows whether an open quote or bracket runs on into the next item.
            ExpectRoundTrip({member}, separator);
            ExpectRoundTrip({"first", member, "last"}, separator);
        }
    }
}

// Every member made of these characters, with no blank at either end and no
// single quote first, comes back.
TEST(StoredForm, EveryShortMemberOfSpecialCharactersRoundTrips)
{
    // Nine characters in lengths one to four give 9 + 81 + 729 + 6561 = 7380 candidates.
    const std::string alphabet = "a;\"'\\()/ ";
    std::vector<std::string> members = {""};
    for (size_t length = 1; length <= 4; ++length) {
        std::vector<std::string> longer;
        for (const std::string& stem : members) {
            for (const char c : alphabet)
                longer.push_back(stem + c);
        }
        // All strings of this length are kept as stems, including those skipped below: "a " is not
        // tested itself, but "a a" grows from it.
        members = longer;
        for (const std::string& member : members) {
            // front() and back() need a character to look at, which holds because the empty stem
            // has been extended by now.
            if (member.front() == ' ' || member.back() == ' ' || member.front() == '\'')
                continue;
            SCOPED_TRACE(member);
            // The added "x" makes the second member differ from the first, so the set keeps both.
            ExpectRoundTrip({member, member + "x"}, ';');
            // Stops at the first failing member, since one broken rule could otherwise report
            // thousands of them.
            if (HasFailure())
                return;
        }
    }
}

TEST(StoredForm, AListThatLooksBracketedReadsAsItself)
{
    // Written plainly, the single item "[a]" would lose its brackets when read and "[a;b]" would
    // become two items. The empty list must give a text that reads as no items.
    for (const Items& items : {Items{"[a]"}, Items{"[a;b]"}, Items{"[a,b]"}, Items{"[a]", "b"}, Items{}}) {
        for (const char separator : separators) {
            SCOPED_TRACE(ListOf(items).ToString(";") + " separator " + separator);
            ExpectRoundTrip(items, separator);
        }
    }
}

// What the splitter cannot give back changes as little as it can, and never
// the members around it.
TEST(StoredForm, MembersThatCannotBeStoredLeaveTheirNeighboursAlone)
{
    struct Case {
        std::string member;
        std::string readBack;
    };
    // Outer blanks and loose line ends are lost, an unclosed bracket, brace or single quote comes
    // back closed, and a backslash within single quotes is doubled. A null byte disappears, and a
    // byte that is not valid UTF-8 becomes the replacement character U+FFFD, three bytes long.
    const Case cases[] = {
        {" lead", "lead"},
        {"trail\t", "trail"},
        {"line\nend\r", "lineend"},
        {"a[b;c", "a[b;c]"},
        {"a{b;c", "a{b;c}"},
        {"{ padded }", "{padded}"},
        {"'open;x", "'open;x'"},
        {" 'open;x", "'open;x'"},
        {"\n'open", "'open'"},
        {"'a\\t'", "'a\\\\t'"},
        {"'ends\\'", "'ends\\\\'"},
        {std::string("a\0b", 3), "ab"},
        {"bad\xff;byte", "bad\xEF\xBF\xBD;byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // The "y" is the sensitive neighbour: if "a[b;c" were written without a closing bracket,
        // the run would continue to the end and swallow it.
        const std::string text = ListOf({"x", c.member, "y"}).ToStoredString(';');
        EXPECT_EQ(ArgList(text, ';').GetList(), (Items{"x", c.readBack, "y"})) << text;
    }
}

TEST(StoredForm, EmptyItemsComeBackWhereTheListAllowsThem)
{
    ArgList list(true);
    for (const char* item : {"", "a", "", "b;c", ""})
        list.push_back(item);
    // The reading list needs the same setting as the writing one; without it the three empty items
    // would be dropped and only "a" and "b;c" would return.
    EXPECT_EQ(ArgList(list.ToStoredString(';'), ';', true).GetList(), list.GetList());
}

} // namespace
