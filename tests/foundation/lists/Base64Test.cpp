/*
 * Covers Base64 in two roles: bytes written as lines that end in carriage returns, and numbers
 * written as short identifiers with the same digits. Encoding and decoding bytes must undo each
 * other, though Decode also accepts looser text than Encode writes. Encode for a number pairs with
 * DecodeID, which allows a "vyl:" prefix and, unlike Decode, gives every other byte a place as a
 * digit.
 */
#include "foundation/lists/Base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

namespace {

// Gives a repeatable pattern: 3, 10, 17 and so on, cut to eight bits. As 7 is odd, no value
// repeats within 256 bytes, so a lost or swapped byte shows.
std::string Bytes(size_t count)
{
    std::string bytes;
    for (size_t i = 0; i < count; ++i)
        bytes += static_cast<char>(i * 7 + 3);
    return bytes;
}

TEST(Base64, EncodesTheStandardAlphabetWithCarriageReturns)
{
    struct Case {
        std::string bytes;
        std::string encoded;
    };
    // The final carriage return is written even when there are no bytes. The last row needs its
    // explicit length, as the string would otherwise end at its leading null byte.
    const Case cases[] = {
        {"", "\r"},
        {"f", "Zg==\r"},
        {"fo", "Zm8=\r"},
        {"foo", "Zm9v\r"},
        {"foobar", "Zm9vYmFy\r"},
        {std::string("\0\xff\xfe", 3), "AP/+\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(Base64::Encode(c.bytes), c.encoded);
    }
}

TEST(Base64, BreaksTheLineAfterEverySeventySixCharacters)
{
    // 57 bytes are 19 groups of three and give 76 characters, exactly one line. The size of 78 is
    // made up of those, the line break and the final carriage return.
    const std::string full = Base64::Encode(Bytes(57));
    ASSERT_EQ(full.size(), 78u);
    EXPECT_EQ(full.find('\r'), 76u);
    EXPECT_EQ(full.back(), '\r');

    // One more byte adds a padded group of four after the break: 76 + 1 + 4 + 1 = 82. That group
    // starts at index 77, so its padding is at 79.
    const std::string longer = Base64::Encode(Bytes(58));
    ASSERT_EQ(longer.size(), 82u);
    EXPECT_EQ(longer[76], '\r');
    EXPECT_EQ(longer.substr(79), "==\r");
    EXPECT_EQ(longer.find('\n'), std::string::npos);

    // A text that ends on a line break still gets its final carriage return.
    const std::string twoLines = Base64::Encode(Bytes(114));
    EXPECT_EQ(twoLines.size(), 2u * 77 + 1);
    EXPECT_EQ(twoLines.substr(twoLines.size() - 2), "\r\r");
}

TEST(Base64, StreamEncodingMatchesTextEncoding)
{
    // 100 bytes pass one line break and leave one byte over after 33 groups of three, so breaks
    // and padding are both compared.
    const std::string bytes = Bytes(100);
    std::ostringstream out;
    Base64::Encode(
        out, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    EXPECT_EQ(out.str(), Base64::Encode(bytes));
}

TEST(Base64, DecodesItsOwnOutputAndEveryByteValue)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    // Lengths 1 and 2 need padding, 57 and 58 lie on either side of a line break, and the last
    // text holds every byte value, nulls included.
    for (const std::string& bytes : {std::string(), Bytes(1), Bytes(2), Bytes(57), Bytes(58), all}) {
        SCOPED_TRACE(bytes.size());
        EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes);
    }
}

TEST(Base64, DecodingIsLenient)
{
    struct Case {
        const char* name;
        std::string text;
        std::string bytes;
    };
    // Characters outside the alphabet are skipped, padding among them, so "Zg==Zg==" is read as
    // "ZgZg": 24 bits that make the bytes 0x66, 0x06 and 0x60. In "Zm9vY" the last character
    // brings only six bits, too few for a byte. Clearing the high bit turns 0xDA into 0x5A, the
    // letter Z.
    const Case cases[] = {
        {"line feeds and blanks", "Zm9v\nYm\r\n Fy\t", "foobar"},
        {"no padding", "Zm8", "fo"},
        {"incomplete final byte dropped", "Zm9vY", "foo"},
        {"padding in the middle skipped", "Zg==Zg==", "f\x06`"},
        {"high bit cleared", "\xDAm8=", "fo"},
        {"only characters outside the alphabet", "!*?\x80", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Base64::Decode(c.text), c.bytes);
    }
}

TEST(Base64, NoteIdentifiers)
{
    struct Case {
        uint64_t number;
        const char* digits;
    };
    // Identifiers are plain base-64 numbers, highest digit first, with neither padding nor line
    // end: 64 is one times 64 plus zero, hence "BA". Zero has no digits at all, and an empty text
    // reads back as zero.
    const Case cases[] = {{0, ""}, {1, "B"}, {63, "/"}, {64, "BA"}, {4095, "//"}, {4096, "BAA"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(Base64::Encode(c.number), c.digits);
        EXPECT_EQ(Base64::DecodeID(c.digits), c.number);
        EXPECT_EQ(Base64::DecodeID(std::string("vyl:") + c.digits), c.number);
    }
    constexpr uint64_t max = std::numeric_limits<uint64_t>::max();
    // The largest value needs eleven digits, since ten carry only 60 of the 64 bits.
    EXPECT_EQ(Base64::DecodeID(Base64::Encode(max)), max);
}

TEST(Base64, DecodeIDReadsOtherBytesAsZero)
{
    // The prefix counts only at the very start, in lower case; elsewhere its
    // letters are digits and its colon is 0.
    EXPECT_EQ(
        Base64::DecodeID("xvyl:BA"), ((((((49ull * 64 + 47) * 64 + 50) * 64 + 37) * 64) * 64 + 1) * 64));
    EXPECT_EQ(Base64::DecodeID("VYL:B"), ((((21ull * 64 + 24) * 64 + 11) * 64) * 64 + 1));
    // The equals sign is a zero digit here and is not skipped as in Decode: 1, 0, 0 gives 64 * 64
    // = 4096.
    EXPECT_EQ(Base64::DecodeID("B=A"), 64u * 64);
    EXPECT_EQ(Base64::DecodeID("\xC1"), 0u);
    EXPECT_EQ(Base64::DecodeID("vyl:"), 0u);
    // Eleven digits of 63 overflow 64 bits and wrap.
    EXPECT_EQ(Base64::DecodeID("///////////"), std::numeric_limits<uint64_t>::max());
}

} // namespace
