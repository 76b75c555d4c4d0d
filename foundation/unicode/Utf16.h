#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The one place where UTF-8 and UTF-16 meet. Texts cross interfaces as UTF-8,
// while scanners, builders and every position a user sees (text ranges,
// lengths, link anchors) count UTF-16 code units; these functions convert
// texts and map offsets between the two forms.
class Utf16 {
public:
    // No value when the text is not valid UTF-8.
    static std::optional<std::u16string> FromUtf8(std::string_view utf8);
    // No value when the text holds a lone surrogate.
    static std::optional<std::string> ToUtf8(std::u16string_view utf16);
    // The whole text is well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
    static bool IsValidUtf8(std::string_view utf8);

    // Decodes the code point that starts at `offset` and moves `offset` past it.
    // Returns -1 and leaves `offset` unchanged at the end or on an ill-formed sequence.
    static int32_t NextCodePoint(std::string_view utf8, size_t& offset);
    // Appends the UTF-8 form of a code point (a lone surrogate is written as its three bytes,
    // so callers that must refuse one test for it first).
    static void AppendUtf8(std::string& utf8, char32_t codePoint);

    // Offsets; the UTF-8 text is expected to be valid (an ill-formed byte counts as one unit).
    // UTF-16 length of a UTF-8 text.
    static size_t Length(std::string_view utf8);
    // Byte offset of a UTF-16 offset; past the end gives the text's size, and an
    // offset between the two halves of a surrogate pair gives that character's start.
    static size_t Utf8Offset(std::string_view utf8, size_t utf16Offset);
    // UTF-16 offset of a byte offset; past the end gives the UTF-16 length, and an
    // offset inside a character's bytes gives that character's start.
    static size_t Utf16Offset(std::string_view utf8, size_t utf8Offset);
    // Byte offset at which the text's last character begins (all of its bytes); 0 when empty.
    static size_t LastCharacterStart(std::string_view utf8);
};
