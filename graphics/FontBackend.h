#pragma once

#include "graphics/PColor.h"
#include "graphics/SPoint.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <string_view>

// A font of the platform's text system at one size. Font descriptions, the
// font cache and text styles share it and hand it back to the back end that
// made it; the core never looks inside.
class NativeFont {
public:
    virtual ~NativeFont() = default;
    // The face name the font answers to, PostScript style ("IdealSansSSm-Bold").
    virtual std::string FaceName() const = 0;
    // The family of the installed face that draws it.
    virtual std::string FamilyName() const = 0;
    virtual double PointSize() const = 0;
    virtual bool HasLiningFigures() const = 0;
};
using NativeFontRef = boost::shared_ptr<const NativeFont>;

// The vertical measures of a font, as the platform gives them.
struct FontMetrics {
    double ascender = 0;
    double descender = 0; // negative: below the baseline
    double leading = 0;
    double capHeight = 0;
    double boundingHeight = 0; // height of the font's bounding box
};

// How a text is measured: the string-drawing options and the paragraph's line height.
struct TextMeasure {
    static constexpr uint32_t kUsesLineFragmentOrigin = 1;
    static constexpr uint32_t kUsesFontLeading = 2;
    static constexpr uint32_t kUsesDeviceMetrics = 8;

    uint32_t options = 0;
    double lineHeightMultiple = 0; // applied when greater than 0
    double maximumLineHeight = 0; // applied when greater than 0
};

// The text system the font descriptions resolve through: faces by name, the
// system font, trait conversion, metrics and text measuring. The interface
// layer installs the platform's; until then every answer is "none" or 0, and
// tests install one with fixed metrics. Its operations are called from the
// fonts' own queues, so an implementation must be safe on any thread.
class FontBackend {
public:
    virtual ~FontBackend() = default;

    // The face of that name at the size; none when the text system has none.
    virtual NativeFontRef FontNamed(std::string_view face, double size) = 0;
    // The text system's own user-interface font at the size.
    virtual NativeFontRef SystemFont(double size) = 0;
    // The font with the traits of the mask (VylFontManager's bold and italic
    // bits) added; none when the font cannot take them.
    virtual NativeFontRef WithTraits(const NativeFontRef& font, int32_t traitMask) = 0;
    // The font drawing upper-case (lining) numerals; none when it cannot.
    virtual NativeFontRef WithLiningFigures(const NativeFontRef& font) = 0;
    virtual FontMetrics Metrics(const NativeFont& font) = 0;
    // The size of the bounding rectangle of the UTF-8 text laid out within the
    // size; with no font the text system's default text attributes apply.
    virtual SPoint BoundingSize(
        const NativeFont* font, std::string_view text, SPoint within, const TextMeasure& measure)
        = 0;
    // The text system's colour for ordinary text; main thread only, as it
    // follows the application's appearance.
    virtual PColor TextColor() = 0;

    // The installed back end; one that answers none when nothing was installed.
    static boost::shared_ptr<FontBackend> Current();
    // Replaces the back end (none restores the empty one) and empties the font
    // cache, whose fonts belong to the one replaced.
    static void Install(boost::shared_ptr<FontBackend> backend);
};
