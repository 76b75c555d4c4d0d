/*
 * Checks that compiling action text gives a usable object even for empty text. Empty text becomes
 * a NoAction, while other text, blanks included, does not. Applying an action without a note must
 * be harmless and leave the match list unreturned.
 */
#include "language/core/Action.h"

#include "language/core/MatchList.h"

#include <gtest/gtest.h>

namespace {

TEST(Action, CreateNeverAnswersNull)
{
    struct Case {
        const char* text;
        bool noAction;
    };
    const Case cases[] = {{"", true}, {"   ", false}, {"$Name=\"x\"; $Width=2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::unique_ptr<Action> action = Action::Create(c.text);
        // A fatal check, since the lines below dereference the action.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(dynamic_cast<NoAction*>(action.get()) != nullptr, c.noAction);
        MatchList matches;
        action->Apply(nullptr, matches);
        EXPECT_FALSE(matches.Returned());
        EXPECT_FALSE(action->IsValid(nullptr, matches));
        EXPECT_FALSE(Action::IsValidAction(c.text, nullptr));
    }
}

TEST(Action, CompiledActionKeepsItsText)
{
    const std::unique_ptr<Action> action = Action::Create("$Color=\"red\"");
    // The source text is read through AgentAction, so the cast also confirms which class was
    // created.
    const auto* compiled = dynamic_cast<AgentAction*>(action.get());
    ASSERT_NE(compiled, nullptr);
    EXPECT_EQ(compiled->SourceText(), "$Color=\"red\"");
}

} // namespace
