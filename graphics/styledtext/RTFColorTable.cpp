/*
 * Builds the plain and expanded colour tables from control words and text, and looks colours up by
 * index. Values gather in the members until a semicolon in the text closes the entry and resets
 * them, so words and text have to arrive in document order.
 */
#include "graphics/styledtext/RTFColorTable.h"

#include <algorithm>
#include <cmath>

namespace {

uint32_t Channel16(int32_t value, int32_t full)
{
    const double clamped = std::clamp(static_cast<double>(value), 0.0, static_cast<double>(full));
    // Half of the range, 50000 of 100000, gives 32767.5 and rounds to 32768.
    return static_cast<uint32_t>(std::lround(clamped * 65535.0 / full));
}

} // namespace

bool RTFColorTable::ApplyChannel(RTFWord word, int32_t value)
{
    const int32_t channel = std::clamp(value, 0, 255);
    if (word == RTFWord::kRed)
        red = channel;
    else if (word == RTFWord::kGreen)
        green = channel;
    else if (word == RTFWord::kBlue)
        blue = channel;
    else
        return false;
    // Tells black, written as three zeros, from an entry without values.
    hasChannels = true;
    return true;
}

bool RTFColorTable::ApplyComponent(RTFWord word, int32_t value)
{
    if (word == RTFWord::kComponent)
        components.push_back(value);
    else if (word == RTFWord::kColorSpace)
        components.clear();
    else
        return false;
    return true;
}

void RTFColorTable::AddPlain(std::string_view utf8)
{
    for (char c : utf8) {
        if (c != ';')
            continue;
        std::optional<PColor> entry;
        // 257 stretches 8 bits over 16 exactly: 255 * 257 = 65535.
        if (hasChannels)
            entry = PColor(red * 257u, green * 257u, blue * 257u);
        colors.push_back(entry);
        red = green = blue = 0;
        hasChannels = false;
    }
}

void RTFColorTable::AddExpanded(std::string_view utf8)
{
    constexpr int32_t kFull = 100000;
    const auto alphaAt = [&](size_t i) {
        // The alpha component is optional, and a missing one means opaque.
        return i < components.size() ? std::clamp(components[i], 0, kFull) / double(kFull) : 1.0;
    };
    for (char c : utf8) {
        if (c != ';')
            continue;
        std::optional<PColor> entry;
        // Three or more components are red, green, blue and perhaps alpha; one or two are gray and
        // perhaps alpha.
        if (components.size() >= 3)
            entry = PColor(Channel16(components[0], kFull), Channel16(components[1], kFull),
                Channel16(components[2], kFull), alphaAt(3));
        else if (!components.empty()) {
            const uint32_t gray = Channel16(components[0], kFull);
            entry = PColor(gray, gray, gray, alphaAt(1));
        }
        // Empty entries are stored too, since colours are found by position.
        expandedColors.push_back(entry);
        components.clear();
    }
}

std::optional<PColor> RTFColorTable::Color(int32_t index) const
{
    if (index < 0)
        return std::nullopt;
    const size_t at = static_cast<size_t>(index);
    // An empty expanded entry falls through to the plain entry of the same index.
    if (at < expandedColors.size() && expandedColors[at])
        return expandedColors[at];
    return at < colors.size() ? colors[at] : std::nullopt;
}
