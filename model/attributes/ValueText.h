#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The number reading and writing that values share, always in the classic locale so a
// stored "2.5" never turns into "2,5", and the orderings of value texts: byte order and
// the user's language order.
class ValueText {
public:
    // The longest number at the start of the text after blanks, as a classic-locale
    // stream reads it: 0 when the text does not begin with one; a number too large
    // for the target gives the nearest value it holds.
    static int64_t ReadLong(std::string_view text);
    // A minus sign wraps modulo 2^64, as a stream reads an unsigned number.
    static uint64_t ReadUnsigned(std::string_view text);
    static double ReadDouble(std::string_view text);
    // Hexadecimal digits (no "0x"), into 32 bits.
    static uint32_t ReadHex(std::string_view text);

    // Ten significant digits, no trailing zeros, exponent form outside 1e-4 to 1e10.
    static std::string WriteDouble(double number);
    static std::string WriteLong(int64_t number);
    static std::string WriteUnsigned(uint64_t number);

    // A one-character number format in the user's locale: "$" currency, "%" percent,
    // "." decimal with grouping, "0" a whole number without grouping. Any other format
    // gives empty text, for the caller's plain form.
    static std::string FormatNumber(double number, std::string_view format);
    static bool IsNumberFormat(std::string_view format);

    // Byte order over the shorter length, then the shorter first: -1, 0 or 1.
    static int CompareBytes(std::string_view a, std::string_view b)
    {
        const int order = a.compare(b);
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    // The user's language order, -1, 0 or 1; the standard form ignores case and
    // compares runs of digits as numbers, as a file browser sorts names.
    static int CompareLocalized(std::string_view a, std::string_view b, bool standard);
    // Bytes whose order under CompareBytes is the order CompareLocalized gives the texts:
    // a sort makes each text's key once and then compares bytes only.
    static std::string SortKey(std::string_view text, bool standard);

    // -1, 0 or 1 for two numbers; 1 also when either is not a number.
    static int CompareDoubles(double a, double b);
};
