#include "graphics/xml/VylColorScheme.h"

#include "foundation/files/PathText.h"
#include "foundation/xml/DirectoryList.h"
#include "foundation/xml/XMLNumber.h"
#include "foundation/xml/XMLReader.h"
#include "graphics/Colors.h"
#include "graphics/ImageBackend.h"
#include "graphics/xml/ColorSchemeTarget.h"
#include "platform/dispatch/MainQueue.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <algorithm>
#include <optional>

namespace {

boost::shared_ptr<VylColorScheme> MakeScheme(std::string_view name, std::string_view path)
{
    auto scheme = boost::make_shared<VylColorScheme>();
    scheme->SetName(name);
    scheme->SetPath(path);
    return scheme;
}

// The folder of the text without a trailing "/", so that file names join it cleanly.
std::string FolderPath(const SFile& folder) { return PathText::WithoutTrailingSlash(folder.UnixPath()); }

std::unique_ptr<XMLItem> ParseRoot(const auto& source)
{
    XMLReader reader;
    if (!reader.Parse(source))
        return nullptr;
    return reader.Release();
}

// A colour text of the document's preferences as its colour table resolves
// it; none when the table cannot resolve it, so that no text is recoloured
// to the colour of an unreadable text.
std::optional<PColor> Resolve(const Colors& table, std::string_view expression)
{
    const PColor colour = table.Get(expression);
    if (colour == PColor::BadColor())
        return std::nullopt;
    return colour;
}

struct TextLook {
    ColorSchemeTarget::TextFontChoice font;
    std::optional<PColor> color;
    std::optional<PColor> background;
};

TextLook LookOf(ColorSchemeTarget& document)
{
    const Colors& table = document.GetColorTable();
    return {document.TextFont(), Resolve(table, document.TextColorString()),
        Resolve(table, document.TextBackgroundColorString())};
}

// Replacement of one text colour, only from a resolved colour to another,
// different resolved colour.
bool Changes(const std::optional<PColor>& old, const std::optional<PColor>& replacement)
{
    return old && replacement && !(*old == *replacement);
}

} // namespace

VylColorScheme::VylColorScheme() = default;
VylColorScheme::~VylColorScheme() = default;

std::vector<boost::shared_ptr<VylColorScheme>> VylColorScheme::ColorSchemes()
{
    std::vector<boost::shared_ptr<VylColorScheme>> schemes;
    const DirectoryList builtIn(SFile::ColorSchemeFolder());
    for (int32_t i = 0; i < builtIn.GetDirectoryCount(); ++i)
        schemes.push_back(MakeScheme(builtIn.DirectoryName(i), builtIn.GetDirectoryPath(i)));

    // Only the scheme files: their thumbnails lie beside them in the same folder.
    const SFile userFolder = SFile::UserColorSchemeFolder();
    const DirectoryList user(userFolder);
    for (int32_t i = 0; i < user.GetCount(); ++i)
        if (user.Extension(i) == kExtension)
            schemes.push_back(MakeScheme(user.ShortName(i), FolderPath(userFolder)));

    std::stable_sort(
        schemes.begin(), schemes.end(), [](const auto& a, const auto& b) { return a->Name() < b->Name(); });
    return schemes;
}

void VylColorScheme::ForFile(const SFile& file)
{
    name = file.NameWithoutExtension();
    path = file.Parent().UnixPath();
}

void VylColorScheme::ForXML(std::string_view xml) { root = ParseRoot(xml); }

SFile VylColorScheme::ColorSchemeFile() const
{
    return SFile(PathText::AppendComponent(path, name + "." + std::string(kExtension)));
}

const XMLItem* VylColorScheme::Root() const
{
    if (!root && !name.empty())
        root = ParseRoot(ColorSchemeFile());
    return root.get();
}

std::unique_ptr<SImage> VylColorScheme::Thumbnail() const
{
    for (const char* extension : {".jpg", ".png"}) {
        const SFile picture(PathText::AppendComponent(path, name + extension));
        if (!picture.Exists())
            continue;
        if (std::unique_ptr<SImage> image = ImageBackend::Current().Load(picture.NSPath()))
            return image;
    }
    return nullptr;
}

const XMLItem* VylColorScheme::First(std::string_view element) const
{
    const XMLItem* scheme = Root();
    return scheme ? scheme->First(element) : nullptr;
}

PColor VylColorScheme::ColorNamed(std::string_view colourName) const
{
    const XMLItem* scheme = Root();
    if (!scheme)
        return PColor::DebugColor();
    for (const XMLItem* color = scheme->First("color"); color; color = color->Next("color"))
        if (color->Get("name") == colourName)
            return color->GetColor("color");
    if (colourName.starts_with('#'))
        return PColor(colourName);
    return PColor::White();
}

PColor VylColorScheme::FindColor(std::string_view element, const PColor& orUse) const
{
    if (!Root())
        return PColor::White();
    const XMLItem* item = First(element);
    if (!item)
        return orUse;
    const std::string text = item->TrimmedText();
    return ColorNamed(PColor::BaseColor(text)).Modify(PColor::Modifier(text));
}

std::string VylColorScheme::FindString(std::string_view element) const
{
    const XMLItem* item = First(element);
    return item ? item->TrimmedText() : std::string();
}

double VylColorScheme::FindNumber(std::string_view element) const
{
    return XMLNumber::ReadDouble(FindString(element));
}

std::string VylColorScheme::DefaultNodeColor() const
{
    std::string colour = "warm gray dark";
    for (const XMLItem* item = First("default"); item; item = item->Next("default"))
        if (item->Get("attribute") == "Color")
            colour = item->TrimmedText();
    return colour;
}

void VylColorScheme::EachColor(const std::function<void(const PColor&)>& block) const
{
    for (const XMLItem* color = First("color"); color; color = color->Next("color"))
        block(color->GetColor("color"));
}

// The text colours are resolved through the document's own colour table,
// after the scheme's colours have joined it, so a preference that names a
// colour the scheme does not define keeps meaning what the document means by
// it. Colours that do not resolve, or do not change, leave the text alone.
bool VylColorScheme::ApplyTo(const boost::shared_ptr<ColorSchemeTarget>& document) const
{
    const XMLItem* scheme = Root();
    if (!document || !scheme)
        return false;
    const TextLook before = LookOf(*document);
    if (!document->ReadColors(*scheme))
        return false;
    const TextLook after = LookOf(*document);

    if (before.font.name != after.font.name)
        document->UpdateFont(before.font, after.font);
    if (Changes(before.color, after.color))
        document->UpdateTextColor(*before.color, *after.color);
    if (Changes(before.background, after.background))
        document->UpdateTextBackgroundColor(*before.background, *after.background);

    platform::MainQueue::Async([weak = boost::weak_ptr<ColorSchemeTarget>(document)] {
        if (const auto target = weak.lock())
            target->PreferencesChanged();
    });
    return true;
}
