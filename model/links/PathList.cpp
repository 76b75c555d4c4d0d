/*
 * Cuts list text into items, finds the items' notes and joins the paths again. Until Resolve fills
 * in the notes, IsValid is false for a non-empty list. Sort keys are cached per item.
 */
#include "model/links/PathList.h"

#include "foundation/lists/ArgList.h"
#include "model/links/HTPath.h"

void PathListItem::CachedDate(const STime& date) const
{
    date_ = date;
    hasDate_ = true;
}

void PathListItem::CachedNumber(double number) const
{
    // The flag is separate because 0 is both the initial value and a possible key.
    number_ = number;
    hasNumber_ = true;
}

void PathListItem::CachedString(std::string text) const
{
    string_ = std::move(text);
    hasString_ = true;
}

PathList::PathList(std::string_view text, char delimiter)
{
    ArgList paths(text, delimiter);
    for (std::string& path : paths.GetList())
        items.emplace_back(std::move(path));
}

bool PathList::IsValid() const
{
    for (const PathListItem& item : items)
        if (!item.note)
            return false;
    return true;
}

void PathList::Resolve(const Node* context, MatchList& matches)
{
    // Later calls keep the first notes, even when given another context.
    if (resolved_)
        return;
    for (PathListItem& item : items)
        item.note = HTPath::Get(context, item.path, matches);
    resolved_ = true;
}

std::string PathList::ToString(std::string_view delimiter) const
{
    std::string text;
    for (const PathListItem& item : items) {
        if (!text.empty())
            text += delimiter;
        text += item.path;
    }
    return text;
}

// The visitor may change an item but must not add or remove any, which would invalidate the loop's
// iterators.
void PathList::Apply(const std::function<void(PathListItem&)>& visit)
{
    for (PathListItem& item : items)
        visit(item);
}
