/*
 * Splits a face name at its last dash into family, weight and slant, and joins the parts again.
 * Parsing accepts the text after the dash only when all of it reads as a style. Adding traits goes
 * through the parsed form and back to text, and the words found in the name travel along, so a
 * part that is not changed keeps its spelling.
 */
#include "graphics/FaceName.h"

#include <algorithm>
#include <array>

namespace {

struct WeightWord {
    std::string_view word;
    int32_t weight;
};

// The first word of each weight is the one written back.
constexpr std::array<WeightWord, 15> kWeights = {{
    {"Thin", 100},
    {"ExtraLight", 200},
    {"UltraLight", 200},
    {"Light", 300},
    {"Regular", FaceName::kRegular},
    {"Book", FaceName::kRegular},
    {"Roman", FaceName::kRegular},
    {"Normal", FaceName::kRegular},
    {"Medium", 500},
    {"Semibold", 600},
    {"DemiBold", 600},
    {"Bold", FaceName::kBold},
    {"ExtraBold", 800},
    {"Heavy", 800},
    {"Black", 900},
}};

constexpr std::array<std::string_view, 3> kSlants = {"Italic", "Ital", "Oblique"};

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Reads a style such as "BoldItalic", "Book" or "Oblique"; false when the text is none.
bool ParseStyle(std::string_view style, FaceName& face)
{
    // The slant comes off the end first, so that the rest can be compared whole with the weight
    // words: "BookItalic" leaves "Book", weight 400.
    for (std::string_view slant : kSlants) {
        if (EndsWith(style, slant)) {
            face.italic = true;
            face.slantWord = std::string(slant);
            style.remove_suffix(slant.size());
            break;
        }
    }
    // A slant alone, as in "Oblique", is a style and keeps the regular weight; an empty text has
    // set no slant and is refused.
    if (style.empty())
        return face.italic;
    auto found = std::find_if(
        kWeights.begin(), kWeights.end(), [&](const WeightWord& w) { return w.word == style; });
    if (found == kWeights.end())
        return false;
    face.weight = found->weight;
    face.weightWord = std::string(style);
    return true;
}

std::string_view WordFor(int32_t weight)
{
    // Relies on the table ascending by weight: 650 gives "Bold", and anything above 900 falls back
    // to "Black".
    auto found = std::find_if(
        kWeights.begin(), kWeights.end(), [&](const WeightWord& w) { return w.weight >= weight; });
    return found == kWeights.end() ? kWeights.back().word : found->word;
}

} // namespace

FaceName FaceName::Parse(std::string_view face)
{
    FaceName parsed;
    const size_t dash = face.rfind('-');
    if (dash != std::string_view::npos && dash > 0 && ParseStyle(face.substr(dash + 1), parsed)) {
        parsed.family = std::string(face.substr(0, dash));
        return parsed;
    }
    // A failed parse may already have set the slant, as for "Foo-BarItalic", so the result starts
    // afresh.
    parsed = FaceName();
    parsed.family = std::string(face);
    return parsed;
}

std::string FaceName::WithTraits(std::string_view face, bool bold, bool italic)
{
    FaceName parsed = Parse(face);
    // Heavier faces such as "Black" keep their weight. Clearing the word makes Text choose one
    // from the new weight.
    if (bold && parsed.weight < kBold) {
        parsed.weight = kBold;
        parsed.weightWord.clear();
    }
    parsed.italic = parsed.italic || italic;
    return parsed.Text();
}

std::string FaceName::Text() const
{
    std::string style = weightWord;
    if (style.empty() && weight != kRegular)
        style = WordFor(weight);
    if (italic)
        style += slantWord.empty() ? "Italic" : slantWord;
    return style.empty() ? family : family + "-" + style;
}
