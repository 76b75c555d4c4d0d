#pragma once

#include <memory>
#include <string_view>

class AAValue;
class Action;

// The place where action and expression text becomes something that runs: every
// compilation of the action language goes through the one compiler installed here. Until
// the language's parsers are installed the slot is empty, nothing compiles, every action
// applies as nothing and every expression evaluates to the empty result.
class ActionCompiler {
public:
    virtual ~ActionCompiler() = default;

    // The action of a non-empty text; null when the text does not compile.
    virtual std::unique_ptr<Action> Compile(std::string_view text) = 0;
    // The expression tree of the text; null when it does not parse.
    virtual std::unique_ptr<AAValue> Parse(std::string_view text, bool caseSensitive) = 0;

    // The installed compiler, or null. Not owned.
    static ActionCompiler* Installed();
    // Installs the compiler (null empties the slot) and answers the one it replaces.
    // Installed once at start-up, before any document is read.
    static ActionCompiler* Install(ActionCompiler* compiler);
};

// Puts a compiler in the slot for the length of a scope, then puts back what was there:
// how tests watch what the notes hand to the language.
class ScopedActionCompiler {
public:
    explicit ScopedActionCompiler(ActionCompiler& compiler) : previous_(ActionCompiler::Install(&compiler)) {}
    ~ScopedActionCompiler() { ActionCompiler::Install(previous_); }
    ScopedActionCompiler(const ScopedActionCompiler&) = delete;
    ScopedActionCompiler& operator=(const ScopedActionCompiler&) = delete;

private:
    ActionCompiler* previous_;
};
