#include "foundation/xml/XMLAttributes.h"

#include <algorithm>
#include <iterator>

// std::string_view compares with char_traits<char>, that is as unsigned bytes, a shorter
// name before a longer one that starts with it.
XMLAttributes::Table::const_iterator XMLAttributes::LowerBound(std::string_view name) const
{
    return std::lower_bound(table_.begin(), table_.end(), name,
        [](const Entry& entry, std::string_view key) { return std::string_view(entry.first) < key; });
}

void XMLAttributes::Add(const std::vector<std::string>& names, const std::vector<std::string>& values)
{
    if (names.size() != values.size())
        return;
    for (size_t i = 0; i < names.size(); ++i)
        Add(names[i], values[i]);
}

void XMLAttributes::Add(std::string name, std::string value)
{
    const auto at = LowerBound(name);
    if (at != table_.end() && at->first == name) {
        table_[static_cast<size_t>(at - table_.begin())].second = std::move(value);
        return;
    }
    table_.emplace(at, std::move(name), std::move(value));
}

void XMLAttributes::Add(const Table& table) { Merge(table); }

const std::string* XMLAttributes::Find(std::string_view name) const
{
    const auto at = LowerBound(name);
    return at != table_.end() && at->first == name ? &at->second : nullptr;
}

std::string XMLAttributes::Get(std::string_view name) const
{
    const std::string* value = Find(name);
    return value != nullptr ? *value : std::string();
}

bool XMLAttributes::Has(std::string_view name) const { return Find(name) != nullptr; }

// Elements mostly hold a few attributes, which go straight into place. Many at once are
// sorted together and merged instead, so that an element with very many attributes costs
// n log n, not n^2.
void XMLAttributes::AddPairs(const char* const* pairs)
{
    constexpr size_t few = 16;
    if (pairs == nullptr)
        return;
    size_t count = 0;
    while (pairs[2 * count] != nullptr)
        ++count;
    if (count <= few) {
        table_.reserve(table_.size() + count);
        for (size_t i = 0; i < count; ++i)
            Add(pairs[2 * i], pairs[2 * i + 1]);
        return;
    }
    Table added;
    added.reserve(count);
    for (size_t i = 0; i < count; ++i)
        added.emplace_back(pairs[2 * i], pairs[2 * i + 1]);
    Merge(std::move(added));
}

void XMLAttributes::Merge(Table added)
{
    const auto byName = [](const Entry& a, const Entry& b) { return a.first < b.first; };
    std::stable_sort(added.begin(), added.end(), byName);
    // Of equal names the last one set wins.
    size_t kept = 0;
    for (size_t i = 0; i < added.size(); ++i) {
        if (i + 1 < added.size() && added[i + 1].first == added[i].first)
            continue;
        if (kept != i)
            added[kept] = std::move(added[i]);
        ++kept;
    }
    added.resize(kept);
    if (table_.empty()) {
        table_ = std::move(added);
        return;
    }
    Table merged;
    merged.reserve(table_.size() + added.size());
    auto old = table_.begin();
    for (Entry& entry : added) {
        for (; old != table_.end() && byName(*old, entry); ++old)
            merged.push_back(std::move(*old));
        if (old != table_.end() && old->first == entry.first)
            ++old;
        merged.push_back(std::move(entry));
    }
    std::move(old, table_.end(), std::back_inserter(merged));
    table_ = std::move(merged);
}
