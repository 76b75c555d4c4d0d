#pragma once

#include "language/core/ActionResult.h"

#include <memory>
#include <string>
#include <string_view>

class AAValue;
class MatchList;
class Node;

// A compiled action, and the front door of the action language: the static entry points
// compile action text and run it against a note, and parse and evaluate expressions.
// Until the language's parsers exist, nothing compiles: every action applies as nothing
// and every evaluation answers the empty result.
class Action {
public:
    // The language's texts for true and false.
    static constexpr std::string_view kTrue = "true";
    static constexpr std::string_view kFalse = "";

    virtual ~Action() = default;
    virtual void Apply(Node* node, MatchList& matches) = 0;
    virtual bool IsValid(const Node* node, MatchList& matches) = 0;

    // Never null: the empty text gives a NoAction.
    static std::unique_ptr<Action> Create(std::string_view text);
    static void Do(Node* node, MatchList& matches, std::string_view text);
    // With a fresh environment.
    static void Do(Node* node, std::string_view text);
    static ActionResult EvaluateAction(
        Node* node, std::string_view text, MatchList& matches, bool caseSensitive);
    static std::string Evaluate(Node* node, std::string_view text, MatchList& matches, bool caseSensitive);
    // With a fresh environment whose "that" is the note, case-sensitively.
    static std::string Evaluate(Node* node, std::string_view text);
    // The expression tree of the text, or null when it does not parse.
    static std::unique_ptr<AAValue> Parse(std::string_view text, bool caseSensitive);
    static std::unique_ptr<AAValue> ParseExpression(std::string_view text, bool caseSensitive);
    // Whether the text parses and every statement of it is valid for the note.
    static bool IsValidAction(std::string_view text, const Node* node);
};

// The action of the empty text: applies as nothing and is never valid.
class NoAction final : public Action {
public:
    void Apply(Node*, MatchList&) override {}
    bool IsValid(const Node*, MatchList&) override { return false; }
};

// The action compiled from a text: the text, unchanged, and the statements made from it.
class AgentAction : public Action {
public:
    explicit AgentAction(std::string_view text);

    void Apply(Node* node, MatchList& matches) override;
    // False for an action without statements.
    bool IsValid(const Node* node, MatchList& matches) override;
    const std::string& SourceText() const { return sourceText_; }

private:
    std::string sourceText_;
};
