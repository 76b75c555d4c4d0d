#pragma once

#include "app/preferences/PreferenceItems.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PColor;
class SFile;
class Version;
class XMLItem;
class XMLWriter;

// The base of every preferences object: it owns the ordered items that the
// subclass registers for its members, writes them as one "preferences" element
// (in a document file and in the preference file), applies such an element when
// reading, and keeps the application's preferences in a file of their own.
class AbstractPrefs {
public:
    // "Vylanthor™ Preferences", the preference file's name.
    static const std::string prefFileName;

    AbstractPrefs() = default;
    virtual ~AbstractPrefs();
    AbstractPrefs& operator=(const AbstractPrefs&) = delete;

    // Reads the file (ignored when shorter than 100 bytes or not a "preferences"
    // element), then DoFileLoaded. Always true.
    virtual bool FromFile(const SFile& file);
    // FromFile on the preference file.
    virtual bool FromPreferencesFile();
    // Writes the preference file when the changed flag is set and its text would
    // differ; the file is replaced atomically, so a failed write leaves the old
    // one. False only when a write failed (logged). The changed flag stays set.
    virtual bool ToPreferencesFile();

    // The "preferences" element at the writer's position: every item but buttons
    // and credentials, in order; "LastVersionSeen" only for the application object.
    virtual void ToXML(XMLWriter& writer) const;
    // The element as it stands in a file: "<preferences >", one line per item, the close tag.
    std::string ToXMLText() const;
    // Applies the text when it parses and its root is "preferences"; false otherwise.
    virtual bool FromXML(std::string_view text);
    // Hands each child element's text, as read, to the item of its name (names
    // are case-sensitive; unknown children are skipped), then Finish.
    virtual void FromXML(const XMLItem& element);
    virtual bool FromXMLFile(const SFile& file);

    virtual bool IsGlobalPreferences() const { return false; }
    virtual bool HasChanged() const { return false; }
    virtual void HasChanged(bool) {}

    // The first item of exactly that name, else null.
    PreferenceItem* FindItemNamed(std::string_view name) const;
    const std::vector<std::unique_ptr<PreferenceItem>>& Items() const { return items_; }

    // Runs after the file was read (or found missing or short).
    virtual void DoFileLoaded(const SFile&) {}
    // Runs after every element was applied.
    virtual void Finish() {}
    virtual void PrepareToSave() {}
    // Items whose values live elsewhere (the credential store): never written to
    // an element and never taken from one.
    virtual bool IsCredential(std::string_view) const { return false; }

protected:
    // A copy starts with no items: the subclass registers its own members.
    AbstractPrefs(const AbstractPrefs&) {}

    // Registration, in writing order. The container owns the items; each member
    // must outlive them.
    void DeleteItems() { items_.clear(); }
    void AddItem(std::unique_ptr<PreferenceItem> item);
    void AddItem(PreferenceFlag* member, std::string name);
    void AddItem(PColor* member, std::string name);
    void AddFontItem(std::string* member, std::string name);
    void AddStringItem(std::string* member, std::string name);
    void AddEditStringItem(std::string* member, std::string name);
    // Nothing when the member is null; so for the folder item.
    void AddTemplateItem(std::string* member, std::string name);
    void AddTextTemplateItem(std::string* member, std::string name);
    void AddButtonItem(std::string name);
    void AddSliderItem(int16_t* member, std::string name);
    void AddFloatSliderItem(double* member, std::string name);
    void AddPopupItem(int16_t* member, std::string name);
    void AddFolderItem(SFile* member, std::string name);
    void AddVersionItem(Version* member, std::string name);

private:
    bool IsWritten(const PreferenceItem& item) const;

    std::vector<std::unique_ptr<PreferenceItem>> items_;
};
