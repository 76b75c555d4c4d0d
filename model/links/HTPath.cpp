#include "model/links/HTPath.h"

#include "foundation/lists/ArgList.h"
#include "foundation/scan/Fixer.h"
#include "language/core/MatchList.h"
#include "model/links/NodeFinder.h"
#include "model/notes/Node.h"
#include "model/notes/NodeFacade.h"

namespace {

bool IsUsable(const Node* note) { return note && note->IsValid(); }

// The steps of a slash path; empty steps are kept, since one ends a walk.
std::vector<std::string> StepsOf(std::string_view path) { return ArgList(path, '/', true).GetList(); }

// Where a walk of the steps starts: the root for an absolute path, else the note.
Node* WalkStart(const Node* note, const std::vector<std::string>& steps)
{
    return steps.front().empty() ? note->Root() : const_cast<Node*>(note);
}

// A new note under the parent, after its last child that is not an adornment.
Node* MakeChild(Node* parent, std::string_view name)
{
    return Node::Create(name, parent, NodeFacade(parent).YoungestSonNotAdornment(), 0, 0);
}

// ".." the parent, "." the note, else the first child of that exact name.
Node* ChildNamed(const Node* note, std::string_view name, bool skipAdornments)
{
    if (!note)
        return nullptr;
    if (name == "..")
        return note->Father();
    if (name == ".")
        return const_cast<Node*>(note);
    for (Node* child = note->Son(); child; child = child->Brother())
        if (!(skipAdornments && child->IsAdornment()) && child->Name() == name)
            return child;
    return nullptr;
}

} // namespace

HTPath::HTPath(std::string_view text) : path_(Fixer::Trim(text)), text_(path_) {}

Node* HTPath::Get(const Node* context, std::string_view text, MatchList& matches)
{
    return HTPath(text).Get(context, matches);
}

NodeVector HTPath::All(const Node* context, std::string_view text, MatchList& matches)
{
    return HTPath(text).All(context, matches);
}

Node* HTPath::Get(const Node* context) const
{
    MatchList matches;
    return Get(context, matches);
}

Node* HTPath::Get(const Node* context, MatchList& matches) const
{
    if (!IsUsable(context))
        return nullptr;
    const std::string name = NameFor(matches);
    if (Node* found = ParsePath(context, name))
        return found;
    // ".." and "." are designators, and an absolute path is bound to its place: when the
    // walk finds nothing, nothing is looked up by name.
    if (name == ".." || name == "." || name.starts_with('/'))
        return nullptr;
    if (Node* found = FindChildNamed(context, name))
        return found;
    const NodeFinder finder(context);
    if (Node* found = finder.FindNodeNamed(name))
        return found;
    return finder.FindNodeNamed(text_);
}

NodeVector HTPath::All(const Node* context, MatchList& matches) const
{
    if (!IsUsable(context))
        return {};
    Node* found = FindChildNamed(context, text_);
    if (!found)
        found = NodeFinder(context).FindNodeNamed(text_);
    if (!found)
        found = HTPath(Fixer::TrimQuotes(NameFor(matches))).Get(context, matches);
    return found ? NodeVector(found) : NodeVector();
}

Node* HTPath::Create(Node* context)
{
    MatchList matches;
    return Create(context, matches);
}

Node* HTPath::Create(Node* context, MatchList& matches)
{
    if (!IsUsable(context))
        return nullptr;
    Node* found = Get(context, matches);
    if (found && !found->IsAdornment())
        return found;
    const std::vector<std::string> steps = StepsOf(path_);
    if (steps.empty())
        return MakeChild(context, "");
    Node* current = WalkStart(context, steps);
    for (size_t i = steps.front().empty() ? 1 : 0; i < steps.size() && current; ++i) {
        const std::string& step = steps[i];
        if (step.empty())
            return current;
        Node* child = FindChildNamedNotAdornment(current, step);
        if (!child) {
            child = MakeChild(current, step);
            // A naming rule may have renamed the new note: the path's name wins, and the
            // walk goes on from it so the deeper steps are made too.
            if (child && child->Name() != step)
                child->SetName(step);
        }
        current = child;
    }
    return current;
}

Node* HTPath::ParsePath(const Node* context) const { return ParsePath(context, path_); }

Node* HTPath::ParsePath(const Node* note, std::string_view text)
{
    if (!note)
        return nullptr;
    const std::vector<std::string> steps = StepsOf(text);
    if (steps.empty())
        return nullptr;
    Node* current = WalkStart(note, steps);
    for (size_t i = steps.front().empty() ? 1 : 0; i < steps.size() && current; ++i) {
        if (steps[i].empty())
            return current;
        current = FindChildNamed(current, steps[i]);
    }
    return current;
}

Node* HTPath::FindChildNamed(const Node* note, std::string_view name)
{
    return ChildNamed(note, name, false);
}

Node* HTPath::FindChildNamedNotAdornment(const Node* note, std::string_view name)
{
    return ChildNamed(note, name, true);
}

std::string HTPath::NameFor(const MatchList& matches) const
{
    return matches.HasBinding(path_) ? matches.Lookup(path_) : path_;
}
