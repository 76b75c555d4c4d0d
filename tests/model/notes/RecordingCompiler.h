/*
 * Turns text into actions that log their runs instead of doing anything, and into expressions that
 * join pieces of text. The actions all write to one list in the compiler that made them, under its
 * lock, so code may run on several threads while a test reads the log. Parsed expressions aren't
 * logged.
 */
#pragma once

#include "language/core/AAValue.h"
#include "language/core/Action.h"
#include "language/core/ActionCompiler.h"
#include "language/core/MatchList.h"
#include "model/notes/HypertextFacade.h"
#include "model/notes/Node.h"
#include "model/notes/NodeFacade.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// A stand-in for the language's compiler that records every run of compiled code: which
// text ran on which note, in which environment. Its expressions are texts joined by "+":
// "@Name" is the display name of the note called Name anywhere in the document, any
// other part stands for itself. Code that starts with "invalid" is not valid for any note.
class RecordingCompiler : public ActionCompiler {
public:
    struct Run {
        std::string code;
        Node* note;
        Node* that;
        Node* agent;
        Node* adornment;
        Link* link;
        std::string modifierKeys;
    };

    std::unique_ptr<Action> Compile(std::string_view text) override
    {
        // The action keeps a reference to this compiler, so the compiler must outlive every action
        // it makes.
        return std::make_unique<Recorded>(*this, std::string(text));
    }
    std::unique_ptr<AAValue> Parse(std::string_view text, bool) override
    {
        return std::make_unique<Joined>(std::string(text));
    }

    std::vector<Run> Runs() const
    {
        // Returns a copy made under the lock, so the caller can go through it while more code
        // runs.
        std::lock_guard guard(lock_);
        return runs_;
    }
    std::vector<std::string> Codes() const
    {
        std::vector<std::string> codes;
        // Goes through the copy and takes no lock of its own; the mutex isn't recursive, so
        // locking it here as well would deadlock.
        for (const Run& run : Runs())
            codes.push_back(run.code);
        return codes;
    }

private:
    class Recorded : public Action {
    public:
        Recorded(RecordingCompiler& owner, std::string code) : owner_(owner), code_(std::move(code)) {}
        void Apply(Node* node, MatchList& matches) override
        {
            std::lock_guard guard(owner_.lock_);
            owner_.runs_.push_back({code_, node, matches.CurrentThat(), matches.CurrentAgent(),
                matches.CurrentAdornment(), matches.CurrentLink(), matches.Lookup("modifierKeys")});
            // Leaves the text that ran in the caller's matches under "ran", so a test can see
            // whether they are passed on.
            matches.Bind("ran", code_, MatchList::kUntyped);
        }
        // Only the start of the text counts. Applying doesn't check it, so invalid code that is
        // run anyway is still logged.
        bool IsValid(const Node*, MatchList&) override { return !code_.starts_with("invalid"); }

    private:
        RecordingCompiler& owner_;
        std::string code_;
    };

    class Joined : public AAValue {
    public:
        explicit Joined(std::string text) : text_(std::move(text)) {}
        ActionResult ActionValue(Node* node, MatchList&) override
        {
            std::string result;
            std::string_view rest = text_;
            // Takes one part per turn. For "a+@B+c" the parts are "a", the display name of B and
            // "c", joined without the plus signs. With no plus left, the rest is the last part; an
            // empty part adds nothing.
            while (!rest.empty()) {
                const size_t plus = rest.find('+');
                const std::string_view part = rest.substr(0, plus);
                rest = plus == std::string_view::npos ? std::string_view() : rest.substr(plus + 1);
                result += part.starts_with('@') ? DisplayNameOf(node, part.substr(1)) : std::string(part);
            }
            return ActionResult(result);
        }

    private:
        static std::string DisplayNameOf(Node* node, std::string_view name)
        {
            std::string shown;
            HypertextFacade(node).Apply([&](Node* note) {
                // The walk can't stop early, so the first display name that isn't empty is kept
                // and later matches are skipped. With no match the result is empty.
                if (shown.empty() && note->Name() == name)
                    shown = note->DisplayName();
            });
            return shown;
        }
        std::string text_;
    };

    mutable std::mutex lock_;
    std::vector<Run> runs_;
};
