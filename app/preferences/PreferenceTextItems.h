#pragma once

#include "app/preferences/PreferenceItem.h"

#include <cstddef>
#include <string>

class SFile;

// The kinds of preference item whose value is a text: names, paths, typed values.

// What the text kinds share: a text member written with Encode, taken from an
// element as the whole text after the separator (line breaks and length kept),
// and read from a stream as one line of limited length, less the separator.
class PreferenceTextItem : public PreferenceMemberItem<std::string> {
public:
    PreferenceTextItem(std::string* member, std::string name, std::size_t lineLimit)
        : PreferenceMemberItem(member, std::move(name)), lineLimit_(lineLimit)
    {
    }
    void FromXML(std::string_view text) override;
    void FromStream(std::istream& stream) override;
    void PutValue(std::ostream& stream) const override;

private:
    std::size_t lineLimit_;
};

// A font name; its stream line holds at most 254 characters.
class PreferenceFontItem : public PreferenceTextItem {
public:
    PreferenceFontItem(std::string* member, std::string name)
        : PreferenceTextItem(member, std::move(name), 254)
    {
    }
};

// A text chosen by the program or in a list; its stream line holds at most 1022 characters.
class PreferenceStringItem : public PreferenceTextItem {
public:
    PreferenceStringItem(std::string* member, std::string name)
        : PreferenceTextItem(member, std::move(name), 1022)
    {
    }
};

// A single-line value the user types (a URL, a host, a user name). An element is
// read as a stream: its first line only, at most 1021 characters after the
// separator, so a value that held a line break comes back cut at it.
class PreferenceEditStringItem : public PreferenceTextItem {
public:
    PreferenceEditStringItem(std::string* member, std::string name)
        : PreferenceTextItem(member, std::move(name), 1022)
    {
    }
    void FromXML(std::string_view text) override { PreferenceItem::FromXML(text); }
};

// A folder, bound to the owner's file reference, which the item replaces but
// never owns. A reference that names nothing is written "~/Desktop".
class PreferenceFolderItem : public PreferenceMemberItem<SFile> {
public:
    using PreferenceMemberItem::PreferenceMemberItem;
    // The path after the separator, kept exactly as written; a file URL text is
    // turned into its path. An empty path gives the empty reference.
    void FromXML(std::string_view text) override;
    void PutValue(std::ostream& stream) const override;
};
