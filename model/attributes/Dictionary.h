#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

// The text pairs of a dictionary attribute, kept in key order so that text forms made
// from it are the same on every run.
class Dictionary {
public:
    using Entries = std::map<std::string, std::string, std::less<>>;

    Dictionary() = default;
    explicit Dictionary(Entries entries) : entries_(std::move(entries)) {}

    void Set(std::string_view key, std::string_view value)
    {
        entries_.insert_or_assign(std::string(key), value);
    }
    // The value of the key; empty text when there is none.
    std::string Get(std::string_view key) const
    {
        const auto found = entries_.find(key);
        return found == entries_.end() ? std::string() : found->second;
    }
    bool Has(std::string_view key) const { return entries_.find(key) != entries_.end(); }
    std::size_t Size() const { return entries_.size(); }
    const Entries& GetEntries() const { return entries_; }

    bool operator==(const Dictionary& other) const { return entries_ == other.entries_; }

private:
    Entries entries_;
};
