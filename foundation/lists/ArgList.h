#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ArgListParser;

// The ordered list of strings behind every list value of the system:
// list-valued attributes, function and template arguments, column lists,
// path steps. Read from list text by the list splitter, written back by plain
// joining; items keep their order and their duplicates.
class ArgList {
public:
    // Splits the text at `separator` unless it is empty.
    ArgList(std::string_view text, char separator, bool allowEmpty = false);
    explicit ArgList(bool allowEmpty = false);
    virtual ~ArgList() = default;

    // Replaces the items by those of the trimmed text; a bracketed list is
    // split inside its brackets at ";", whatever the separator.
    void Set(std::string_view text, char separator);
    // Appends the items of the trimmed text.
    void Add(std::string_view text, char separator);
    void Clear() { list_.clear(); }
    // Appends the item as it is: not split, not trimmed.
    virtual void push_back(std::string item) { list_.push_back(std::move(item)); }
    // Before position `index` (0..size); other indices change nothing.
    void Insert(int index, std::string item);
    // Replaces the item at `index`; false and nothing changed when there is none.
    bool Set(int index, std::string item);
    // Removes every item equal to `item`.
    void Remove(std::string_view item);
    void RemoveOne(std::string_view item);
    // Removes the item at `index`; other indices change nothing.
    void Remove(int index);
    // Removes the first item equal to `item`, or adds the item's text split at ";".
    void Toggle(std::string_view item);

    bool Has(std::string_view item) const { return IndexOf(item) >= 0; }
    // The first position of an equal item, or -1.
    int IndexOf(std::string_view item) const;
    // Case differences ignored, accents not, in the user's locale.
    bool HasCaseInsensitive(std::string_view item) const { return IndexOfCaseInsensitive(item) >= 0; }
    int IndexOfCaseInsensitive(std::string_view item) const;

    virtual int size() const { return static_cast<int>(list_.size()); }
    virtual bool empty() const { return list_.empty(); }
    // A copy of the item; "" for an index outside the list.
    virtual std::string at(int index) const;
    // The index must be valid.
    virtual std::string& operator[](int index) { return list_[static_cast<size_t>(index)]; }
    virtual const std::string& operator[](int index) const { return list_[static_cast<size_t>(index)]; }
    virtual std::vector<std::string>& GetList() { return list_; }
    virtual const std::vector<std::string>& GetList() const { return list_; }
    virtual void Apply(const std::function<void(const std::string&)>& block) const;

    // The items joined by `separator`, nothing quoted or escaped: an item that
    // holds the separator does not survive splitting the result.
    virtual std::string ToString(std::string_view separator) const;
    // The items written so that this list read back from the text, split at
    // `separator`, holds the same items (see StoredForm for what cannot be).
    std::string ToStoredString(char separator) const;

    // Every item passes; true for an empty list.
    bool IsNumeric() const;
    bool IsDate() const;
    // Once trimmed: empty, or ASCII digits with at most one "." and a "-" only first.
    static bool IsNumeric(std::string_view text);
    // Once trimmed: "0", "never", or a text with a colon that reads as a date other
    // than the 1970 epoch.
    static bool IsDate(std::string_view text);

protected:
    enum class Comments : bool { Off, On };
    ArgList(bool allowEmpty, Comments comments);
    // Keeps what the splitter yields, dropping empty items unless they are allowed.
    void AppendTokens(ArgListParser& parser);

private:
    void AddTrimmed(std::string_view text, char separator);

    std::vector<std::string> list_;
    bool allowEmpty_;
    bool allowComments_;
};
