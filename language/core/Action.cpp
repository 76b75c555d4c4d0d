/*
 * Turns action and expression text into results through whichever compiler is installed. Do goes
 * through Create and applies the action it gets; the Evaluate forms go through Parse and convert
 * the tree's result to text. Both paths ask for the installed compiler at each call and keep
 * nothing compiled between calls.
 */
#include "language/core/Action.h"

#include "language/core/AAValue.h"
#include "language/core/ActionCompiler.h"
#include "language/core/MatchList.h"

std::unique_ptr<Action> Action::Create(std::string_view text)
{
    if (text.empty()) {
        return std::make_unique<NoAction>();
    }
    if (ActionCompiler* compiler = ActionCompiler::Installed()) {
        if (std::unique_ptr<Action> action = compiler->Compile(text))
            return action;
    }
    // Reached with no compiler installed or when Compile answers null. The fallback still carries
    // its source text, and because some action always comes back, Do can call Apply without a null
    // check.
    return std::make_unique<AgentAction>(text);
}

void Action::Do(Node* node, MatchList& matches, std::string_view text) { Create(text)->Apply(node, matches); }

void Action::Do(Node* node, std::string_view text)
{
    // This environment lives for one call, so nothing an action sets in it reaches the next one.
    MatchList matches;
    Do(node, matches, text);
}

ActionResult Action::EvaluateAction(Node* node, std::string_view text, MatchList& matches, bool caseSensitive)
{
    const std::unique_ptr<AAValue> expression = Parse(text, caseSensitive);
    // Text that does not parse yields a default result instead of an error, so callers cannot tell
    // the two apart here.
    return expression ? expression->ActionValue(node, matches) : ActionResult();
}

std::string Action::Evaluate(Node* node, std::string_view text, MatchList& matches, bool caseSensitive)
{
    return EvaluateAction(node, text, matches, caseSensitive).AsString();
}

std::string Action::Evaluate(Node* node, std::string_view text)
{
    MatchList matches;
    // Set before evaluating, so that an expression referring to "that" finds the note itself.
    matches.CurrentThat(node);
    return Evaluate(node, text, matches, true);
}

std::unique_ptr<AAValue> Action::Parse(std::string_view text, bool caseSensitive)
{
    ActionCompiler* compiler = ActionCompiler::Installed();
    return compiler ? compiler->Parse(text, caseSensitive) : nullptr;
}

std::unique_ptr<AAValue> Action::ParseExpression(std::string_view text, bool caseSensitive)
{
    return Parse(text, caseSensitive);
}

bool Action::IsValidAction(std::string_view text, const Node* node)
{
    AgentAction action(text);
    MatchList matches;
    return action.IsValid(node, matches);
}

AgentAction::AgentAction(std::string_view text) : sourceText_(text) {}

void AgentAction::Apply(Node*, MatchList&) {}

bool AgentAction::IsValid(const Node*, MatchList&) { return false; }
