/*
 * Converts bytes to base-64 text and back, and numbers to and from a compact form with the same
 * digits. The byte form works in groups of three bytes with padding and line breaks; the number
 * form has neither. Decoding of bytes is left to a Base64Decoder fed one byte at a time.
 */
#include "foundation/lists/Base64.h"

#include "foundation/lists/Base64Decoder.h"

namespace {

constexpr std::string_view VylPrefix = "vyl:";

char Digit(uint32_t value) { return Base64::Table[value & 0x3F]; }

} // namespace

std::string Base64::Encode(std::string_view bytes)
{
    std::string out;
    // Room for the full groups, one return per 57 bytes (76 characters), and 6 more for a padded
    // last group and the final return.
    out.reserve(bytes.size() / 3 * 4 + bytes.size() / 57 + 6);
    int lineCounter = 0;
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16
            | static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8
            | static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 2]));
        out += Digit(group >> 18);
        out += Digit(group >> 12);
        out += Digit(group >> 6);
        out += Digit(group);
        lineCounter += 4;
        // The counter moves in fours, so it first exceeds 72 at 76. Exactly 57 bytes therefore end
        // in two returns, this one and the final one.
        if (lineCounter > 72) {
            out += '\r';
            lineCounter = 0;
        }
    }
    const size_t left = bytes.size() - i;
    if (left > 0) {
        // One leftover byte gives two digits and "==", two give three digits and "=". The byte "M"
        // (0x4D) splits into 19 and 16, hence "TQ==".
        uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (left == 2)
            group |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += Digit(group >> 18);
        out += Digit(group >> 12);
        out += left == 2 ? Digit(group >> 6) : '=';
        out += '=';
    }
    out += '\r';
    return out;
}

void Base64::Encode(std::ostream& out, const unsigned char* bytes, uint32_t length)
{
    const std::string text = Encode(std::string_view(reinterpret_cast<const char*>(bytes), length));
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string Base64::Encode(uint64_t number)
{
    std::string digits;
    // The lowest six bits come first, so each digit goes in at the front: 64 gives "A", then "BA".
    for (; number != 0; number >>= 6)
        digits.insert(digits.begin(), Digit(static_cast<uint32_t>(number)));
    return digits;
}

uint64_t Base64::DecodeID(std::string_view text)
{
    if (text.starts_with(VylPrefix))
        text.remove_prefix(VylPrefix.size());
    uint64_t number = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The table also maps bytes with the high bit set to digits, so they are excluded here and
        // count as 0.
        const int32_t value = byte < 0x80 ? Base64Decoder::DecodeTable[byte] : -1;
        number = number * 64 + static_cast<uint64_t>(value < 0 ? 0 : value);
    }
    return number;
}

std::string Base64::Decode(std::string_view text)
{
    Base64Decoder decoder;
    for (const char c : text)
        decoder.Add(static_cast<unsigned char>(c));
    return decoder.TakeOutput();
}
