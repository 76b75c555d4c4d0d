/*
 * Checks the variables and the action context a match list carries. Bind stores a value with a
 * type, and the type decides the form in which Lookup gives it back. Copies keep their own
 * bindings, and a context is taken over by copying.
 */
#include "language/core/MatchList.h"

#include "language/core/ActionContext.h"

#include <gtest/gtest.h>

namespace {

TEST(MatchList, VariablesReadBackByTheirType)
{
    struct Case {
        const char* value;
        int32_t type;
        const char* lookup;
    };
    const Case cases[] = {
        {"a;;b\nc", MatchList::kListType, "a;b;c"},
        {"b;a;b", MatchList::kSetType, "a;b"},
        {"b;a;b", 0, "b;a;b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        MatchList matches;
        matches.Bind("v", c.value, c.type);
        EXPECT_TRUE(matches.HasBinding("v"));
        EXPECT_EQ(matches.Lookup("v"), c.lookup);
    }
    MatchList matches;
    EXPECT_FALSE(matches.HasBinding("v"));
    EXPECT_EQ(matches.Lookup("v"), "");
}

TEST(MatchList, CopiesAreIndependent)
{
    MatchList outer;
    outer.Bind("x", "1", 0);
    MatchList inner = outer;
    inner.Bind("y", "2", 0);
    inner.Bind("x", "3", 0);
    EXPECT_FALSE(outer.HasBinding("y"));
    EXPECT_EQ(outer.Lookup("x"), "1");
}

TEST(MatchList, DocumentContextIsCopiedIn)
{
    ActionContext document;
    document.Inhibited(true);
    document.CurrentPath("links");
    MatchList matches;
    matches.CurrentContext(&document);
    EXPECT_TRUE(matches.CurrentContext().Inhibited());
    EXPECT_EQ(matches.CurrentContext().CurrentPath(), "links");
    // A null context leaves the one copied earlier in place.
    matches.CurrentContext(nullptr);
    EXPECT_EQ(matches.CurrentContext().CurrentPath(), "links");
}

} // namespace
