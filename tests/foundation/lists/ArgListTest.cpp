/*
 * Checks how ArgList and ActionList cut text into ordered items, and how those items are then
 * edited, searched and tested. The constructors and the two-argument Set with a separator split
 * text, while push_back and Insert store an item exactly as given. ToString joins the items again
 * without escaping, so its result need not split back into the same list. ActionList also ends
 * items at line ends and drops // comments, which ActionListNoComments keeps.
 */
#include "foundation/lists/ArgList.h"
#include "foundation/lists/ActionList.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using Items = std::vector<std::string>;

TEST(ArgList, KeepsEmptyItemsOnlyWhenAllowed)
{
    struct Case {
        const char* text;
        Items without;
        Items with;
    };
    // Items are trimmed before the test for emptiness, so three blanks make one empty item when
    // empty items are allowed and none otherwise. An empty text gives the constructor no item in
    // either mode.
    const Case cases[] = {
        {"a;;b", {"a", "b"}, {"a", "", "b"}},
        {"a;", {"a"}, {"a", ""}},
        {";a", {"a"}, {"", "a"}},
        {"   ", {}, {""}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ArgList(c.text, ';').GetList(), c.without);
        EXPECT_EQ(ArgList(c.text, ';', true).GetList(), c.with);
    }
    // Set, unlike the constructor, splits an empty text too.
    ArgList list(true);
    list.Set("", ';');
    EXPECT_EQ(list.GetList(), Items{""});
}

