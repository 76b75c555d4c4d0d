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

std::string Attachment::FileTypeForName(std::string_view name)
{
    struct Known {
        std::string_view extension;
        std::string_view type;
    };
    static constexpr Known known[] = {{"png", "public.png"}, {"jpg", "public.jpeg"}, {"jpeg", "public.jpeg"},
        {"tif", "public.tiff"}, {"tiff", "public.tiff"}, {"gif", "com.compuserve.gif"}, {"pdf", "com.adobe.pdf"},
        {"heic", "public.heic"}, {"txt", "public.plain-text"}};
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return "public.data";
    std::string extension(name.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
        [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    for (const Known& entry : known) {
        if (entry.extension == extension)
            return std::string(entry.type);
    }
    return "public.data";
}
