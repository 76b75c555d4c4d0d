/*
 * Reads and writes preferences as XML through a list of items, each tied to a name and, except for
 * buttons, to a member variable. The Add functions fill the list, which must happen before any
 * reading or writing, since both work only on the items present. Reading finds an item for each
 * child element by name; writing walks the list in the order of adding. Credentials are kept out
 * in both directions.
 */
#include "app/preferences/AbstractPrefs.h"

#include "app/preferences/PreferenceTemplateItems.h"
#include "app/preferences/PreferenceTextItems.h"
#include "foundation/files/SFile.h"
#include "foundation/xml/XMLItem.h"
#include "foundation/xml/XMLReader.h"
#include "foundation/xml/XMLWriter.h"
#include "platform/log/Log.h"

namespace {

constexpr std::string_view kElementName = "preferences";
// A document's copy does not carry the release check's record.
constexpr std::string_view kApplicationOnlyItem = "LastVersionSeen";
// Shorter files cannot hold preferences worth reading.
constexpr uint64_t kShortestFile = 100;

} // namespace

const std::string AbstractPrefs::prefFileName = "Vylanthor\xE2\x84\xA2 Preferences";

AbstractPrefs::~AbstractPrefs() = default;

// A file that is too short or does not parse is no failure here: the items keep their values, and
// DoFileLoaded runs all the same.
bool AbstractPrefs::FromFile(const SFile& file)
{
    FromXMLFile(file);
    DoFileLoaded(file);
    return true;
}

bool AbstractPrefs::FromPreferencesFile() { return FromFile(SFile::PreferenceFile(prefFileName)); }

bool AbstractPrefs::ToPreferencesFile()
{
    if (!HasChanged())
        return true;
    // Must come before the text is built, so that any value it changes is included in what is
    // written.
    PrepareToSave();
    const std::string text = ToXMLText();
    const SFile file = SFile::PreferenceFile(prefFileName);
    // Identical content counts as saved, which spares the file a rewrite.
    if (file.ReadData() == text)
        return true;
    if (file.Create(text))
        return true;
    platform::Log::Write("Preferences", "could not write the preference file " + file.UnixPath());
    return false;
}

void AbstractPrefs::ToXML(XMLWriter& writer) const
{
    writer.Open(kElementName);
    writer.EndTag(false);
    for (const auto& item : items_) {
        if (IsWritten(*item))
            writer.Put(item->ToXML());
    }
    writer.Close(kElementName);
}

std::string AbstractPrefs::ToXMLText() const
{
    XMLWriter writer;
    ToXML(writer);
    return writer.Result();
}

bool AbstractPrefs::FromXML(std::string_view text)
{
    XMLReader reader;
    // All checks come before any item is touched, so a false result leaves every value as it was.
    if (!reader.Parse(text) || !reader.Root() || !reader.Root()->Is(kElementName))
        return false;
    FromXML(*reader.Root());
    return true;
}

void AbstractPrefs::FromXML(const XMLItem& element)
{
    for (const auto& child : element.Children()) {
        // Elements without a matching item are ignored, and items without an element keep their
        // current value. If a name occurs twice, both are applied in order.
        PreferenceItem* item = FindItemNamed(child->Kind());
        if (item && !IsCredential(item->Name()))
            item->FromXML(child->Text());
    }
    // Runs once after all the children, when the loaded values are complete.
    Finish();
}

bool AbstractPrefs::FromXMLFile(const SFile& file)
{
    // Tested before reading: a file of 99 bytes is rejected, one of 100 goes on to be parsed.
    if (file.GetLength() < kShortestFile)
        return false;
    const std::string text = file.Read();
    return !text.empty() && FromXML(text);
}

// An exact match on the first item of that name; a later duplicate is unreachable. The list keeps
// ownership of the returned item.
PreferenceItem* AbstractPrefs::FindItemNamed(std::string_view name) const
{
    for (const auto& item : items_) {
        if (item->Name() == name)
            return item.get();
    }
    return nullptr;
}

bool AbstractPrefs::IsWritten(const PreferenceItem& item) const
{
    // Comes first so that global preferences leave credentials out too. Past this test,
    // "LastVersionSeen" is written for global preferences and dropped for a document's copy, while
    // other names are written for both.
    if (IsCredential(item.Name()))
        return false;
    return IsGlobalPreferences() || item.Name() != kApplicationOnlyItem;
}

void AbstractPrefs::AddItem(std::unique_ptr<PreferenceItem> item)
{
    // A null item is dropped here, so the loops over the list can dereference every entry without
    // a test.
    if (item)
        items_.push_back(std::move(item));
}

// The pointer type selects this overload. Members of type std::string or int16_t serve several
// kinds of item, so their adders need distinct names.
void AbstractPrefs::AddItem(PreferenceFlag* member, std::string name)
{
    AddItem(std::make_unique<PreferenceBooleanItem>(member, std::move(name)));
}

void AbstractPrefs::AddItem(PColor* member, std::string name)
{
    AddItem(std::make_unique<PreferencePColorItem>(member, std::move(name)));
}

void AbstractPrefs::AddFontItem(std::string* member, std::string name)
{
    AddItem(std::make_unique<PreferenceFontItem>(member, std::move(name)));
}

void AbstractPrefs::AddStringItem(std::string* member, std::string name)
{
    AddItem(std::make_unique<PreferenceStringItem>(member, std::move(name)));
}

void AbstractPrefs::AddEditStringItem(std::string* member, std::string name)
{
    AddItem(std::make_unique<PreferenceEditStringItem>(member, std::move(name)));
}

void AbstractPrefs::AddTemplateItem(std::string* member, std::string name)
{
    // Without a member no item is added, so the name is neither written nor recognised when
    // reading.
    if (member)
        AddItem(std::make_unique<PreferenceTemplateItem>(member, std::move(name)));
}

void AbstractPrefs::AddTextTemplateItem(std::string* member, std::string name)
{
    if (member)
        AddItem(std::make_unique<PreferenceTextTemplateItem>(member, std::move(name)));
}

// A button has no member behind it, only a name.
void AbstractPrefs::AddButtonItem(std::string name)
{
    AddItem(std::make_unique<PreferenceButtonItem>(std::move(name)));
}

void AbstractPrefs::AddSliderItem(int16_t* member, std::string name)
{
    AddItem(std::make_unique<PreferenceSliderItem>(member, std::move(name)));
}

void AbstractPrefs::AddFloatSliderItem(double* member, std::string name)
{
    AddItem(std::make_unique<PreferenceFloatSliderItem>(member, std::move(name)));
}

void AbstractPrefs::AddPopupItem(int16_t* member, std::string name)
{
    AddItem(std::make_unique<PreferencePopupItem>(member, std::move(name)));
}

void AbstractPrefs::AddFolderItem(SFile* member, std::string name)
{
    if (member)
        AddItem(std::make_unique<PreferenceFolderItem>(member, std::move(name)));
}

void AbstractPrefs::AddVersionItem(Version* member, std::string name)
{
    AddItem(std::make_unique<PreferenceVersionItem>(member, std::move(name)));
}
