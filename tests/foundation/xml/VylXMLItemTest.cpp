/*
 * Exercises a parser that builds a tree of linked items from XML text, and the path queries that
 * run on that tree. Most tests get a root from Parse and then compare what xpath or itemsForPath
 * returns. Both queries give no value when the first step does not match the item they are called
 * on, and an empty result when a later step finds nothing. Parse errors are logged and leave the
 * part of the tree built so far.
 */
#include "foundation/xml/Expat.h"
#include "foundation/xml/VylXMLParser.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

const char* const kTree = "<a>\n <b id=\"1\"> x </b>\n <b>y</b>\n <c><d>z</d></c>\n</a>";

// The parser is local, so the returned pointer has to keep the tree alive after it is gone. The
// check is an EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
VylXMLItem::Pointer Parse(const std::string& text)
{
    VylXMLParser parser(text);
    EXPECT_TRUE(parser.parse());
    return parser.root();
}

TEST(VylXMLParser, BuildsTheTree)
{
    const VylXMLItem::Pointer root = Parse(kTree);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->kind(), "a");
    // An item's value joins the text around its children: three runs of newline and space before
    // them, and one newline after the last.
    EXPECT_EQ(root->value(), "\n \n \n \n");
    ASSERT_EQ(root->count(), 3);
    EXPECT_EQ(root->firstChild()->value(), " x ");
    EXPECT_EQ(root->firstChild()->attributes().Get("id"), "1");
    EXPECT_EQ(root->firstChild()->parent(), root);
    EXPECT_EQ(root->lastChild()->kind(), "c");
    EXPECT_EQ(root->child(1)->value(), "y");
    EXPECT_EQ(root->child(3), nullptr);
    EXPECT_EQ(root->child(-1), nullptr);
    EXPECT_EQ(root->first("c"), root->lastChild());
    // Positions count from zero here but from one in the brackets of a path, so index(1, "b") and
    // "b[2]" are the same item.
    EXPECT_EQ(root->index(1, "b"), root->child(1));
    EXPECT_EQ(root->index(2, "b"), nullptr);
    EXPECT_EQ(root->parent(), nullptr);
}

