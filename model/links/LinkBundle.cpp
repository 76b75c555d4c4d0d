/*
 * Runs the queries and list edits on an ordered vector of link pointers, none of which it owns or
 * frees. The queries funnel into Filter, which makes one ordered pass and answers a new bundle, so
 * they chain and leave the receiver unchanged; the note lists reach it through Touching, which
 * joins an end, a kind and a hidden test. The edits work by position, with IndexOf answering the
 * count for a link that is not there. The built-in filters dereference every pointer unchecked, so
 * a bundle they run over must not hold null.
 */
#include "model/links/LinkBundle.h"

#include "foundation/scan/PatternCache.h"
#include "model/links/Link.h"
#include "model/links/Path.h"

#include <algorithm>
#include <unordered_set>

namespace {

constexpr std::string_view kEverything = "*";
constexpr std::string_view kUntitledName = "*untitled";

bool TakesEverything(std::string_view pattern) { return pattern.empty() || pattern == kEverything; }

// The name a path pattern is matched against: an untitled link answers to its own word.
std::string PathName(const Link* link, std::string_view untitled)
{
    std::string name = link->Name();
    return name.empty() ? std::string(untitled) : name;
}

} // namespace

// Strict less-than, as std::stable_sort needs; links without an anchor start at -1 and so sort
// first.
bool LinkBundle::LinkStartComparator::operator()(const Link* a, const Link* b) const
{
    return a->GetSourceStart() < b->GetSourceStart();
}

// Walks links_ itself, so keep must not change this bundle. It is called once per link, in order,
// which lets a stateful test such as the one in WithUniqueSources work.
template <typename Keep>
LinkBundle LinkBundle::Filter(Keep keep) const
{
    std::vector<Link*> kept;
    for (Link* link : links_)
        if (keep(link))
            kept.push_back(link);
    return LinkBundle(std::move(kept));
}

void LinkBundle::Apply(const Visitor& visit) const
{
    // Links the visitor adds to the bundle are not visited, and those it takes out still are. Only
    // pointers are copied, not the links.
    const std::vector<Link*> copy = links_;
    for (Link* link : copy)
        visit(link);
}

LinkBundle LinkBundle::Collect(const Test& test) const
{
    const LinkBundle copy = *this;
    return copy.Filter([&test](Link* link) { return test(link); });
}

// True for an empty bundle, where Any is false.
bool LinkBundle::Every(const Test& test) const { return std::all_of(links_.begin(), links_.end(), test); }

bool LinkBundle::Any(const Test& test) const { return std::any_of(links_.begin(), links_.end(), test); }

Link* LinkBundle::First(const Test& test) const
{
    auto found = std::find_if(links_.begin(), links_.end(), test);
    return found == links_.end() ? nullptr : *found;
}

void LinkBundle::Add(const LinkBundle& other) { links_.insert(links_.end(), other.links_.begin(), other.links_.end()); }

void LinkBundle::RemoveAll(const Link* link) { std::erase(links_, link); }

// Removal comes first, so the anchor's position is looked up in the shortened list: in [A, B, C],
// inserting A before C gives [B, A, C]. A link that is its own anchor is gone by then and lands at
// the end.
void LinkBundle::Insert(Link* link, const Link* anchor, bool after)
{
    RemoveAll(link);
    size_t at = IndexOf(anchor);
    if (at < links_.size() && after)
        ++at;
    links_.insert(links_.begin() + static_cast<std::ptrdiff_t>(at), link);
}

void LinkBundle::Insert(Link* link, uint32_t index, bool after)
{
    // Removing first shifts the index: in [A, B, C], inserting A at 1 gives [B, A, C], or [B, C,
    // A] with after.
    RemoveAll(link);
    size_t at = std::min<size_t>(index, links_.size());
    if (at < links_.size() && after)
        ++at;
    links_.insert(links_.begin() + static_cast<std::ptrdiff_t>(at), link);
}

void LinkBundle::Exchange(Link* a, Link* b)
{
    const size_t i = IndexOf(a);
    const size_t j = IndexOf(b);
    if (i == links_.size() || j == links_.size())
        return;
    std::swap(links_[i], links_[j]);
}

// The target index is taken before the erase and not adjusted. In [A, B, C, D], moving A to C
// gives [B, C, A, D], past C, while moving C to A gives [C, A, B, D], ahead of A. The index still
// fits the shortened list, as it was at most the old count less one.
void LinkBundle::Reorder(Link* a, Link* b)
{
    const size_t from = IndexOf(a);
    const size_t to = IndexOf(b);
    if (from == links_.size() || to == links_.size() || from == to)
        return;
    links_.erase(links_.begin() + static_cast<std::ptrdiff_t>(from));
    links_.insert(links_.begin() + static_cast<std::ptrdiff_t>(to), a);
}

size_t LinkBundle::IndexOf(const Link* link) const
{
    return static_cast<size_t>(std::find(links_.begin(), links_.end(), link) - links_.begin());
}

// Clones every link in the bundle, without checking that it starts at source. The walk is over a
// copy, so a bundle that grows during cloning neither breaks the loop nor has its new links
// cloned; a null clone is skipped.
void LinkBundle::CloneLinksFrom(Node* source, Node* newSource) const
{
    const std::vector<Link*> copy = links_;
    for (const Link* link : copy)
        if (Link* clone = link->Clone(source))
            clone->SetSourceNode(newSource);
}

