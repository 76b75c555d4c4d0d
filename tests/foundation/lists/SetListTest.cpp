/*
 * Checks SetList, which holds unique strings in byte order. The constructor and Remove split their
 * text at a separator, while the do_ methods take one member whole, even if it is empty or holds a
 * separator. ToString and ToJson write the members in set order, but only the JSON form escapes
 * them. MembersOf and SetOf convert to and from vectors, so that the expected order can be written
 * out.
 */
#include "foundation/lists/SetList.h"

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Members = std::vector<std::string>;

// The range takes begin and end from two separate calls, so GetList() must refer to the same
// container both times; iterators from two copies could not be paired.
Members MembersOf(const SetList& set) { return Members(set.GetList().begin(), set.GetList().end()); }

// Inserts each member whole, which lets the tests build sets that no split text would give, such
// as one holding "x;y".
SetList SetOf(const Members& members)
{
    SetList set;
    for (const std::string& member : members)
        set.do_insert(member);
    return set;
}

TEST(SetList, KeepsUniqueMembersInByteOrder)
{
    const SetList set("b;a;b;A;\xC3\xA9;Z", ';');
    // Byte order puts capitals before small letters and bytes above 0x7F last, so "Z" precedes "a"
    // and the accented letter ends the set.
    EXPECT_EQ(MembersOf(set), (Members{"A", "Z", "a", "b", "\xC3\xA9"}));
    EXPECT_EQ(set.ToString(";"), "A;Z;a;b;\xC3\xA9");
    EXPECT_EQ(set.at(1), "Z");
    EXPECT_EQ(set.at(5), "");
    EXPECT_EQ(SetList("a;;b; ", ';').size(), 2);
    // No bracketed-list check: the brackets stay in one member.
    EXPECT_EQ(MembersOf(SetList("[a;b]", ';')), Members{"[a;b]"});
}

TEST(SetList, AddRemoveToggle)
{
    SetList set("a;b;c", ';');
    // The "x" is not in the set and is passed over; the parts around it are still removed.
    set.Remove("a;x;c", ';');
    EXPECT_EQ(MembersOf(set), Members{"b"});
    set.do_toggle("b");
    set.do_toggle("d");
    EXPECT_EQ(MembersOf(set), Members{"d"});
    // The result tells whether the member was there, so a second removal returns false.
    EXPECT_TRUE(set.do_remove("d"));
    EXPECT_FALSE(set.do_remove("d"));
    EXPECT_TRUE(set.empty());
    // Removing splits with empty items kept, so an empty member goes too.
    set.do_insert("");
    set.Remove("", ';');
    EXPECT_TRUE(set.empty());
}

TEST(SetList, ToStringQuotesMembersHoldingTheSeparator)
{
    struct Case {
        const char* name;
        Members members;
        std::string separator;
        std::string text;
    };
    // A member is quoted when it contains the whole separator, and quotes or backslashes already
    // in it are left alone. Every string contains the empty separator, so both members are quoted
    // in the last row. An empty member at the front leaves no separator behind: the text is just
    // "a".
    const Case cases[] = {
        {"separator inside", {"x;y", "z"}, ";", "\"x;y\";z"},
        {"longer separator", {"a, b", "c"}, ", ", "\"a, b\", c"},
        {"nothing escaped", {"q\"\\"}, ";", "q\"\\"},
        {"empty member first", {"", "a"}, ";", "a"},
        {"empty separator", {"A", "a"}, "", "\"A\"\"a\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SetOf(c.members).ToString(c.separator), c.text);
    }
    // Read back, the quotes stay part of the member.
    EXPECT_EQ(MembersOf(SetList(SetOf({"x;y"}).ToString(";"), ';')), Members{"\"x;y\""});
}

TEST(SetList, ToJsonIsValidJson)
{
    const Members members
        = {"plain", "q\"uote", "back\\slash", "tab\tline\nend\r", std::string("\x01\x1f", 2), "\xE2\x82\xAC"};
    const SetList set = SetOf(members);
    const std::string json = set.ToJson();
    EXPECT_NE(json.find("\"q\\\"uote\""), std::string::npos);
    EXPECT_NE(json.find("\\u0001\\u001f"), std::string::npos);

    boost::property_tree::ptree tree;
    std::istringstream in(json);
    ASSERT_NO_THROW(boost::property_tree::read_json(in, tree)) << json;
    Members read;
    // Property tree stores array elements as children in their order, with the text in the second
    // half of the pair. The result can therefore be compared directly with the set's own order.
    for (const auto& element : tree)
        read.push_back(element.second.data());
    EXPECT_EQ(read, MembersOf(set));

    EXPECT_EQ(SetList().ToJson(), "[]");
    EXPECT_EQ(SetOf({"a", "b"}).ToJson(), "[\"a\",\"b\"]");
}

TEST(SetList, Intersection)
{
    const SetList set("a;b;c", ';');
    // The result follows set order, not the order in which the other text named its members.
    EXPECT_EQ(MembersOf(set.Intersection(SetList("c;d;a", ';'))), (Members{"a", "c"}));
    EXPECT_TRUE(set.Intersection(SetList()).empty());
    EXPECT_EQ(MembersOf(set.Intersection(set)), MembersOf(set));
}

} // namespace
