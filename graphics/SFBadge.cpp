/*
 * Splits a prefixed badge name into a symbol name and size, then asks the current image backend
 * for the symbol.
 */
#include "graphics/SFBadge.h"

#include "graphics/ImageBackend.h"

// substr stops at the end of a short name, so "sf" or an empty name simply compares unequal.
bool SFBadge::Is(std::string_view badge) { return badge.substr(0, prefix.size()) == prefix; }

SFBadge::SFBadge(std::string_view badge) : name(badge)
{
    if (!Is(badge))
        return;
    name = std::string(badge.substr(prefix.size()));
    size = kSymbolSize;
}

std::string SFBadge::BadgeName() const { return std::string(prefix) + name; }

std::unique_ptr<SImage> SFBadge::Image() const { return ColorImage(std::nullopt); }

std::unique_ptr<SImage> SFBadge::ColorImage(std::optional<PColor> colour) const
{
    return ImageBackend::Current().Symbol(name, size, colour);
}

std::unique_ptr<SImage> SFBadge::Thumbnail() const
{
    return ImageBackend::Current().Symbol(name, kThumbnailSize, std::nullopt);
}
