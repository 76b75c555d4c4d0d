#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

// Binary data inside text: the document file keeps rich text, pictures and the
// preview image in this form, and HTML export embeds images with it. The same
// digits give note identifiers their compact text form, "vyl:" and base-64 digits.
class Base64 {
public:
    // The standard alphabet: "A".."Z", "a".."z", "0".."9", "+", "/".
    static constexpr std::string_view Table
        = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

    // Four characters per three bytes, a carriage return after every 76
    // characters and one at the end (even for empty input).
    static std::string Encode(std::string_view bytes);
    static void Encode(std::ostream& out, const unsigned char* bytes, uint32_t length);
    // The number's base-64 digits, most significant first; 0 gives "".
    static std::string Encode(uint64_t number);
    // The number written by the digit form, optionally behind "vyl:"; bytes
    // outside the alphabet count as 0 and the arithmetic wraps.
    static uint64_t DecodeID(std::string_view text);
    // Lenient decoding: every byte outside the alphabet is skipped and an
    // incomplete final byte dropped.
    static std::string Decode(std::string_view text);
};
