#include "foundation/unicode/Utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "a", U+00E9 (2 bytes), U+20AC (3 bytes), U+1F600 (4 bytes, a surrogate pair), "b".
const std::string kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"
                           "b";
const std::u16string kMixed16 = u"a\u00E9\u20AC\U0001F600b";

TEST(Utf16, ConvertsBothWaysAcrossCharacterWidths)
{
    EXPECT_EQ(Utf16::FromUtf8(kMixed), kMixed16);
    EXPECT_EQ(Utf16::ToUtf8(kMixed16), kMixed);
    EXPECT_EQ(Utf16::FromUtf8(""), std::u16string());
    EXPECT_EQ(Utf16::ToUtf8(u""), std::string());
    EXPECT_EQ(Utf16::FromUtf8(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
}

TEST(Utf16, LoneSurrogateHasNoUtf8Form)
{
    const std::u16string cases[] = {
        std::u16string(1, char16_t(0xD83D)), std::u16string(1, char16_t(0xDE00)),
        std::u16string{u'a', char16_t(0xD83D), u'b'},
        std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, // halves in the wrong order
    };
    for (const std::u16string& text : cases) {
        SCOPED_TRACE(text.size());
        EXPECT_FALSE(Utf16::ToUtf8(text).has_value());
    }
}

TEST(Utf16, ValidityOfWholeText)
{
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {kMixed, true},
        {std::string("a\0b", 3), true},
        {"\xF4\x8F\xBF\xBF", true}, // U+10FFFF
        {"\x80", false}, // stray continuation byte
        {"a\xC3", false}, // cut off at the end
        {"\xC0\xAF", false}, // overlong "/"
        {"\xE0\x80\xAF", false}, // overlong three-byte form
        {"\xED\xA0\x80", false}, // encoded surrogate
        {"\xF4\x90\x80\x80", false}, // past U+10FFFF
        {"\xFF", false},
        {"abc\xE2\x82", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf16::IsValidUtf8(c.text), c.valid);
        EXPECT_EQ(Utf16::FromUtf8(c.text).has_value(), c.valid);
    }
}

TEST(Utf16, NextCodePointStopsAtIllFormedSequences)
{
    size_t offset = 1;
    EXPECT_EQ(Utf16::NextCodePoint(kMixed, offset), 0xE9);
    EXPECT_EQ(offset, 3u);
    EXPECT_EQ(Utf16::NextCodePoint(kMixed, offset), 0x20AC);
    EXPECT_EQ(Utf16::NextCodePoint(kMixed, offset), 0x1F600);
    EXPECT_EQ(offset, 10u);

    const std::string cut = "\xF0\x9F\x98";
    offset = 0;
    EXPECT_EQ(Utf16::NextCodePoint(cut, offset), -1);
    EXPECT_EQ(offset, 0u);
    offset = cut.size();
    EXPECT_EQ(Utf16::NextCodePoint(cut, offset), -1);
}

TEST(Utf16, LengthCountsCodeUnits)
{
    EXPECT_EQ(Utf16::Length(""), 0u);
    EXPECT_EQ(Utf16::Length(kMixed), kMixed16.size());
    EXPECT_EQ(Utf16::Length("\xF0\x9F\x98\x80"), 2u);
}

TEST(Utf16, OffsetsMapToCharacterStarts)
{
    // Byte offsets of kMixed's characters: a 0, U+00E9 1, U+20AC 3, U+1F600 6, b 10, end 11.
    // Their UTF-16 offsets: 0, 1, 2, 3, 5, 6.
    struct Case {
        size_t utf16;
        size_t utf8;
    };
    const Case toUtf8[] = {
        {0, 0}, {1, 1}, {2, 3}, {3, 6}, {4, 6}, // between the halves of U+1F600: its start
        {5, 10}, {6, 11}, {99, 11}, // past the end
    };
    for (const Case& c : toUtf8) {
        SCOPED_TRACE(c.utf16);
        EXPECT_EQ(Utf16::Utf8Offset(kMixed, c.utf16), c.utf8);
    }
    const Case toUtf16[] = {
        {0, 0}, {1, 1}, {1, 2}, // inside U+00E9
        {2, 3}, {2, 5}, // inside U+20AC
        {3, 6}, {3, 9}, // inside U+1F600
        {5, 10}, {6, 11}, {6, 99}, // past the end
    };
    for (const Case& c : toUtf16) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf16::Utf16Offset(kMixed, c.utf8), c.utf16);
    }
}

} // namespace
