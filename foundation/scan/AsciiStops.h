#pragma once

#include <array>
#include <string_view>

// The ASCII characters at which a token reader stops a run of ordinary text
// to look at the character itself. NUL and every byte beyond ASCII stop a run
// too, so a run holds only characters that arrive as plain one-byte characters
// and never U+0000.
class AsciiStops {
public:
    constexpr explicit AsciiStops(std::string_view characters)
    {
        stops_[0] = true;
        for (size_t byte = 0x80; byte < stops_.size(); ++byte)
            stops_[byte] = true;
        for (char c : characters)
            stops_[static_cast<unsigned char>(c)] = true;
    }
    // The set with `unit` added; a unit beyond ASCII stops a run anyway.
    constexpr AsciiStops With(char16_t unit) const
    {
        AsciiStops stops = *this;
        if (unit < 0x80)
            stops.stops_[unit] = true;
        return stops;
    }

    constexpr bool StopsAt(char byte) const { return stops_[static_cast<unsigned char>(byte)]; }

private:
    std::array<bool, 256> stops_{};
};
