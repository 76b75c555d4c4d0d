#include "foundation/xml/VylXMLItem.h"

#include "foundation/lists/ArgList.h"
#include "foundation/xml/XMLNumber.h"

struct VylXMLItem::Step {
    std::string_view name;
    int32_t position = 0;
    std::string_view attribute;
    // What follows the first "/", when there is one.
    std::optional<std::string_view> rest;
};

namespace {

// Without one leading "/", then without one leading ".".
std::string_view Trimmed(std::string_view path)
{
    if (path.starts_with('/'))
        path.remove_prefix(1);
    if (path.starts_with('.'))
        path.remove_prefix(1);
    return path;
}

} // namespace

// The path's first step taken apart: the attribute after the first "@" (up to a second),
// the name before it up to "[", and the number that follows "[".
VylXMLItem::Step VylXMLItem::FirstStep(std::string_view path)
{
    Step step;
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    if (slash != std::string_view::npos)
        step.rest = path.substr(slash + 1);
    std::string_view named = head;
    if (const size_t at = head.find('@'); at != std::string_view::npos) {
        named = head.substr(0, at);
        const std::string_view after = head.substr(at + 1);
        step.attribute = after.substr(0, after.find('@'));
    }
    const size_t bracket = named.find('[');
    step.name = named.substr(0, bracket);
    if (bracket != std::string_view::npos)
        step.position = XMLNumber::ReadInt32(named.substr(bracket + 1));
    return step;
}

void VylXMLItem::add(const Pointer& item)
{
    item->parent_ = weak_from_this();
    children_.push_back(item);
}

VylXMLItem::Pointer VylXMLItem::child(int64_t index) const
{
    if (index < 0 || index >= count())
        return Pointer();
    return children_[static_cast<size_t>(index)];
}

VylXMLItem::Pointer VylXMLItem::first(std::string_view kind) const { return index(0, kind); }

VylXMLItem::Pointer VylXMLItem::index(int64_t n, std::string_view kind) const
{
    const size_t at = IndexOf(n, kind);
    return at < children_.size() ? children_[at] : Pointer();
}

size_t VylXMLItem::IndexOf(int64_t n, std::string_view kind) const
{
    if (n < 0)
        return children_.size();
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i]->kind_ == kind && n-- == 0)
            return i;
    }
    return children_.size();
}

// A position in the next step lets at most one child match, so only that one is asked:
// otherwise every sibling would look itself up among the others, and a position query
// over many siblings would take quadratic time.
std::span<const VylXMLItem::Pointer> VylXMLItem::Candidates(std::string_view rest, Query query) const
{
    const std::string_view path = Trimmed(rest);
    if (path.empty())
        return children_;
    const Step next = FirstStep(path);
    // xpath reads an attribute-only step on every child, whatever its position.
    const bool attributeOnly = query == Query::Value && next.name.empty() && !next.attribute.empty();
    if (next.position <= 0 || attributeOnly)
        return children_;
    const size_t at = IndexOf(next.position - 1, next.name);
    if (at == children_.size())
        return {};
    return std::span<const Pointer>(children_).subspan(at, 1);
}

bool VylXMLItem::IsAt(const Step& step) const
{
    if (step.position <= 0)
        return true;
    const Pointer parent = parent_.lock();
    return parent != nullptr && parent->index(step.position - 1, step.name).get() == this;
}

std::optional<std::string> VylXMLItem::Attribute(std::string_view name) const
{
    const std::string* value = attributes_.Find(name);
    if (value == nullptr)
        return std::nullopt;
    return *value;
}

std::optional<std::string> VylXMLItem::xpath(std::string_view path) const
{
    path = Trimmed(path);
    if (path.empty())
        return value_;
    const Step step = FirstStep(path);
    if (!step.attribute.empty() && step.name.empty())
        return Attribute(step.attribute);
    if (kind_ != step.name || !IsAt(step))
        return std::nullopt;
    if (!step.rest)
        return step.attribute.empty() ? std::optional<std::string>(value_) : Attribute(step.attribute);
    ArgList found;
    for (const Pointer& item : Candidates(*step.rest, Query::Value)) {
        if (const std::optional<std::string> result = item->xpath(*step.rest))
            found.Add(*result, ';');
    }
    return found.ToString(";");
}

std::optional<VylXMLItem::Items> VylXMLItem::itemsForPath(std::string_view path)
{
    path = Trimmed(path);
    if (path.empty())
        return Items{shared_from_this()};
    const Step step = FirstStep(path);
    if (kind_ != step.name || !IsAt(step))
        return std::nullopt;
    if (!step.rest)
        return step.attribute.empty() ? Items{shared_from_this()} : Items();
    Items found;
    found.reserve(10);
    for (const Pointer& item : Candidates(*step.rest, Query::Items)) {
        if (std::optional<Items> result = item->itemsForPath(*step.rest))
            found.insert(found.end(), result->begin(), result->end());
    }
    return found;
}
