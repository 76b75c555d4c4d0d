#pragma once

#include "model/notes/NodeVector.h"

#include <cstdint>
#include <string>
#include <string_view>

class ActionResult;
class MatchList;
class Node;
class NodeFinder;

// A note address: a short text that names one note, or a group of notes, relative to a
// context note. Action arguments, attribute references, export codes and the built-in
// content containers all name notes this way: absolute and relative slash paths,
// designators ("parent", "nextSibling", "child[2]", "descendants"), designator calls
// ("parent(/A/B)"), expressions, plain names found anywhere and numeric identifiers.
// Resolving changes nothing in the document; the Create and Delete forms make or delete
// the note the address names. One address object is used by one thread at a time.
class HTPath {
public:
    explicit HTPath(std::string_view text);
    // With export mode on, the navigating designators pass over notes that are not exported.
    HTPath(std::string_view text, bool exportMode);
    virtual ~HTPath() = default;

    // A temporary address made from the text with the default flags.
    static Node* Get(const Node* context, std::string_view text, MatchList& matches);
    static NodeVector All(const Node* context, std::string_view text, MatchList& matches);

    // The note the address names, or none; none for a missing or invalid context.
    virtual Node* Get(const Node* context) const;
    virtual Node* Get(const Node* context, MatchList& matches) const;
    // Every note the address names, in order; empty when none.
    virtual NodeVector All(const Node* context, MatchList& matches) const;

    // The note the address names, made with every missing step of its slash path when it
    // is not there (an adornment does not count); none when a step cannot be made. The
    // agent and adornment forms make the missing steps as agents or adornments, the alias
    // form as aliases of the context note.
    virtual Node* Create(Node* context);
    virtual Node* Create(Node* context, MatchList& matches);
    virtual Node* CreateAgent(Node* context, MatchList& matches);
    virtual Node* CreateAdornment(Node* context, MatchList& matches);
    virtual Node* CreateAlias(Node* context, MatchList& matches);
    // Deletes the note the address names, unless it is protected from deletion; true when
    // the address named a note, whether or not it was deleted.
    virtual bool Delete(Node* context, MatchList& matches);
    virtual bool Delete(Node* context);

    // Off: no text counts as an expression from now on.
    virtual void CanBeExpression(bool flag) { canBeExpression_ = flag; }
    // Splits the text into the address proper and a designator call's argument.
    virtual void Parse(std::string_view text);
    bool OnlyTemplate() const { return onlyTemplate_; }
    void OnlyTemplate(bool flag) { onlyTemplate_ = flag; }
    // The address proper (for a designator call the designator), the call's argument,
    // and the whole address as given, trimmed.
    const std::string& Path() const { return path_; }
    const std::string& Argument() const { return argument_; }
    const std::string& Text() const { return text_; }

    // Navigation, with notes that are not exported passed over in export mode.
    virtual Node* Next(const Node* note) const;
    virtual Node* Previous(const Node* note) const;
    virtual Node* NextSibling(const Node* note) const;
    virtual Node* PrevSibling(const Node* note) const;
    // The first child, of any kind.
    virtual Node* Child(const Node* note) const;
    // 0 the first child, 1 the second, -1 the last, -2 the one before; none past the ends.
    virtual Node* Child(const Node* note, int64_t index) const;

    // The slash walk alone: names child by child from the note (from its root when the
    // text begins with "/"); none when a step is missing. An empty step ends the walk.
    virtual Node* ParsePath(const Node* context) const;
    static Node* ParsePath(const Node* note, std::string_view text);
    // ".." the parent, "." the note itself, else the first child whose name is exactly
    // the name, of any kind; none when there is none.
    static Node* FindChildNamed(const Node* note, std::string_view name);
    // The same with adornments passed over.
    static Node* FindChildNamedNotAdornment(const Node* note, std::string_view name);

    virtual bool IsExpression(std::string_view text) const;
    // The expression, one pair of enclosing quotes removed, evaluated for the note.
    virtual std::string Evaluate(const Node* note, std::string_view expression, MatchList& matches) const;
    virtual ActionResult EvaluateAction(const Node* note, std::string_view expression, MatchList& matches) const;

    // Fills the result with the notes the address names.
    virtual void Choose(const Node* context, NodeVector& result, MatchList& matches) const;
    // The groups of the group designators; empty for no note.
    static NodeVector ChooseChildren(const Node* note);
    static NodeVector ChooseDescendants(const Node* note);
    static NodeVector ChooseAncestors(const Node* note);
    static NodeVector ChooseSiblings(const Node* note);
    static NodeVector ChooseAdornments(const Node* note);
    static NodeVector ChooseAll(const Node* note);
    static NodeVector ChooseSelection(const Node* note);

    // Whether the text is one of the names a designator call may begin with.
    static bool IsDesignator(std::string_view text);
    // "child[" index "]": the index expression, trimmed; empty when the text is none.
    static std::string_view ChildIndex(std::string_view text);
    static bool IsIndexedChild(std::string_view text) { return !ChildIndex(text).empty(); }

    // How deep designator calls, arguments and lists may nest in one resolution: deeper
    // addresses name nothing.
    static constexpr int kMaxNesting = 64;

private:
    enum class Kind { kNote, kAgent, kAdornment, kAlias };

    Node* Resolve(const Node* context, MatchList& matches) const;
    void Gather(const Node* context, NodeVector& result, MatchList& matches) const;
    // One-note resolution after the argument and expression forms: the designators, then
    // the walks and lookups. Walked: the slash walk of the name has already failed.
    Node* Lookup(const Node* context, const std::string& name, bool walked, MatchList& matches) const;
    // True when the name is a designator that gives its result, which may be none.
    bool Designate(const Node* context, std::string_view name, MatchList& matches, Node*& result) const;
    // The finder of the one-note lookups by name, told of onlyTemplate.
    NodeFinder Finder(const Node* context) const;
    Node* IndexedChild(const Node* context, std::string_view index, MatchList& matches) const;
    Node* Make(Node* context, MatchList& matches, Kind kind);
    Node* MakeStep(Node* context, Node* parent, std::string_view name, Kind kind) const;
    // Walks from the note in one direction until a note that can be exported, passing
    // over the others only inside the anchor's subtree.
    Node* Exported(Node* note, Node* (*step)(const Node*), const Node* anchor) const;

    std::string path_;
    // Set by a resolution that finds a parenthesised argument inside an expression, so
    // a later resolution with this address resolves it first.
    mutable std::string argument_;
    std::string text_;
    bool exportMode_ = false;
    bool onlyTemplate_ = false;
    bool canBeExpression_ = true;
};
