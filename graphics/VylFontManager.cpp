/*
 * Converts fonts between traits, using fixed tables for the shipped faces and the backend for the
 * rest. A bold request first looks for a paired face and asks the backend for that face by name;
 * without a pair, the backend applies the trait itself. The tables are constant and the methods
 * keep no state, so calls may come in any order.
 */
#include "graphics/VylFontManager.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using FacePair = std::pair<std::string_view, std::string_view>;

// Tested in this order; each pair works both ways.
constexpr std::array<FacePair, 22> kBoldPairs = {{
    {"IdealSansSSm-Book", "IdealSansSSm-Bold"},
    {"IdealSansSSm-Bold", "IdealSansSSm-Book"},
    {"IdealSansSSm-BookItalic", "IdealSansSSm-BoldItalic"},
    {"IdealSansSSm-BoldItalic", "IdealSansSSm-BookItalic"},
    {"MercurySSm-Bold", "MercurySSm-Book"},
    {"MercurySSm-Book", "MercurySSm-Bold"},
    {"MercurySSm-BookItalic", "MercurySSm-BoldItalic"},
    {"MercurySSm-BoldItalic", "MercurySSm-BookItalic"},
    {"ArcherSSm-Bold", "ArcherSSm-Book"},
    {"ArcherSSm-Book", "ArcherSSm-Bold"},
    {"ArcherSSm-BookItalic", "ArcherSSm-BoldItalic"},
    {"ArcherSSm-BoldItalic", "ArcherSSm-BookItalic"},
    {"Decimal-Book", "Decimal-Bold"},
    {"Decimal-Bold", "Decimal-Book"},
    {"Decimal-BookItalic", "Decimal-BoldItalic"},
    {"Decimal-BoldItalic", "Decimal-BookItalic"},
    {"RingsideCondensedSSm-Book", "RingsideCondensedSSm-Bold"},
    {"RingsideCondensedSSm-Bold", "RingsideCondensedSSm-Book"},
    {"RingsideCondensedSSm-BookItal", "RingsideCondensedSSm-BoldItal"},
    {"RingsideCondensedSSm-BoldItal", "RingsideCondensedSSm-BookItal"},
    {"Tungsten-Bold", "Tungsten-Medium"},
    {"Tungsten-Medium", "Tungsten-Bold"},
}};

// These are the bold halves of the pairs above. A bold face added there needs an entry here too,
// or IsBoldFace will not recognise it.
constexpr std::array<std::string_view, 11> kBoldFaces = {"IdealSansSSm-Bold", "IdealSansSSm-BoldItalic",
    "MercurySSm-Bold", "MercurySSm-BoldItalic", "ArcherSSm-Bold", "ArcherSSm-BoldItalic", "Decimal-Bold",
    "Decimal-BoldItalic", "Tungsten-Bold", "RingsideCondensedSSm-Bold", "RingsideCondensedSSm-BoldItal"};

// These are family names such as "Archer SSm", not face names such as "ArcherSSm-Book", which
// would find nothing here.
constexpr std::array<std::string_view, 6> kShippedFamilies
    = {"Decimal", "Archer SSm", "Ideal Sans SSm", "Mercury SSm", "Ringside Condensed SSm", "Tungsten"};

template <class List> bool Holds(const List& list, std::string_view name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

} // namespace

NativeFontRef VylFontManager::ConvertFont(FontBackend& backend, const NativeFontRef& font, int32_t trait)
{
    if (!font)
        return {};
    // Only a mask of exactly bold uses the pairs; bold with italic, 2 + 1 = 3, goes to the
    // backend. The pairing is a toggle: MercurySSm-Bold becomes MercurySSm-Book, and converting
    // again goes back.
    if (trait == kBoldTrait) {
        if (std::optional<std::string_view> paired = PairedFace(font->FaceName()))
            return backend.FontNamed(*paired, font->PointSize());
    }
    return backend.WithTraits(font, trait);
}

std::optional<std::string_view> VylFontManager::PairedFace(std::string_view face)
{
    auto found = std::find_if(
        kBoldPairs.begin(), kBoldPairs.end(), [&](const FacePair& pair) { return pair.first == face; });
    if (found == kBoldPairs.end())
        return std::nullopt;
    // The view refers to a string literal in the table, so it stays valid after the argument is
    // gone.
    return found->second;
}

bool VylFontManager::IsBoldFace(std::string_view face) { return Holds(kBoldFaces, face); }

bool VylFontManager::EnablesBoldFor(std::string_view family) { return Holds(kShippedFamilies, family); }
