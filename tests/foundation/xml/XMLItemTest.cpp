/*
 * Exercises an in-memory XML tree and the sorted attribute tables its items carry. The first tests
 * check that a table keeps its order and lets the last value win, however the entries arrive. The
 * next ones read numbers, booleans, colors and text by lenient rules that return a fallback
 * instead of failing. The rest check the links between parents, children and siblings, and then
 * copying and freeing. A parent owns its children, so the raw pointers the tests hold are valid
 * only while the root lives.
 */
#include "foundation/xml/XMLItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Keeps the order of iteration, which is what the caller wants to check.
std::vector<std::string> NamesOf(const XMLAttributes& attributes)
{
    std::vector<std::string> names;
    for (const auto& [name, value] : attributes)
        names.push_back(name);
    return names;
}

TEST(XMLAttributes, IterateInByteOrderOfNamesAndReplaceInPlace)
{
    XMLAttributes attributes;
    for (const char* name : {"b", "a", "c", "ab", "B", "\xC3\xA9"})
        attributes.Add(name, std::string("v") + name);
    attributes.Add("a", "again");
    // Bytes decide the order: "B" is 0x42 and comes before "a" at 0x61, and the UTF-8 name
    // starting with 0xC3 follows all the ASCII ones. Adding "a" a second time replaced its value
    // without a second entry.
    EXPECT_EQ(NamesOf(attributes), (std::vector<std::string>{"B", "a", "ab", "b", "c", "\xC3\xA9"}));
    EXPECT_EQ(attributes.Get("a"), "again");
}

TEST(XMLAttributes, ListsOfNamesAndValues)
{
    using Texts = std::vector<std::string>;
    XMLAttributes attributes;
    // With two names and one value the lists do not match, and nothing is added, not even the pair
    // that is complete.
    attributes.Add(Texts{"x", "y"}, Texts{"1"});
    EXPECT_TRUE(attributes.GetAttributeList().empty());
    // x occurs twice, and the later value 3 wins over 1.
    attributes.Add(Texts{"x", "y", "x"}, Texts{"1", "2", "3"});
    EXPECT_EQ(attributes.Get("x"), "3");
    EXPECT_EQ(attributes.Get("y"), "2");
}

// Whole tables and expat's pair lists are merged in one go; the result must be the same as
// setting each entry in turn.
TEST(XMLAttributes, TablesAndPairListsMergeLikeSingleSets)
{
    XMLAttributes attributes;
    // Names and values alternate, and a null pointer ends the list.
    const char* const pairs[] = {"m", "1", "c", "2", "m", "3", "a", "4", nullptr};
    attributes.AddPairs(pairs);
    attributes.Add(XMLAttributes::Table{{"z", "5"}, {"c", "6"}, {"b", "7"}, {"z", "8"}});
    // A null list counts as an empty one.
    attributes.AddPairs(nullptr);
    // The later entry wins within a list and between lists: m goes from 1 to 3, c from 2 to 6 and
    // z from 5 to 8.
    EXPECT_EQ(attributes.GetAttributeList(),
        (XMLAttributes::Table{{"a", "4"}, {"b", "7"}, {"c", "6"}, {"m", "3"}, {"z", "8"}}));

    // Enough pairs at once to be sorted together rather than set one by one.
    std::vector<std::string> texts;
    // The twenty names run backwards from t to a, so keeping the table sorted takes real work.
    for (char name = 't'; name >= 'a'; --name)
        texts.insert(texts.end(), {std::string(1, name), std::string(1, name) + "1"});
    // A second k at the end checks that sorting does not lose track of which duplicate came last.
    texts.insert(texts.end(), {"k", "k2"});
    // These pointers lead into the strings of texts, so texts must not change once they are
    // collected.
    std::vector<const char*> many;
    for (const std::string& text : texts)
        many.push_back(text.c_str());
    many.push_back(nullptr);
    struct Case {
        XMLAttributes table;
        size_t size;
    };
    // An empty table ends up with the twenty names a to t. The other already holds a, b, c, m and
    // z, of which only z is not among them, so it ends up with 21.
    Case cases[] = {{XMLAttributes(), 20}, {attributes, 21}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.size);
        c.table.AddPairs(many.data());
        const XMLAttributes::Table& list = c.table.GetAttributeList();
        EXPECT_EQ(list.size(), c.size);
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
        EXPECT_EQ(c.table.Get("k"), "k2");
        EXPECT_EQ(c.table.Get("a"), "a1");
        // z is not in the merged pairs, so the second table keeps its 8 and the first has no
        // entry.
        EXPECT_EQ(c.table.Get("z"), c.size == 21 ? "8" : "");
    }
}

