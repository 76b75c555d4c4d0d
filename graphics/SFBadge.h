#pragma once

#include "graphics/PColor.h"
#include "graphics/SImage.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A badge that names one of the platform's symbol images: "sf-" followed by
// the symbol's name. It makes the symbol image at its point size, tinted or
// as a 16-point menu thumbnail.
class SFBadge {
public:
    static constexpr std::string_view prefix = "sf-";
    static constexpr double kSymbolSize = 64;
    static constexpr double kThumbnailSize = 16;

    // The name begins with the prefix, exactly as written.
    static bool Is(std::string_view name);

    // A prefixed name holds the symbol's name at 64 points; any other name is
    // held whole, at size 0.
    explicit SFBadge(std::string_view badge);

    const std::string& Name() const { return name; }
    double Size() const { return size; }
    std::string BadgeName() const;

    // None when the platform has no such symbol.
    std::unique_ptr<SImage> Image() const;
    std::unique_ptr<SImage> ColorImage(std::optional<PColor> colour) const;
    std::unique_ptr<SImage> Thumbnail() const;

private:
    std::string name;
    double size = 0;
};
