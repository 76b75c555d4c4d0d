/*
 * Answers set membership by testing one class bit, looked up in a lazily built table below U+0100
 * and derived from the ICU general category above it.
 */
#include "foundation/unicode/CharacterClass.h"

#include <unicode/uchar.h>

#include <array>
#include <cstdint>

namespace {

enum : uint8_t {
    kWhitespace = 1 << 0,
    kNewline = 1 << 1,
    kLetter = 1 << 2,
    kAlphanumeric = 1 << 3,
};

// Marks count as letters, so a combining accent such as U+0301 does not split the word it stands
// in.
constexpr uint32_t kLetterCategories = U_GC_L_MASK | U_GC_M_MASK;
constexpr uint32_t kAlphanumericCategories = kLetterCategories | U_GC_N_MASK;

uint8_t ClassesFromCategories(char32_t c)
{
    const uint32_t mask = U_GET_GC_MASK(static_cast<UChar32>(c));
    uint8_t classes = 0;
    if (mask & U_GC_Z_MASK)
        classes |= kWhitespace;
    if (mask & kLetterCategories)
        classes |= kLetter;
    if (mask & kAlphanumericCategories)
        classes |= kAlphanumeric;
    return classes;
}

// Latin-1 answered from a table: the scanners test almost nothing else.
const std::array<uint8_t, 256>& Latin1Table()
{
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> t{};
        for (char32_t c = 0; c < 256; ++c)
            t[c] = ClassesFromCategories(c);
        // Tab and the line breaks are control characters (category Cc), which the category masks
        // miss, so their bits are added by hand. U+0009 becomes white space but not a newline.
        for (char32_t c = 0x09; c <= 0x0D; ++c)
            t[c] |= kWhitespace;
        for (char32_t c = 0x0A; c <= 0x0D; ++c)
            t[c] |= kNewline;
        t[0x85] |= kWhitespace | kNewline;
        return t;
    }();
    return table;
}

bool Has(char32_t c, uint8_t classBit)
{
    if (c < 256)
        return (Latin1Table()[c] & classBit) != 0;
    // No category sets the newline bit, so this case must come before the general test, which
    // would answer false for U+2028.
    if (classBit == kNewline)
        return c == 0x2028 || c == 0x2029;
    return (ClassesFromCategories(c) & classBit) != 0;
}

} // namespace

bool CharacterClass::IsWhitespaceOrNewlineBeyondAscii(char32_t c) { return Has(c, kWhitespace); }
bool CharacterClass::IsNewlineBeyondAscii(char32_t c) { return Has(c, kNewline); }
bool CharacterClass::IsLetter(char32_t c) { return Has(c, kLetter); }
bool CharacterClass::IsAlphanumeric(char32_t c) { return Has(c, kAlphanumeric); }
