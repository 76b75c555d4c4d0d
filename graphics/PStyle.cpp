/*
 * Holds a text style as plain fields and turns them into drawing attributes on request. The
 * constructors and factories only fill in fields; AsStyleDictionary does the costly work,
 * resolving an SFont and building the dictionary, and keeps the result. Each setter goes through
 * Store, which drops that result so the next request builds from the new values. Code that writes
 * a field directly must do so before the dictionary is first built, as the factories do, or call
 * Reset.
 */
#include "graphics/PStyle.h"

#include "graphics/SFont.h"
#include "graphics/SinglePrecision.h"

#include <boost/make_shared.hpp>

PStyle::PStyle() = default;

PStyle::PStyle(std::string_view face, double size) : tsize(size), fontname(face) {}

PStyle::PStyle(std::string_view face, double size, PColor colour) : tsize(size), fontname(face), color(colour)
{
}

// Name() waits for the font's pending resolution, so the face copied here may already be the bold
// or italic one. Strike, lining figures, truncation, justification and leading start at their
// defaults.
PStyle::PStyle(const SFont& font, PColor colour)
    : isBold(font.IsBold()),
      isItalic(font.IsItalic()),
      tsize(font.GetSize()),
      fontname(font.Name()),
      color(colour)
{
}

PStyle PStyle::Helvetica(double size) { return PStyle("HelveticaNeue", size); }

PStyle PStyle::VylanthorFont(double size, PColor colour)
{
    return PStyle(SFont::VylanthorFontName, size, colour);
}

// The text colour is read at the time of the call and stored, so a later change of the system
// colour does not reach the style.
PStyle PStyle::VylanthorFont(double size) { return VylanthorFont(size, FontBackend::Current()->TextColor()); }

PStyle PStyle::VylanthorBoldFont(double size, PColor colour)
{
    PStyle style = VylanthorFont(size, colour);
    style.isBold = true;
    return style;
}

PStyle PStyle::VylanthorLabelFont(double size, PColor colour)
{
    PStyle style = VylanthorFont(size, colour);
    style.truncating = true;
    return style;
}

PStyle PStyle::LinkStyle(double size, PColor colour) { return VylanthorFont(size, colour); }

PStyle PStyle::CreateStyleFor(std::string_view face, double size, PColor colour, int8_t bold, int8_t italic,
    int8_t strike, int32_t just, double leading)
{
    PStyle style(face, size, colour);
    style.isBold = bold != 0;
    style.isItalic = italic != 0;
    style.strike = strike != 0;
    style.just = just;
    style.leading = leading;
    return style;
}

PStyle PStyle::CreateStyleFor(const SFont& font, PColor colour, int8_t strike, int32_t just, double leading)
{
    PStyle style(font, colour);
    style.strike = strike != 0;
    style.just = just;
    style.leading = leading;
    return style;
}

bool PStyle::operator==(const PStyle& other) const
{
    // Sizes and leadings are compared exactly. The kept dictionary is left out, so a style that
    // has built its attributes still equals one that has not.
    return isBold == other.isBold && isItalic == other.isItalic && strike == other.strike
        && tsize == other.tsize && fontname == other.fontname && color == other.color && just == other.just
        && leading == other.leading && truncating == other.truncating
        && uppercaseNumbers == other.uppercaseNumbers;
}

void PStyle::Reset() { styleDictionary.reset(); }

boost::shared_ptr<const StyleDictionary> PStyle::AsStyleDictionary() const
{
    if (styleDictionary)
        return styleDictionary;
    // The font is local to this call. Italic, bold and lining figures must be set before AsNSFont
    // below, which resolves with whatever is set by then.
    SFont font(fontname, ToSingle(tsize));
    if (isItalic)
        font.Italic();
    if (isBold)
        font.Bold();
    if (uppercaseNumbers)
        font.UppercaseNumbers(true);

    // Filled in through this non-const pointer and then kept as const: copies of the style may
    // hold the same dictionary, so it must not change once it is stored.
    auto dictionary = boost::make_shared<StyleDictionary>();
    dictionary->font = font.AsNSFont();
    dictionary->foreground = color;
    if (strike)
        dictionary->strikethrough = StyleDictionary::kSingleStrikethrough;
    // leading is extra space added between lines, not a multiple: 3 gives a line spacing of 3.
    dictionary->paragraph.lineSpacing = StyleDictionary::kDefaultLineSpacing + leading;
    if (just == kCentre)
        dictionary->paragraph.alignment = StyleDictionary::Alignment::Center;
    else if (just == kRight)
        dictionary->paragraph.alignment = StyleDictionary::Alignment::Right;
    if (truncating)
        dictionary->paragraph.lineBreak = StyleDictionary::LineBreak::TruncatingTail;
    styleDictionary = dictionary;
    return styleDictionary;
}

namespace {
// Every setter drops the cached attributes before it stores.
template <class T, class V> void Store(PStyle& style, T& field, V value)
{
    // Reset drops only this style's pointer; a copy that shares the dictionary keeps it, as its
    // own fields have not changed.
    style.Reset();
    field = std::move(value);
}
} // namespace

void PStyle::SetJust(int32_t value) { Store(*this, just, value); }
void PStyle::SetBold(bool value) { Store(*this, isBold, value); }
void PStyle::SetItalic(bool value) { Store(*this, isItalic, value); }
void PStyle::SetStrike(bool value) { Store(*this, strike, value); }
void PStyle::SetUppercaseNumbers(bool value) { Store(*this, uppercaseNumbers, value); }
void PStyle::SetTruncating(bool value) { Store(*this, truncating, value); }
void PStyle::SetLeading(double value) { Store(*this, leading, value); }
void PStyle::SetSize(double value) { Store(*this, tsize, value); }
// The string is built before Store runs, so the value may even be a view of this style's own font
// name.
void PStyle::SetFontName(std::string_view value) { Store(*this, fontname, std::string(value)); }
void PStyle::SetColor(PColor value) { Store(*this, color, value); }