LinkBundle LinkBundle::OmitHidden() const
{
    return Filter([](const Link* link) { return !link->IsHidden(); });
}

LinkBundle LinkBundle::OmitPrototypes() const
{
    return Filter([](const Link* link) { return !link->IsPrototype(); });
}

LinkBundle LinkBundle::OmitInvisible() const
{
    return Filter([](const Link* link) { return link->Visible(); });
}

LinkBundle LinkBundle::OmitWebLinks() const
{
    return Filter([](const Link* link) { return !link->IsWebLink(); });
}

LinkBundle LinkBundle::OnPath(std::string_view pattern) const
{
    // Alone, the untitled name would read as a pattern with nothing to repeat.
    const std::string_view compiled = pattern == kUntitledName ? std::string_view("\\*untitled") : pattern;
    // Answered before any link is looked at, so these patterns keep hidden links too.
    if (TakesEverything(compiled))
        return *this;
    return Filter([compiled](const Link* link) {
        return !link->IsHidden() && PatternCache::Matches(compiled, PathName(link, kUntitledName));
    });
}

LinkBundle LinkBundle::NotOnPath(std::string_view pattern) const
{
    if (TakesEverything(pattern))
        return *this;
    // Asked once, not per link. A pattern that does not compile excludes no name, so every link
    // that is not hidden stays.
    const bool compiles = PatternCache::Compiles(pattern);
    return Filter([pattern, compiles](const Link* link) {
        return !link->IsHidden() && (!compiles || !PatternCache::Matches(pattern, PathName(link, "untitled")));
    });
}

// Unlike OnPath, leaves hidden links out even when the path takes everything, unless includeHidden
// is set. An untitled link is offered to the path under its empty name.
LinkBundle LinkBundle::LinksOnPath(const Path& path, bool includeHidden) const
{
    const bool everything = path.IsNamed(kEverything);
    return Filter([&path, includeHidden, everything](const Link* link) {
        if (!includeHidden && link->IsHidden())
            return false;
        return everything || path.IsNamed(link->Name());
    });
}

namespace {

using End = LinkBundle::End;

// Compares pointers only, so a null note matches links that lack that end.
bool Touches(const Link* link, const Node* note, End end)
{
    switch (end) {
    case End::kSource:
        return link->SourceNode() == note;
    case End::kDestination:
        return link->DestNode() == note;
    case End::kEither:
        return link->SourceNode() == note || link->DestNode() == note;
    }
    return false;
}

bool AnyKind(const Link*) { return true; }
bool BasicKind(const Link* link) { return link->IsPlainLink(); }
bool WebKind(const Link* link) { return link->IsWebLink(); }
bool TextKind(const Link* link) { return link->IsTextLink(); }

} // namespace

LinkBundle LinkBundle::Touching(const Node* note, End end, bool includeHidden, bool (*kind)(const Link*)) const
{
    return Filter([note, end, includeHidden, kind](const Link* link) {
        // The pointer comparison goes first, so the kind and hidden tests run only for links that
        // touch the note.
        return Touches(link, note, end) && kind(link) && (includeHidden || !link->IsHidden());
    });
}

LinkBundle LinkBundle::ListLinks(const Node* note, bool includeHidden) const
{
    return Touching(note, End::kEither, includeHidden, AnyKind);
}

LinkBundle LinkBundle::ListLinksFrom(const Node* note, bool includeHidden) const
{
    return Touching(note, End::kSource, includeHidden, AnyKind);
}

LinkBundle LinkBundle::ListLinksTo(const Node* note, bool includeHidden) const
{
    return Touching(note, End::kDestination, includeHidden, AnyKind);
}

LinkBundle LinkBundle::ListBasicLinksFrom(const Node* note, bool includeHidden) const
{
    return Touching(note, End::kSource, includeHidden, BasicKind);
}

LinkBundle LinkBundle::ListBasicLinksTo(const Node* note, bool includeHidden) const
{
    return Touching(note, End::kDestination, includeHidden, BasicKind);
}

LinkBundle LinkBundle::ListWebLinksFrom(const Node* note, bool includeHidden) const
{
    return Touching(note, End::kSource, includeHidden, WebKind);
}

LinkBundle LinkBundle::ListTextLinksFrom(const Node* note, bool includeHidden) const
{
    // Without this, a null note would match text links that have no source.
    if (!note)
        return {};
    return Touching(note, End::kSource, includeHidden, TextKind);
}

LinkBundle LinkBundle::ListTextLinksTo(const Node* note, bool includeHidden) const
{
    return Touching(note, End::kDestination, includeHidden, TextKind);
}

LinkBundle LinkBundle::WithUniqueSources() const
{
    std::unordered_set<const Node*> seen;
    // The insert reports true only for a source not seen before: sources A, B, A keep the first
    // two links. Sorting beforehand therefore keeps each note's earliest anchor.
    return Filter([&seen](const Link* link) { return seen.insert(link->SourceNode()).second; });
}

LinkBundle LinkBundle::sort() const
{
    LinkBundle sorted = *this;
    std::stable_sort(sorted.links_.begin(), sorted.links_.end(), LinkStartComparator());
    return sorted;
}

// Reversing a sorted bundle also turns round the order of links with equal starts.
LinkBundle LinkBundle::reverse() const
{
    return LinkBundle(std::vector<Link*>(links_.rbegin(), links_.rend()));
}
