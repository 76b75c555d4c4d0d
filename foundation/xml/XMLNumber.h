#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The number forms of the system's XML: attribute values and element texts are read the way a
// classic-locale stream reads one number from the start of a text, and real numbers are
// written in a stream's general format. No user locale is ever involved.
class XMLNumber {
public:
    // Leading white space skipped, an optional sign, decimal digits; the rest is ignored.
    // 0 when no number starts the text; beyond the 32-bit range, the nearest bound.
    static int32_t ReadInt32(std::string_view text);
    // As ReadInt32; beyond 4294967295 gives 4294967295, and a minus sign negates modulo 2^32.
    static uint32_t ReadUInt32(std::string_view text);
    // Sign, digits, an optional fraction after "." and an optional exponent; 0 when there is none.
    static double ReadDouble(std::string_view text);
};
