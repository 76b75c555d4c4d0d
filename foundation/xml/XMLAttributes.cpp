#include "foundation/xml/XMLAttributes.h"

#include <algorithm>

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

void XMLAttributes::Add(const Table& table)
{
    for (const Entry& entry : table)
        Add(entry.first, entry.second);
}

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

void XMLAttributes::AddPairs(const char* const* pairs)
{
    if (pairs == nullptr)
        return;
    size_t count = 0;
    while (pairs[2 * count] != nullptr)
        ++count;
    table_.reserve(table_.size() + count);
    for (size_t i = 0; i < count; ++i)
        Add(pairs[2 * i], pairs[2 * i + 1]);
}