TEST(VylXMLItem, XPath)
{
    const VylXMLItem::Pointer root = Parse(kTree);
    struct Case {
        const char* path;
        std::optional<std::string> result;
    };
    // Values found below the first step are trimmed and joined with ";", while the root's own text
    // comes back untouched. An index of 0 or x selects nothing in particular and gives every b,
    // and a missing closing bracket is tolerated. The root has no id itself, so "a/@id" finds the
    // one on the first b.
    const Case cases[] = {
        {"a", "\n \n \n \n"},
        {"", "\n \n \n \n"},
        {"/", "\n \n \n \n"},
        {".", "\n \n \n \n"},
        {"a/b", "x;y"},
        {"a/b[2]", "y"},
        {"a/b[2", "y"},
        {"a/b[0]", "x;y"},
        {"a/b[x]", "x;y"},
        {"a/b[3]", ""},
        {"a//b[2]", "y"},
        {"a/c[1]/d", "z"},
        {"a/@id", "1"},
        {"a/[2]@id", "1"},
        {"a/b@id", "1"},
        {"a/b[1]@id", "1"},
        {"a/b@id@ignored", "1"},
        {"a/b@missing", ""},
        {"a@id/b", "x;y"},
        {"a/c/d", "z"},
        {"/a/c/d", "z"},
        {"a/e", ""},
        {"e", std::nullopt},
        {"a[1]", std::nullopt},
        {"./a", std::nullopt},
        {"A/b", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(root->xpath(c.path), c.result);
    }
    const VylXMLItem::Pointer firstB = root->firstChild();
    EXPECT_EQ(firstB->xpath("@id"), "1");
    // A missing attribute on the item itself gives no value, unlike "a/b@missing", which gives an
    // empty text.
    EXPECT_EQ(firstB->xpath("@nothing"), std::nullopt);
    // An index in the first step is checked against the item's own place among its siblings, so
    // "b[1]" matches the first b but not the second.
    EXPECT_EQ(firstB->xpath("b[1]"), " x ");
    EXPECT_EQ(root->child(1)->xpath("b[1]"), std::nullopt);
}

TEST(VylXMLItem, XPathSplitsValuesAsLists)
{
    const VylXMLItem::Pointer root = Parse("<a><b>p;q</b><b>y</b><b> </b><b> r ;s</b></a>");
    // Each value is split at ";" and its pieces are trimmed. The blank third value adds nothing,
    // and " r ;s" adds r and s.
    EXPECT_EQ(root->xpath("a/b"), "p;q;y;r;s");
}

TEST(VylXMLItem, ItemsForPath)
{
    const VylXMLItem::Pointer root = Parse(kTree);
    const VylXMLItem::Pointer b1 = root->child(0);
    const VylXMLItem::Pointer b2 = root->child(1);
    struct Case {
        const char* path;
        std::optional<VylXMLItem::Items> items;
    };
    // A path that ends in an attribute gives an empty list, because attributes are not items.
    const Case cases[] = {
        {"a/b", VylXMLItem::Items{b1, b2}},
        {"a/b[2]", VylXMLItem::Items{b2}},
        {"a//b[2]", VylXMLItem::Items{b2}},
        {"a/b[3]", VylXMLItem::Items{}},
        {"a/@id", VylXMLItem::Items{}},
        {"a/b@id", VylXMLItem::Items{}},
        {"a/e", VylXMLItem::Items{}},
        {"e", std::nullopt},
        {"", VylXMLItem::Items{root}},
        {"a", VylXMLItem::Items{root}},
        {"a/c/d", VylXMLItem::Items{root->lastChild()->firstChild()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(root->itemsForPath(c.path), c.items);
    }
}

TEST(VylXMLItem, PrefixesArePartOfTheName)
{
    const VylXMLItem::Pointer root = Parse("<r xmlns:p=\"urn:p\"><p:t p:k=\"v\">one</p:t></r>");
    EXPECT_EQ(root->xpath("r/p:t"), "one");
    // The prefix is not resolved, so the plain name t matches nothing, and the namespace
    // declaration is kept as an ordinary attribute.
    EXPECT_EQ(root->xpath("r/t"), "");
    EXPECT_EQ(root->xpath("r/p:t@p:k"), "v");
    EXPECT_EQ(root->attributes().Get("xmlns:p"), "urn:p");
}

TEST(VylXMLParser, ErrorsAreLoggedAndKeepThePartialTree)
{
    const LogCapture log;
    VylXMLParser parser("<a><b>x</b><c>");
    EXPECT_FALSE(parser.parse());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"XML error: no element found at line:1"});
    ASSERT_NE(parser.root(), nullptr);
    EXPECT_EQ(parser.root()->xpath("a/b"), "x");
    // Two elements, a and c, are still open when the text ends; b was closed and has left the
    // stack.
    EXPECT_EQ(parser.currentItem().size(), 2u);
}

TEST(VylXMLParser, DeepTextsStopAtTheNestingLimit)
{
    // A depth of 2 gives "<e><e>bottom</e></e>".
    const auto nested = [](int32_t depth) {
        std::string text;
        for (int32_t i = 0; i < depth; ++i)
            text += "<e>";
        text += "bottom";
        for (int32_t i = 0; i < depth; ++i)
            text += "</e>";
        return text;
    };
    const LogCapture log;
    VylXMLParser tooDeep(nested(200000));
    EXPECT_FALSE(tooDeep.parse());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"XML error: elements nested too deeply at line:1"});

    // The deepest tree a parse accepts can be queried down to its bottom.
    const VylXMLItem::Pointer root = Parse(nested(Expat::kMaxDepth));
    std::string path = "e";
    // The path starts with one step, so kMaxDepth - 1 more give one step for each level.
    for (int32_t i = 1; i < Expat::kMaxDepth; ++i)
        path += "/e";
    EXPECT_EQ(root->xpath(path), "bottom");
    EXPECT_EQ(root->itemsForPath(path)->size(), 1u);
}

} // namespace