TEST(XMLAttributes, AbsentAndEmptyValues)
{
    XMLAttributes attributes;
    // Get returns an empty text both for an empty attribute and for a missing one, so only Has can
    // tell them apart.
    attributes.Add("empty", "");
    EXPECT_TRUE(attributes.Has("empty"));
    EXPECT_FALSE(attributes.Has("missing"));
    EXPECT_EQ(attributes.Get("missing"), "");
}

// An item with one attribute "v" holding the value.
std::unique_ptr<XMLItem> WithValue(const char* value)
{
    auto item = std::make_unique<XMLItem>("e");
    // A null value leaves the attribute out, which lets a row test an absent attribute apart from
    // an empty one.
    if (value != nullptr)
        item->AddAttribute("v", value);
    return item;
}

TEST(XMLItem, WholeNumbersFromAttributes)
{
    struct Case {
        const char* value;
        int32_t asLong;
        uint32_t asUnsigned;
    };
    // Leading whitespace is skipped and reading stops at the first character that does not fit, so
    // "0x1F" gives 0. Values out of range are clamped for the signed form. The unsigned form
    // clamps large values but wraps negative ones: -2147483649 becomes 4294967296 - 2147483649 =
    // 2147483647. The smallest int32_t is written as a subtraction because 2147483648 does not fit
    // an int.
    const Case cases[] = {
        {nullptr, 0, 0},
        {"", 0, 0},
        {"  42abc", 42, 42},
        {"abc", 0, 0},
        {"+7", 7, 7},
        {"0x1F", 0, 0},
        {"2147483647", 2147483647, 2147483647u},
        {"2147483648", 2147483647, 2147483648u},
        {"-2147483649", -2147483647 - 1, 2147483647u},
        {"99999999999999999999999", 2147483647, 4294967295u},
        {"-1", -1, 4294967295u},
        {"4294967296", 2147483647, 4294967295u},
        {"-", 0, 0},
        {"\t\n\v\f\r 12", 12, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value != nullptr ? c.value : "(absent)");
        const auto item = WithValue(c.value);
        EXPECT_EQ(item->GetLong("v"), c.asLong);
        EXPECT_EQ(item->GetUnsignedLong("v"), c.asUnsigned);
    }
}

TEST(XMLItem, RealNumbersFromAttributesAndText)
{
    struct Case {
        const char* text;
        double expected;
    };
    // The decimal sign is a point, so "1,5" stops at the comma and gives 1. An exponent without
    // digits is ignored, the words inf and nan are not numbers, and a value too large is clamped
    // to the largest finite double.
    const Case cases[] = {
        {"1.5e3", 1500},
        {"1,5", 1},
        {"  -0.25x", -0.25},
        {".5", 0.5},
        {"5.", 5},
        {"2E-2", 0.02},
        {"1e", 1},
        {"1e+", 1},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"inf", 0},
        {"nan", 0},
        {"1e999", 1.7976931348623157e308},
        {"-1e999", -1.7976931348623157e308},
        {"1e-999", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto item = WithValue(c.text);
        EXPECT_EQ(item->GetDouble("v"), c.expected);
        // The same text goes in as element text, because both readers must follow one rule. The
        // comparison is exact, without a tolerance.
        item->AddText(c.text);
        EXPECT_EQ(item->TextAsFloat(), c.expected);
    }
}

TEST(XMLItem, TextAsIntReadsTheUntrimmedText)
{
    XMLItem item("e");
    item.AddText("\n  -17 apples");
    EXPECT_EQ(item.TextAsInt(), -17);
}

