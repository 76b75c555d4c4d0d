#pragma once

#include "graphics/FontBackend.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The application's trait conversion for the font families it ships: their
// bold faces are separate named faces, so giving one of them the bold trait
// means switching to its paired face (both ways), and those faces count as
// bold. Every other font is converted by the text system.
class VylFontManager {
public:
    // The trait bits of a conversion mask.
    static constexpr int32_t kItalicTrait = 1;
    static constexpr int32_t kBoldTrait = 2;

    // The font with the traits of the mask; none when it cannot have them.
    static NativeFontRef ConvertFont(FontBackend& backend, const NativeFontRef& font, int32_t trait);
    // The face the bold trait switches to for a shipped face; none for any other.
    static std::optional<std::string_view> PairedFace(std::string_view face);
    // The shipped bold faces, which the text system would not report as bold.
    static bool IsBoldFace(std::string_view face);
    // Whether the bold command stays enabled for a font of this family.
    static bool EnablesBoldFor(std::string_view family);
};
