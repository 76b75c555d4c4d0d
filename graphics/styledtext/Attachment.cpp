/*
 * Builds attachments and translates between file name extensions and type identifiers. Both
 * directions scan the same table and take the first row that matches, so a new type needs only new
 * rows there. A name or type without a row gets a general fallback instead of an error.
 */
#include "graphics/styledtext/Attachment.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <utility>

Attachment::Attachment(std::string name, std::string contents, std::string fileType, bool hasIcon)
    : name(std::move(name))
    , contents(std::move(contents))
    , fileType(std::move(fileType))
    , hasIcon(hasIcon)
{
}

AttachmentRef Attachment::Make(std::string name, std::string contents, std::string fileType, bool hasIcon)
{
    return boost::make_shared<const Attachment>(std::move(name), std::move(contents), std::move(fileType), hasIcon);
}

namespace {

struct KnownType {
    // In lower case and without the dot, the form FileTypeForName compares with.
    std::string_view extension;
    std::string_view type;
};

// The first extension of a type is the one a file of that type is given.
constexpr KnownType kKnownTypes[] = {{"png", "public.png"}, {"jpeg", "public.jpeg"}, {"jpg", "public.jpeg"},
    {"tiff", "public.tiff"}, {"tif", "public.tiff"}, {"gif", "com.compuserve.gif"}, {"pdf", "com.adobe.pdf"},
    {"heic", "public.heic"}, {"txt", "public.plain-text"}};

} // namespace

std::string Attachment::FileTypeForName(std::string_view name)
{
    // The last dot counts: "photo.old.JPG" gives "jpg" and so "public.jpeg". A name ending in a
    // dot gives an empty extension, which matches no row.
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return "public.data";
    std::string extension(name.substr(dot + 1));
    // Only ASCII letters are folded, so the result does not depend on the locale.
    std::transform(extension.begin(), extension.end(), extension.begin(),
        [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    for (const KnownType& entry : kKnownTypes) {
        if (entry.extension == extension)
            return std::string(entry.type);
    }
    return "public.data";
}

std::string Attachment::NameForFileType(std::string_view fileType)
{
    for (const KnownType& entry : kKnownTypes) {
        if (entry.type == fileType)
            return "Attachment." + std::string(entry.extension);
    }
    return "Attachment";
}