// The attribute rule reads numbers and knows only "true" and "false" as words; the text
// rule calls every text true except "", "0" and "false".
TEST(XMLItem, TheTwoBooleanRules)
{
    struct Case {
        const char* value;
        bool attribute;
        bool text;
    };
    // An attribute is true for "true" or for a number other than zero, so "TRUE" and "yes" are
    // false there. Element text is trimmed before its rule applies, which makes " 0 " and "  \n"
    // false.
    const Case cases[] = {
        {"", false, false},
        {"1", true, true},
        {"0", false, false},
        {"true", true, true},
        {"false", false, false},
        {"2", true, true},
        {" 1", true, true},
        {"yes", false, true},
        {"on", false, true},
        {"TRUE", false, true},
        {"FALSE", false, true},
        {"-", false, true},
        {" no ", false, true},
        {" 0 ", false, false},
        {"  \n", false, false},
        {"x", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.value + "\"");
        auto item = WithValue(c.value);
        EXPECT_EQ(item->GetBoolean("v"), c.attribute);
        item->AddText(c.value);
        EXPECT_EQ(item->TextAsBoolean(), c.text);
    }
    EXPECT_FALSE(XMLItem("e").GetBoolean("missing"));
}

TEST(XMLItem, Colors)
{
    XMLItem item("e");
    item.AddAttribute("black", "#000000");
    item.AddAttribute("word", "blue-ish");
    EXPECT_EQ(item.GetColor("black"), PColor::Black());
    // A text that is not a color and a missing attribute give the same bad color, which has to be
    // distinct from black to be of use.
    EXPECT_EQ(item.GetColor("word"), PColor::BadColor());
    EXPECT_EQ(item.GetColor("missing"), PColor::BadColor());
}

TEST(XMLItem, TextForms)
{
    XMLItem item("e");
    item.AddText("  caf\xC3\xA9 ");
    // Each AddText appends to what is there, and this form takes the length of the text as well.
    item.AddText("\n", 1);
    EXPECT_EQ(item.Text(), "  caf\xC3\xA9 \n");
    EXPECT_EQ(item.TrimmedText(), "caf\xC3\xA9");
    EXPECT_EQ(item.NSText(), item.Text());
    // The byte 0xFF never occurs in UTF-8, so from here on the whole text has no NSText form.
    // Likewise 0xC3 below is a lead byte with nothing after it; Get still returns the raw bytes.
    item.AddText("\xFF");
    EXPECT_EQ(item.NSText(), std::nullopt);
    item.AddAttribute("bad", "\xC3");
    EXPECT_EQ(item.GetNSString("bad"), std::nullopt);
    EXPECT_EQ(item.Get("bad"), "\xC3");
}

// A root with children b (holding d, e, f) and c.
struct SmallTree {
    // The member initializer has created root before this body runs. The position 3 given to b
    // lets the copy test see that positions are not copied.
    SmallTree()
    {
        root->AddAttribute("id", "r");
        b = root->AddChild("b");
        b->AddText("bee");
        b->Position(3);
        for (const char* kind : {"d", "e", "d"})
            b->AddChild(kind);
        c = root->AddChild("c");
    }
    std::unique_ptr<XMLItem> root = std::make_unique<XMLItem>("urn:x", "a");
    // b and c only point into the tree that root owns.
    XMLItem* b;
    XMLItem* c;
};

TEST(XMLItem, ChildrenAreLinkedInOrder)
{
    SmallTree tree;
    EXPECT_TRUE(tree.root->IsRoot());
    EXPECT_EQ(tree.root->Son(), tree.b);
    EXPECT_EQ(tree.root->LastChild(), tree.c);
    EXPECT_EQ(tree.b->Brother(), tree.c);
    EXPECT_EQ(tree.c->ElderBrother(), tree.b);
    EXPECT_EQ(tree.b->ElderBrother(), nullptr);
    EXPECT_EQ(tree.c->Brother(), nullptr);
    EXPECT_EQ(tree.c->Parent(), tree.root.get());
    EXPECT_FALSE(tree.c->IsRoot());
    EXPECT_EQ(tree.root->ChildCount(), 2);
    // Counts all levels below the root but not the root itself: b, c and the three children of b.
    EXPECT_EQ(tree.root->Descendants(), 5);
    EXPECT_EQ(tree.c->Son(), nullptr);
}

