/*
 * Checks a stream that reads numbers, words and single separators one after another from a text. A
 * failed number read spends the stream, and later reads then return false and leave their targets
 * alone. What the target holds after the failure tells the cause: unchanged at the end of the
 * text, zero where no number stands, the nearest limit for a number out of range.
 */
#include "foundation/scan/ClassicTextStream.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

TEST(ClassicTextStreamTest, IntegersSkipWhiteSpaceAndStopAtTheFirstOtherByte)
{
    ClassicTextStream in("  12abc -7 +3");
    int value = 99;
    EXPECT_TRUE(in.Read(value));
    EXPECT_EQ(value, 12);
    // Reading 12 stops in front of the a without taking it, so a number and the word after it can
    // be read back to back.
    EXPECT_EQ(in.Peek(), 'a');
    std::string word;
    EXPECT_TRUE(in.ReadWord(word));
    EXPECT_EQ(word, "abc");
    EXPECT_TRUE(in.Read(value));
    EXPECT_EQ(value, -7);
    EXPECT_TRUE(in.Read(value));
    EXPECT_EQ(value, 3);
    // Meeting the end while reading the last number is no failure; only a read that finds nothing
    // spends the stream.
    EXPECT_FALSE(in.Spent());
}

TEST(ClassicTextStreamTest, TheEndKeepsTheTargetAndANonNumberZeroesIt)
{
    ClassicTextStream ended("5 ");
    int value = 0;
    ended.Read(value);
    value = 42;
    EXPECT_FALSE(ended.Read(value));
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(ended.Spent());

    // The read fails at the a and does not search on for the 5.
    ClassicTextStream word("at 5");
    EXPECT_FALSE(word.Read(value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(word.Spent());
    // A spent stream reads nothing more.
    value = 7;
    char separator = 'x';
    std::string text = "kept";
    EXPECT_FALSE(word.Read(value));
    EXPECT_FALSE(word.ReadSeparator(separator));
    EXPECT_FALSE(word.ReadWord(text));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(separator, 'x');
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(word.Peek(), ClassicTextStream::kEnd);

    // The digits must follow the sign directly, so the blank ends the attempt before 3.
    ClassicTextStream sign("- 3");
    EXPECT_FALSE(sign.Read(value));
    EXPECT_EQ(value, 0);
}

TEST(ClassicTextStreamTest, NumbersTooLargeTakeTheNearestValueAndSpendTheStream)
{
    int value = 0;
    ClassicTextStream big("99999999999 1");
    EXPECT_FALSE(big.Read(value));
    EXPECT_EQ(value, std::numeric_limits<int>::max());
    EXPECT_TRUE(big.Spent());
    int64_t wide = 0;
    ClassicTextStream small("-99999999999999999999");
    EXPECT_FALSE(small.Read(wide));
    EXPECT_EQ(wide, std::numeric_limits<int64_t>::min());
    // The lowest value is in range and must succeed. Its size is one more than the largest
    // int64_t, so gathering the digits as a positive int64_t and negating afterwards would
    // overflow.
    ClassicTextStream lowest("-9223372036854775808");
    EXPECT_TRUE(lowest.Read(wide));
    EXPECT_EQ(wide, std::numeric_limits<int64_t>::min());
}

TEST(ClassicTextStreamTest, UnsignedNumbersNegateModuloAndSaturateUpward)
{
    uint32_t value = 0;
    // -5 succeeds as 4294967296 - 5 = 4294967291. 4294967295 is the largest value that fits, and
    // one more fails.
    ClassicTextStream negated("-5 4294967295 4294967296");
    EXPECT_TRUE(negated.Read(value));
    EXPECT_EQ(value, 4294967291u);
    EXPECT_TRUE(negated.Read(value));
    EXPECT_EQ(value, 4294967295u);
    EXPECT_FALSE(negated.Read(value));
    EXPECT_EQ(value, 4294967295u);
    // The size is out of range before the sign counts, so the result is the maximum and not a wrap
    // to 0.
    ClassicTextStream tooNegative("-4294967296");
    EXPECT_FALSE(tooNegative.Read(value));
    EXPECT_EQ(value, 4294967295u);
}

TEST(ClassicTextStreamTest, RealNumbers)
{
    struct Case {
        const char* text;
        double value;
        const char* rest;
    };
    // An e without digits after it is not part of the number: 2e gives 2 and leaves the e. A point
    // needs a digit on at least one side.
    const Case cases[] = {
        {"2024", 2024, ""},
        {" -3.5x", -3.5, "x"},
        {"1.5e3 s", 1500, " s"},
        {"2e", 2, "e"},
        {".5", 0.5, ""},
        {"7.", 7, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ClassicTextStream in(c.text);
        // No case expects -1, so a read that stored nothing would show.
        double value = -1;
        EXPECT_TRUE(in.Read(value));
        EXPECT_DOUBLE_EQ(value, c.value);
        EXPECT_EQ(in.Rest(), c.rest);
    }
    ClassicTextStream none(". 5");
    double value = 1;
    EXPECT_FALSE(none.Read(value));
    EXPECT_EQ(value, 0);
}

TEST(ClassicTextStreamTest, SeparatorsPeeksAndCharacterClasses)
{
    ClassicTextStream in(" /\tT");
    char separator = 0;
    EXPECT_EQ(in.Peek(), ' ');
    // Peek skips nothing and still saw the blank, while ReadSeparator passes over it and takes one
    // character.
    EXPECT_TRUE(in.ReadSeparator(separator));
    EXPECT_EQ(separator, '/');
    in.SkipWhiteSpace();
    EXPECT_EQ(in.Peek(), 'T');
    in.Take();
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(in.Peek(), ClassicTextStream::kEnd);
    // In Latin-1 these two bytes are a letter and a no-break space. Here they are neither, so a
    // byte from inside a UTF-8 character is not taken for one.
    EXPECT_FALSE(ClassicTextStream::IsLetter(0xC3));
    EXPECT_FALSE(ClassicTextStream::IsSpace(0xA0));
    EXPECT_TRUE(ClassicTextStream::IsSpace('\v'));
}

} // namespace
