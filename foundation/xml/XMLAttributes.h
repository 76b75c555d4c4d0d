#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The attributes of one XML element: unique names with their values, always iterated in
// byte order of the names, whatever order they were set or read in. Elements hold only a
// few, so a sorted vector serves better than a map.
class XMLAttributes {
public:
    using Entry = std::pair<std::string, std::string>;
    using Table = std::vector<Entry>;

    XMLAttributes() = default;
    XMLAttributes(const XMLAttributes&) = default;
    XMLAttributes(XMLAttributes&&) noexcept = default;
    XMLAttributes& operator=(const XMLAttributes&) = default;
    XMLAttributes& operator=(XMLAttributes&&) noexcept = default;
    virtual ~XMLAttributes() = default;

    // Pairs names[i] with values[i], in order, so a later duplicate wins; nothing changes
    // when the two lists differ in length.
    virtual void Add(const std::vector<std::string>& names, const std::vector<std::string>& values);
    // Sets the name to the value, replacing an earlier value.
    virtual void Add(std::string name, std::string value);
    // Sets every entry of the table.
    void Add(const Table& table);
    // Pairs of name and value, ended by a null name (the form expat delivers); null sets nothing.
    void AddPairs(const char* const* pairs);

    // The value, or "" when the name is absent.
    virtual std::string Get(std::string_view name) const;
    // Whether the name is present, also with an empty value.
    virtual bool Has(std::string_view name) const;
    // The value, or none; lets readers look without copying.
    const std::string* Find(std::string_view name) const;

    virtual Table::const_iterator begin() const { return table_.begin(); }
    virtual Table::const_iterator end() const { return table_.end(); }
    virtual const Table& GetAttributeList() const { return table_; }

private:
    Table::const_iterator LowerBound(std::string_view name) const;
    // Sets every entry, a later duplicate winning, with one sort and one merge.
    void Merge(Table added);

    Table table_;
};
