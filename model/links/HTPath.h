#pragma once

#include "model/notes/NodeVector.h"

#include <string>
#include <string_view>

class MatchList;
class Node;

// A note address: a short text naming a note relative to a context note. For now it
// knows slash paths of names (absolute from the root when they begin with "/"), ".."
// for a parent, "." for the note itself, and a plain name found anywhere in the
// document. Resolving creates nothing; Create makes the missing notes along the path.
class HTPath {
public:
    explicit HTPath(std::string_view text);
    virtual ~HTPath() = default;

    // A temporary address made from the text with the default flags.
    static Node* Get(const Node* context, std::string_view text, MatchList& matches);
    static NodeVector All(const Node* context, std::string_view text, MatchList& matches);

    // The note the address names, or none; none for a missing or invalid context.
    virtual Node* Get(const Node* context) const;
    virtual Node* Get(const Node* context, MatchList& matches) const;
    // Every note the address names, in order; empty when none.
    virtual NodeVector All(const Node* context, MatchList& matches) const;
    // The note the address names, made with every missing note along its path when it
    // is not there (or is an adornment); none when a note cannot be made.
    virtual Node* Create(Node* context);
    virtual Node* Create(Node* context, MatchList& matches);

    // The slash walk alone: names child by child from the note (from its root when the
    // text begins with "/"); none when a step is missing. An empty step ends the walk.
    virtual Node* ParsePath(const Node* context) const;
    static Node* ParsePath(const Node* note, std::string_view text);
    // ".." the parent, "." the note itself, else the first child whose name is exactly
    // the name, of any kind; none when there is none.
    static Node* FindChildNamed(const Node* note, std::string_view name);
    // The same with adornments passed over.
    static Node* FindChildNamedNotAdornment(const Node* note, std::string_view name);

private:
    // The address's name for this resolution: the path, or the text a variable of that
    // name holds.
    std::string NameFor(const MatchList& matches) const;

    // The address proper, and the whole address as given, both trimmed.
    std::string path_;
    std::string text_;
};
