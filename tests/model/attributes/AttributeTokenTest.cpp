/*
 * Checks how AttributeToken splits a reference such as "$Dict(/A):keys[3]" into name, path, facet
 * and key, and how the path then leads to notes. The splitting tests need no note and pass a null
 * context. The target tests build a small tree and resolve from "Week", comparing the
 * single-target and the list form of the lookup, which disagree for "find".
 */
#include "model/attributes/AttributeToken.h"

#include "language/core/MatchList.h"
#include "model/notes/Node.h"
#include "tests/model/attributes/AttributesFixture.h"

#include <gtest/gtest.h>

namespace {

// A part absent from the reference is an empty string, so "$Dict[]" and a reference without
// brackets look the same to the caller.
struct Parts {
    const char* name;
    const char* path;
    const char* facet;
    const char* key;
};

struct Case {
    const char* reference;
    Parts parts;
};

// In "$Dict(/A):keys[3]" the dollar goes, "/A" is the path, "keys" the facet and "3" the key.
// Brackets or parentheses that are unclosed or in the wrong order are no error and stay in the
// name.
const Case cases[] = {
    {"$Color", {"Color", "", "", ""}},
    {"Color", {"Color", "", "", ""}},
    {"$$Color", {"$Color", "", "", ""}},
    {"", {"", "", "", ""}},
    {"$Width(/Plans/Week 1)", {"Width", "/Plans/Week 1", "", ""}},
    // Only a full stop or colon after the last ")" starts a facet.
    {"$Width(/Plans/v1.2).size", {"Width", "/Plans/v1.2", "size", ""}},
    {"$Name(a:b)", {"Name", "a:b", "", ""}},
    {"$My.Name", {"My", "", "Name", ""}},
    // The full stop part is taken off first, then the colon part replaces it.
    {"$Name:first.second", {"Name", "", "first", ""}},
    {"$Name(/A):first.second", {"Name", "/A", "first", ""}},
    {"$Name.first:second", {"Name", "", "first:second", ""}},
    {"$Tags[2]", {"Tags", "", "", "2"}},
    {"$Dict(/A):keys[3]", {"Dict", "/A", "keys", "3"}},
    {"$Dict[3]tail", {"Dict", "", "", "3"}},
    {"$Dict[]", {"Dict", "", "", ""}},
    // A "[" before the last ")" belongs to the path.
    {"$Name(child[1])", {"Name", "child[1]", "", ""}},
    {"$Name]x[", {"Name]x[", "", "", ""}},
    {"$Name(open", {"Name(open", "", "", ""}},
    {"$Name)x(", {"Name)x(", "", "", ""}},
};

TEST(AttributeTokenTest, SplitsReferencesIntoTheirParts)
{
    MatchList matches;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        const AttributeToken token(c.reference, nullptr, matches);
        EXPECT_EQ(token.Name(), c.parts.name);
        EXPECT_EQ(token.Path(), c.parts.path);
        EXPECT_EQ(token.Facet(), c.parts.facet);
        EXPECT_EQ(token.Key(), c.parts.key);
    }
}

TEST(AttributeTokenTest, SettingTheKeyReplacesIt)
{
    MatchList matches;
    AttributeToken token("$Tags[2]", nullptr, matches);
    token.Key("7");
    EXPECT_EQ(token.Key(), "7");
}

// Notes /Plans, /Plans/Week, /Archive; references are resolved from "Week".
class AttributeTokenTargetsTest : public AttributesTest {
protected:
    AttributeTokenTargetsTest() : plans(Make("Plans")), week(Make("Week", plans)), archive(Make("Archive")) {}

    // The order of these fields matters: members are initialised as declared, and week needs plans
    // as its parent.
    Node* plans;
    Node* week;
    Node* archive;
    MatchList matches;
};

TEST_F(AttributeTokenTargetsTest, FindsTheNotesThePathDesignates)
{
    struct Target {
        const char* reference;
        Node* expected;
    };
    // The paths cover an absolute one, the parent of the context, and a bare name found outside
    // the context's own branch. A facet after the path does not change the target.
    const Target targets[] = {
        {"$Width", week},
        {"$Width(/Archive)", archive},
        {"$Width(..)", plans},
        {"$Width(Archive).size", archive},
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(t.reference);
        const AttributeToken token(t.reference, week, matches);
        Node* expected = t.expected;
        EXPECT_EQ(token.TargetFor(week, matches), expected);
        // The cast selects the overload for a const note, which must find the same target.
        EXPECT_EQ(token.TargetFor(static_cast<const Node*>(week), matches), expected);
        const NodeVector all = token.TargetsFor(week, matches);
        // Stops the test here on a wrong size, since First below needs an element to return.
        ASSERT_EQ(all.size(), 1U);
        EXPECT_EQ(all.First(), expected);
    }
}

// The two lookups differ on purpose: TargetFor gives the context note itself, while TargetsFor
// gives an empty list. One cannot be replaced by the other.
TEST_F(AttributeTokenTargetsTest, FindAddressesTheContextForOneTargetOnly)
{
    const AttributeToken token("$Width(find)", week, matches);
    EXPECT_EQ(token.TargetFor(week, matches), week);
    EXPECT_TRUE(token.TargetsFor(week, matches).empty());
}

TEST_F(AttributeTokenTargetsTest, APathNamingNoNoteHasNoTarget)
{
    const AttributeToken token("$Width(/Plans/Missing)", week, matches);
    // A failed lookup is a null pointer and does not fall back to the context, so callers must
    // check before using it.
    EXPECT_EQ(token.TargetFor(week, matches), nullptr);
    EXPECT_TRUE(token.TargetsFor(week, matches).empty());
}

} // namespace
