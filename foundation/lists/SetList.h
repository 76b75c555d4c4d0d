#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

// The set of strings behind every set-valued attribute and every set the
// action language computes: members unique and kept in byte order. Read from
// list text by the list splitter; written back as list text or a JSON array.
class SetList {
public:
    // Byte order, with lookups by string_view.
    using Members = std::set<std::string, std::less<>>;

    SetList() = default;
    // Adds the items of the text unless it is empty.
    SetList(std::string_view text, char separator);
    virtual ~SetList() = default;

    // Inserts every non-empty item of the text, split as it is (not trimmed,
    // no bracketed-list check).
    void Add(std::string_view text, char separator);
    // Removes every item of the text, split the same way.
    void Remove(std::string_view text, char separator);
    virtual void do_insert(std::string member) { members_.insert(std::move(member)); }
    // Whether the member was there.
    virtual bool do_remove(std::string_view member);
    virtual void do_toggle(std::string_view member);

    bool Has(std::string_view member) const;
    virtual int size() const { return static_cast<int>(members_.size()); }
    virtual bool empty() const { return members_.empty(); }
    void Clear() { members_.clear(); }
    // The member at that position in byte order; "" for an index outside the set.
    virtual std::string at(int index) const;
    virtual Members& GetList() { return members_; }
    virtual const Members& GetList() const { return members_; }
    // The members of this set that `other` holds too.
    SetList Intersection(const SetList& other) const;

    // The members in order joined by `separator`; a member that holds the
    // separator is wrapped in double quotes, nothing is escaped.
    virtual std::string ToString(std::string_view separator) const;
    // A JSON array of the members as JSON strings.
    virtual std::string ToJson() const;
    // The members written so that a set read back from the text, split at
    // `separator`, holds the same members (see StoredForm for what cannot be).
    std::string ToStoredString(char separator) const;

private:
    Members members_;
};
