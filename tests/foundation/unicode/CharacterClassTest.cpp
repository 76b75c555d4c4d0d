/*
 * Checks four character predicates against one table, in which each row gives a code point and the
 * answer expected from each predicate. A single loop runs every row through all four, so a row
 * pins down the whole classification of its character. In the table each newline is also
 * whitespace and each letter is also alphanumeric, while non-decimal numbers such as U+00B2 are
 * alphanumeric without being letters.
 */
#include "foundation/unicode/CharacterClass.h"

#include <gtest/gtest.h>

namespace {

TEST(CharacterClass, MembersOfEachSet)
{
    struct Case {
        char32_t c;
        bool whitespace;
        bool newline;
        bool letter;
        bool alphanumeric;
    };
    // Several rows sit just outside a range: 0x08 and 0x0E frame the run from U+0009 to U+000D,
    // and 0x200B follows 0x200A, the last space of its run.
    const Case cases[] = {
        {U' ', true, false, false, false}, {U'\t', true, false, false, false},
        {U'\n', true, true, false, false}, {U'\v', true, true, false, false},
        {U'\f', true, true, false, false}, {U'\r', true, true, false, false},
        {0x08, false, false, false, false}, {0x0E, false, false, false, false},
        {0x85, true, true, false, false}, {0xA0, true, false, false, false},
        {0x1680, true, false, false, false}, {0x2000, true, false, false, false},
        {0x200A, true, false, false, false},
        {0x200B, false, false, false, false}, // zero width space is a format character
        {0x202F, true, false, false, false}, {0x205F, true, false, false, false},
        {0x3000, true, false, false, false}, {0x2028, true, true, false, false},
        {0x2029, true, true, false, false}, {U'a', false, false, true, true},
        {U'Z', false, false, true, true}, {0xE9, false, false, true, true},
        {0xAA, false, false, true, true}, // ordinal indicator, a letter
        {0x0301, false, false, true, true}, // combining acute accent, a mark
        {0x0905, false, false, true, true}, // Devanagari letter
        {U'7', false, false, false, true}, {0xB2, false, false, false, true}, // superscript two, a number
        {0x0663, false, false, false, true}, // Arabic-Indic digit three
        {0x2167, false, false, false, true}, // Roman numeral eight, a letter number
        {U'_', false, false, false, false}, {0xD83D, false, false, false, false}, // lone high surrogate
        {0xDE00, false, false, false, false}, // lone low surrogate
    };
    for (const Case& c : cases) {
        // The cast makes the trace show a plain number, which identifies the failing row.
        SCOPED_TRACE(static_cast<uint32_t>(c.c));
        EXPECT_EQ(CharacterClass::IsWhitespaceOrNewline(c.c), c.whitespace);
        EXPECT_EQ(CharacterClass::IsNewline(c.c), c.newline);
        EXPECT_EQ(CharacterClass::IsLetter(c.c), c.letter);
        EXPECT_EQ(CharacterClass::IsAlphanumeric(c.c), c.alphanumeric);
    }
}

} // namespace