TEST(ArgList, BracketedListSplitsAtSemicolons)
{
    struct Case {
        const char* text;
        char separator;
        Items items;
    };
    // A list in brackets loses the outer pair and is split at semicolons whatever separator was
    // passed, so "[a,b]" with a comma stays the single item "a,b". Inner brackets remain:
    // "[a;[b;c]]" gives "a" and "[b;c]". In "[a];b" the bracket closes before the end, so it
    // belongs to the first item.
    const Case cases[] = {
        {"  [a;b]  ", ',', {"a", "b"}},
        {"[a,b]", ',', {"a,b"}},
        {"[a;[b;c]]", ';', {"a", "[b;c]"}},
        {"[a];b", ';', {"[a]", "b"}},
        {"[a;b", ';', {"a", "b"}},
        {"[]", ';', {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ArgList(c.text, c.separator).GetList(), c.items);
    }
}

TEST(ArgList, ToStringJoinsWithoutEscaping)
{
    ArgList list;
    list.push_back("a;b");
    list.push_back("c");
    EXPECT_EQ(list.ToString(";"), "a;b;c");
    EXPECT_EQ(list.ToString(", "), "a;b, c");
    // Two items became three, because the semicolon inside "a;b" now counts as a separator. Text
    // that is to be read back needs ToStoredString instead.
    EXPECT_EQ(ArgList(list.ToString(";"), ';').size(), 3);
    EXPECT_EQ(ArgList().ToString(";"), "");
}

TEST(ArgList, EditsItems)
{
    ArgList list("a;b;a;c", ';');
    // Toggling an item that is present takes out its first occurrence only; the second "a" stays.
    list.Toggle("a");
    EXPECT_EQ(list.GetList(), (Items{"b", "a", "c"}));
    // The argument is split first, and each absent part is appended as its own item.
    list.Toggle("x;y");
    EXPECT_EQ(list.GetList(), (Items{"b", "a", "c", "x", "y"}));
    // With a second "a" at the end again, Remove has two matches and takes out both, unlike
    // Toggle.
    list.push_back("a");
    list.Remove("a");
    EXPECT_EQ(list.GetList(), (Items{"b", "c", "x", "y"}));
    list.RemoveOne("x");
    // An integer argument selects removal by index, so this drops "b", the first item.
    list.Remove(0);
    EXPECT_EQ(list.GetList(), (Items{"c", "y"}));
    // An index equal to the size appends. Insert does not trim, so " w " keeps its blanks.
    list.Insert(2, "z");
    list.Insert(0, " w ");
    EXPECT_EQ(list.GetList(), (Items{" w ", "c", "y", "z"}));
    EXPECT_TRUE(list.Set(3, "last"));
    // Set replaces existing items only: an index equal to the size or below zero returns false and
    // leaves the list as it was.
    EXPECT_FALSE(list.Set(4, "past"));
    EXPECT_FALSE(list.Set(-1, "before"));
    EXPECT_EQ(list.GetList(), (Items{" w ", "c", "y", "last"}));
}

TEST(ArgList, FindsAndReadsItems)
{
    const ArgList list("Apple;\xC3\xA9t\xC3\xA9;b", ';');
    EXPECT_EQ(list.IndexOf("b"), 2);
    EXPECT_EQ(list.IndexOf("apple"), -1);
    EXPECT_FALSE(list.Has("B"));
    EXPECT_EQ(list.IndexOfCaseInsensitive("APPLE"), 0);
    // Ignoring case covers accented letters too, but the accent still counts, so "ete" does not
    // match.
    EXPECT_TRUE(list.HasCaseInsensitive("\xC3\x89T\xC3\x89"));
    EXPECT_FALSE(list.HasCaseInsensitive("ete"));
    EXPECT_EQ(list.at(2), "b");
    // Reading outside the list gives an empty string, so a caller cannot tell it from a stored
    // empty item.
    EXPECT_EQ(list.at(3), "");
    EXPECT_EQ(list.at(-1), "");
    std::string seen;
    list.Apply([&seen](const std::string& item) { seen += item + "|"; });
    EXPECT_EQ(seen, "Apple|\xC3\xA9t\xC3\xA9|b|");
}

TEST(ArgList, NumericTest)
{
    struct Case {
        const char* text;
        bool numeric;
    };
    // After trimming, the text may hold digits, one leading minus and one decimal point, and
    // nothing else. No digit is required, so an empty text, "-" and "-." pass, while a plus sign,
    // an exponent or a digit outside ASCII fails.
    const Case cases[] = {
        {"", true},
        {"  ", true},
        {"12", true},
        {" -3.5 ", true},
        {"-", true},
        {".", true},
        {"-.", true},
        {"+1", false},
        {"1e5", false},
        {"1.2.3", false},
        {"1-2", false},
        {"1 2", false},
        {"\xD9\xA3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ArgList::IsNumeric(c.text), c.numeric);
    }
    ArgList mixed(true);
    mixed.push_back("");
    mixed.push_back("4");
    // The member form asks whether every item passes, so an empty item does no harm and an empty
    // list is numeric.
    EXPECT_TRUE(mixed.IsNumeric());
    EXPECT_FALSE(ArgList("4;x", ';').IsNumeric());
    EXPECT_TRUE(ArgList().IsNumeric());
}

TEST(ArgList, DateTest)
{
    // Accepted are "0", lower-case "never" and text with a valid time, each after trimming. A date
    // without a time fails, and so does "99:99", which has the shape of a time but not its range.
    EXPECT_TRUE(ArgList::IsDate("0"));
    EXPECT_TRUE(ArgList::IsDate(" never "));
    EXPECT_FALSE(ArgList::IsDate("Never"));
    EXPECT_FALSE(ArgList::IsDate("2024-05-01"));
    EXPECT_TRUE(ArgList::IsDate(" 12:30 "));
    EXPECT_TRUE(ArgList::IsDate("2024-05-01T12:30:00+02:00"));
    EXPECT_FALSE(ArgList::IsDate("99:99"));
    EXPECT_FALSE(ArgList::IsDate("1230"));
    EXPECT_TRUE(ArgList().IsDate());
    EXPECT_TRUE(ArgList("never;12:30;0", ';').IsDate());
    EXPECT_FALSE(ArgList("never;99:99", ';').IsDate());
}

TEST(ActionList, SplitsStatementsAndDropsComments)
{
    const char* code = "x=1; // first\n// alone\ny=\"a//b\"\nz=2 // last";
    EXPECT_EQ(ActionList(code, ';').GetList(), (Items{"x=1", "y=\"a//b\"", "z=2"}));
    // With comments kept, "// first" is an item of its own because the semicolon before it had
    // already ended "x=1". No separator stands before "// last", so it stays with its statement.
    EXPECT_EQ(ActionListNoComments(code, ';').GetList(),
        (Items{"x=1", "// first", "// alone", "y=\"a//b\"", "z=2 // last"}));
    EXPECT_EQ(ActionList("x=1;;y=2", ';', true).GetList(), (Items{"x=1", "", "y=2"}));
    // No bracketed-list check for statements.
    EXPECT_EQ(ActionList("[a;b]", ';').GetList(), Items{"[a;b]"});
}

TEST(ActionList, ToggleSplitsLikeAList)
{
    ActionList list("x=1", ';');
    // Toggle splits by the list rules, where a line feed is dropped, so "a\nb" becomes "ab". Set
    // with a separator uses the statement rules, and there the line feed divides "y=2" from "z=3".
    list.Toggle("a\nb;c");
    EXPECT_EQ(list.GetList(), (Items{"x=1", "ab", "c"}));
    list.Set("y=2\nz=3", ';');
    EXPECT_EQ(list.GetList(), (Items{"y=2", "z=3"}));
    EXPECT_TRUE(list.Set(0, "w"));
    EXPECT_EQ(list.at(0), "w");
}

} // namespace