TEST(XMLItem, FindsChildrenByKind)
{
    SmallTree tree;
    XMLItem* firstD = tree.b->First("d");
    ASSERT_NE(firstD, nullptr);
    EXPECT_EQ(firstD, tree.b->Son());
    // Next skips the e between the two items of kind d.
    EXPECT_EQ(firstD->Next("d"), tree.b->LastChild());
    EXPECT_EQ(tree.b->LastChild()->Next("d"), nullptr);
    EXPECT_EQ(tree.b->First("D"), nullptr);
    EXPECT_EQ(tree.c->First("d"), nullptr);
    EXPECT_TRUE(firstD->Is("d"));
    EXPECT_FALSE(firstD->Is("D"));

    std::vector<XMLItem*> seen;
    tree.b->ApplyToEach("d", [&](XMLItem* item) { seen.push_back(item); });
    EXPECT_EQ(seen, (std::vector<XMLItem*>{firstD, tree.b->LastChild()}));
    seen.clear();
    tree.b->ApplyToFirst("e", [&](XMLItem* item) { seen.push_back(item); });
    tree.b->ApplyToFirst("z", [&](XMLItem* item) { seen.push_back(item); });
    // Only the call for "e" reached its function; no child is of kind "z", so that one did
    // nothing.
    EXPECT_EQ(seen, (std::vector<XMLItem*>{firstD->Brother()}));
    int children = 0;
    tree.root->ApplyToChildren([&](XMLItem*) { ++children; });
    EXPECT_EQ(children, 2);
}

TEST(XMLItem, CopyIsDeepParentlessAndIndependent)
{
    SmallTree tree;
    std::unique_ptr<XMLItem> copy = tree.b->Copy();
    EXPECT_EQ(copy->Parent(), nullptr);
    // b has position 3, but its copy starts again at 0, and so do copied children further down.
    EXPECT_EQ(copy->Position(), 0);
    EXPECT_EQ(copy->Text(), "bee");
    ASSERT_EQ(copy->ChildCount(), 3);
    EXPECT_EQ(copy->Son()->Parent(), copy.get());
    EXPECT_EQ(copy->Son()->Brother()->Kind(), "e");
    // The sibling links of a copy must lead to other copied items, never back into the source
    // tree.
    EXPECT_EQ(copy->LastChild()->ElderBrother(), copy->Son()->Brother());

    std::unique_ptr<XMLItem> whole = tree.root->Copy();
    EXPECT_EQ(whole->NameSpace(), "urn:x");
    EXPECT_EQ(whole->Get("id"), "r");
    EXPECT_EQ(whole->Descendants(), 5);
    EXPECT_EQ(whole->Son()->Position(), 0);
    EXPECT_EQ(whole->Son()->Parent(), whole.get());
    EXPECT_EQ(whole->Son()->LastChild()->Parent(), whole->Son());
    // Both copies are freed before the source is checked again, so an item shared between the
    // trees would show up here.
    whole.reset();
    copy.reset();
    EXPECT_EQ(tree.root->Descendants(), 5);
    EXPECT_EQ(tree.b->Text(), "bee");
}

// Deep enough that any recursion in counting, copying or freeing would run off the stack.
TEST(XMLItem, DeepTreesAreCountedCopiedAndFreedWithoutRecursion)
{
    constexpr int32_t depth = 200000;
    auto root = std::make_unique<XMLItem>("level");
    XMLItem* item = root.get();
    // Starts at 1 because the root is the first level, which leaves depth - 1 descendants.
    for (int32_t i = 1; i < depth; ++i)
        item = item->AddChild("level");
    item->AddText("bottom");

    EXPECT_EQ(root->Descendants(), depth - 1);
    std::unique_ptr<XMLItem> copy = root->Copy();
    EXPECT_EQ(copy->Descendants(), depth - 1);
    // The source is freed before the copy is walked to its bottom, so the copy has to stand on its
    // own.
    root.reset();
    const XMLItem* bottom = copy.get();
    while (bottom->Son() != nullptr)
        bottom = bottom->Son();
    EXPECT_EQ(bottom->Text(), "bottom");
    copy.reset();
}

} // namespace
