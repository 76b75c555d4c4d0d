/*
 * Turns list text into a sorted set and the set back into text. Add and Remove run each item of
 * the splitter through do_insert and do_remove, which a derived class may override, while Has,
 * Intersection and the writers use members_ directly.
 */
#include "foundation/lists/SetList.h"

#include "foundation/lists/ArgListParser.h"
#include "foundation/lists/JsonString.h"
#include "foundation/lists/StoredForm.h"

#include <iterator>

namespace {

// Every item the list splitter yields, empty ones included.
template <class Visit> void ForEachItem(std::string_view text, char separator, Visit visit)
{
    ArgListParser parser(text, separator);
    while (parser.good())
        visit(parser.Token());
}

} // namespace

SetList::SetList(std::string_view text, char separator)
{
    // In a constructor the virtual do_insert that Add calls is this class's own, even when a
    // derived object is being built.
    if (!text.empty())
        Add(text, separator);
}

void SetList::Add(std::string_view text, char separator)
{
    ForEachItem(text, separator, [this](std::string item) {
        if (!item.empty())
            do_insert(std::move(item));
    });
}

void SetList::Remove(std::string_view text, char separator)
{
    ForEachItem(text, separator, [this](const std::string& item) { do_remove(item); });
}

bool SetList::do_remove(std::string_view member)
{
    const auto found = members_.find(member);
    if (found == members_.end())
        return false;
    members_.erase(found);
    return true;
}

void SetList::do_toggle(std::string_view member)
{
    if (!do_remove(member))
        do_insert(std::string(member));
}

bool SetList::Has(std::string_view member) const { return members_.find(member) != members_.end(); }

std::string SetList::at(int index) const
{
    if (index < 0 || index >= size())
        return {};
    // The walk from the first member takes index steps, so a loop over every index costs quadratic
    // time.
    return *std::next(members_.begin(), index);
}

SetList SetList::Intersection(const SetList& other) const
{
    SetList both;
    for (const std::string& member : members_) {
        // The members arrive in order, so each belongs at the end and the hint spares a search.
        if (other.Has(member))
            both.members_.insert(both.members_.end(), member);
    }
    return both;
}

std::string SetList::ToString(std::string_view separator) const
{
    std::string out;
    for (const std::string& member : members_) {
        if (!out.empty())
            out += separator;
        // An empty separator is found in every member, so then each one is quoted.
        if (member.find(separator) == std::string::npos) {
            out += member;
            continue;
        }
        out += '"';
        out += member;
        out += '"';
    }
    return out;
}

std::string SetList::ToJson() const
{
    std::string out = "[";
    for (const std::string& member : members_) {
        // Even an empty member writes two quotes, so a length above 1 means a comma is due.
        if (out.size() > 1)
            out += ',';
        JsonString::Append(out, member);
    }
    out += ']';
    return out;
}

std::string SetList::ToStoredString(char separator) const { return StoredForm::Join(members_, separator); }
