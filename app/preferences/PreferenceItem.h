#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

class Hypertext;

// One named preference bound to a member of a preferences object: it writes the
// member as the text of an XML element named after it and sets the member from
// such a text. The owner keeps the member alive for as long as the item; an item
// never owns its member.
class PreferenceItem {
public:
    explicit PreferenceItem(std::string name) : name_(std::move(name)) {}
    virtual ~PreferenceItem() = default;
    PreferenceItem(const PreferenceItem&) = delete;
    PreferenceItem& operator=(const PreferenceItem&) = delete;

    const std::string& Name() const { return name_; }

    // Reads the value from a text stream; the base reads nothing.
    virtual void FromStream(std::istream& stream);
    // "<Name > value</Name>\n": the open tag with a blank before ">", one blank
    // as separator, the value text, the close tag and a line feed.
    virtual std::string ToXML() const;
    // Writes the value text; the base writes nothing.
    virtual void PutValue(std::ostream& stream) const;
    // The element's character data as read, starting with the separator. The base
    // ignores an empty text and otherwise reads the text as a stream.
    virtual void FromXML(std::string_view text);
    virtual void ForHypertext(Hypertext* document) { document_ = document; }
    Hypertext* GetHypertext() const { return document_; }

    // "&", "<" and ">" as entities, every other byte kept, except those XML cannot
    // carry at all (control bytes other than tab, line feed and carriage return,
    // bytes that are no UTF-8, U+FFFE and U+FFFF), which are dropped so that the
    // file stays readable.
    static std::string Encode(std::string_view text);

protected:
    // Writes the text's bytes as they are, whatever the stream's locale.
    static void Write(std::ostream& stream, std::string_view text);
    // The characters before the first line feed, at most maxChars of them, less
    // the first (the separator).
    static std::string FirstLineAfterSeparator(std::istream& stream, std::size_t maxChars);
    // The text less its first character (the separator).
    static std::string_view AfterSeparator(std::string_view text) { return text.substr(1); }

private:
    std::string name_;
    Hypertext* document_ = nullptr;
};

// An item bound to one member of its owner, which it reads and writes but never owns.
template <class Member> class PreferenceMemberItem : public PreferenceItem {
public:
    PreferenceMemberItem(Member* member, std::string name) : PreferenceItem(std::move(name)), member_(member)
    {
    }

protected:
    Member* member_;
};
