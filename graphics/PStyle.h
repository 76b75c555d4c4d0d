#pragma once

#include "graphics/FontBackend.h"
#include "graphics/PColor.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class SFont;

// The text attributes a style hands to text drawing: the font, the foreground
// colour, the strike-through style when set, and the paragraph style.
struct StyleDictionary {
    // The platform's alignment and line-break values.
    enum class Alignment : int32_t { Left = 0, Right = 1, Center = 2, Justified = 3, Natural = 4 };
    enum class LineBreak : int32_t { WordWrapping = 0, TruncatingTail = 4 };
    static constexpr int32_t kSingleStrikethrough = 1;
    // The platform's default paragraph line spacing.
    static constexpr double kDefaultLineSpacing = 0;

    struct Paragraph {
        double lineSpacing = kDefaultLineSpacing;
        Alignment alignment = Alignment::Natural;
        LineBreak lineBreak = LineBreak::WordWrapping;
    };

    NativeFontRef font;
    PColor foreground;
    std::optional<int32_t> strikethrough;
    Paragraph paragraph;
};

// The text style the drawn views write names, labels, captions, headers and
// legends with: face and size, bold, italic, strike-through, lining figures,
// tail truncation, extra line spacing, justification and colour. A value:
// views keep, copy and compare styles. It builds its text attributes once per
// set of field values and keeps them until a field changes.
class PStyle {
public:
    // Justification codes: 1 centre, -1 right; 0 and -2 leave the default alignment.
    static constexpr int32_t kCentre = 1;
    static constexpr int32_t kRight = -1;
    static constexpr int32_t kNeverSet = -2;

    // Face "invalid", size 0, black.
    PStyle();
    PStyle(std::string_view face, double size);
    PStyle(std::string_view face, double size, PColor colour);
    // The font's face, size, bold and italic.
    PStyle(const SFont& font, PColor colour);
    virtual ~PStyle() = default;

    static PStyle Helvetica(double size);
    static PStyle VylanthorFont(double size, PColor colour);
    // In the text system's colour for ordinary text.
    static PStyle VylanthorFont(double size);
    static PStyle VylanthorBoldFont(double size, PColor colour);
    static PStyle VylanthorLabelFont(double size, PColor colour);
    static PStyle LinkStyle(double size, PColor colour);
    static PStyle CreateStyleFor(std::string_view face, double size, PColor colour, int8_t bold,
        int8_t italic, int8_t strike, int32_t just, double leading);
    static PStyle CreateStyleFor(
        const SFont& font, PColor colour, int8_t strike, int32_t just, double leading);

    // Every field but the cached attributes; a NaN size or leading is never equal.
    bool operator==(const PStyle& other) const;
    bool operator!=(const PStyle& other) const { return !(*this == other); }

    // Drops the cached attributes.
    void Reset();
    // The text attributes of the current fields, built on first use and kept;
    // copies share them until either changes.
    boost::shared_ptr<const StyleDictionary> AsStyleDictionary() const;

    int32_t Just() const { return just; }
    bool IsBold() const { return isBold; }
    bool IsItalic() const { return isItalic; }
    bool Strike() const { return strike; }
    bool UppercaseNumbers() const { return uppercaseNumbers; }
    bool Truncating() const { return truncating; }
    double Leading() const { return leading; }
    double Size() const { return tsize; }
    const std::string& FontName() const { return fontname; }
    const PColor& Color() const { return color; }

    void SetJust(int32_t value);
    void SetBold(bool value);
    void SetItalic(bool value);
    void SetStrike(bool value);
    void SetUppercaseNumbers(bool value);
    void SetTruncating(bool value);
    void SetLeading(double value);
    void SetSize(double value);
    void SetFontName(std::string_view value);
    void SetColor(PColor value);

private:
    int32_t just = kNeverSet;
    bool isBold = false;
    bool isItalic = false;
    bool strike = false;
    bool uppercaseNumbers = false;
    bool truncating = false;
    double leading = 0;
    double tsize = 0;
    std::string fontname = "invalid";
    PColor color;
    mutable boost::shared_ptr<const StyleDictionary> styleDictionary;
};
