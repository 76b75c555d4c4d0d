/*
 * Checks the characters that a source delivers, and the builder and conversion that turn UTF-16
 * units back into UTF-8 text. A character is plain with one code unit, composed with a sequence,
 * an end marker, or none at all, and this form decides how the class tests answer. The builder
 * gathers units from characters and strings without checking them. Only the conversion to text
 * stops at U+0000 and gives an empty text when the units have no UTF-8 form.
 */
#include "foundation/scan/ParserStore.h"
#include "foundation/scan/VylCharacter.h"
#include "foundation/scan/VylString.h"
#include "foundation/scan/VylStringBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The first character a source delivers for the text.
VylCharacter FirstOf(const std::string& text) { return ParserStore::Create(text)->Get(); }

TEST(VylCharacter, SourceFormsByUtf8Length)
{
    struct Case {
        const char* text;
        VylCharacter::Kind kind;
        char16_t character;
        std::u16string composed;
    };
    // The UTF-8 length decides the form, not the need for a surrogate pair. U+07FF takes two bytes
    // and is plain; U+0800 takes three and is composed, although it fits in one code unit. A
    // composed character reports 0 as its code unit.
    const Case cases[] = {
        {"a", VylCharacter::Kind::Plain, u'a', u""},
        {"\xC3\xA9", VylCharacter::Kind::Plain, 0xE9, u""}, // U+00E9
        {"\xDF\xBF", VylCharacter::Kind::Plain, 0x7FF, u""}, // last two-byte character
        {"\xE0\xA0\x80", VylCharacter::Kind::Composed, 0, u"\u0800"}, // first three-byte character
        {"\xE2\x82\xAC", VylCharacter::Kind::Composed, 0, u"\u20AC"},
        {"\xF0\x9F\x98\x80", VylCharacter::Kind::Composed, 0, u"\U0001F600"},
        {"", VylCharacter::Kind::EndOfInput, 0, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const VylCharacter ch = FirstOf(c.text);
        EXPECT_EQ(ch.kind(), c.kind);
        EXPECT_EQ(ch.character(), c.character);
        EXPECT_EQ(ch.composedSequence(), c.composed);
        EXPECT_EQ(ch.invalid(), c.kind == VylCharacter::Kind::EndOfInput);
    }
}

TEST(VylCharacter, IsLooksAtTheCodeUnitOnly)
{
    const VylCharacter composed = VylCharacter::Composed(0x20AC);
    const VylCharacter eof = VylCharacter::Eof();
    const VylCharacter none = VylCharacter::None();
    // Composed characters and the end marker both hold code unit 0, so is(0) cannot tell them
    // apart. Code that needs the difference must look at the kind.
    EXPECT_TRUE(composed.is(0));
    EXPECT_TRUE(eof.is(0));
    EXPECT_FALSE(composed.is(0x20AC));
    EXPECT_TRUE(eof.isNot(u'a'));
    EXPECT_TRUE(VylCharacter::For(u'x').is(u'x'));
    EXPECT_TRUE(VylCharacter::For(u'x').isNot(u'y'));
    // No character answers false to everything, like a message to nothing.
    EXPECT_FALSE(none.is(0));
    // For none, isNot is not the opposite of is: both are false. A loop that runs while isNot
    // holds therefore stops here too.
    EXPECT_FALSE(none.isNot(0));
    EXPECT_FALSE(none.invalid());
    EXPECT_FALSE(none.isSpace());
}

TEST(VylCharacter, ClassTests)
{
    struct Case {
        const char* name;
        VylCharacter c;
        // The rows below fill these flags by position, so changing their order changes what each
        // row expects.
        bool digit, space, whitespace, newline, letter, alphanumeric, assignment;
    };
    // The same code point can answer differently by form: plain U+3000 is both space and white
    // space, composed U+3000 only white space. Composed letters and digits are neither letter nor
    // alphanumeric, and Arabic-Indic 3 is alphanumeric without being a digit.
    const Case cases[] = {
        {"7", VylCharacter::For(u'7'), true, false, false, false, false, true, false},
        {"Arabic-Indic 3", VylCharacter::For(0x0663), false, false, false, false, false, true, false},
        {"composed Devanagari 3", VylCharacter::Composed(0x0969), false, false, false, false, false, false,
            false},
        {"blank", VylCharacter::For(u' '), false, true, true, false, false, false, false},
        {"LF", VylCharacter::For(u'\n'), false, true, true, true, false, false, false},
        {"plain U+3000", VylCharacter::For(0x3000), false, true, true, false, false, false, false},
        {"composed U+3000", VylCharacter::Composed(0x3000), false, false, true, false, false, false, false},
        {"composed U+2028", VylCharacter::Composed(0x2028), false, false, true, true, false, false, false},
        {"e acute", VylCharacter::For(0xE9), false, false, false, false, true, true, false},
        {"composed U+0905", VylCharacter::Composed(0x0905), false, false, false, false, false, false, false},
        {"composed U+1F600", VylCharacter::Composed(0xD83D, 0xDE00), false, false, false, false, false, false,
            false},
        {"=", VylCharacter::For(u'='), false, false, false, false, false, false, true},
        {"|", VylCharacter::For(u'|'), false, false, false, false, false, false, true},
        {"!", VylCharacter::For(u'!'), false, false, false, false, false, false, false},
        {"eof", VylCharacter::Eof(), false, false, false, false, false, false, false},
        {"none", VylCharacter::None(), false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.c.isDigit(), c.digit);
        EXPECT_EQ(c.c.isSpace(), c.space);
        EXPECT_EQ(c.c.isWhitespace(), c.whitespace);
        EXPECT_EQ(c.c.isNewline(), c.newline);
        EXPECT_EQ(c.c.isLetter(), c.letter);
        EXPECT_EQ(c.c.isAlphanumeric(), c.alphanumeric);
        EXPECT_EQ(c.c.isAssignmentOperator(), c.assignment);
    }
}

TEST(VylStringBuilder, StringValueStopsAtNul)
{
    VylStringBuilder builder;
    for (char16_t unit : {u'a', u'b', u'\0', u'c', u'd'})
        builder.add(unit);
    // The builder keeps all five units, so value can be longer than the text that stringValue
    // gives.
    EXPECT_EQ(builder.value().size(), 5u);
    EXPECT_EQ(builder.stringValue(), "ab");
}

TEST(VylStringBuilder, AddCharacterByForm)
{
    VylStringBuilder builder;
    builder.addCharacter(VylCharacter::For(u'x'));
    // The end marker and none add nothing, so they leave no trace between x and the next
    // character.
    builder.addCharacter(VylCharacter::Eof());
    builder.addCharacter(VylCharacter::None());
    builder.addCharacter(VylCharacter::Composed(0xD83D, 0xDE00));
    builder.addCharacter(VylCharacter::Composed(0x20AC));
    EXPECT_EQ(builder.value(), u"x\U0001F600\u20AC");
    // The first call takes one unit, U+20AC, and the second takes two. Half a pair left behind
    // would make stringValue empty.
    builder.removeLastCharacter();
    builder.removeLastCharacter();
    EXPECT_EQ(builder.value(), u"x"); // the surrogate pair goes as one character
    EXPECT_EQ(builder.stringValue(), "x");
}

TEST(VylStringBuilder, AddsTakesValidUtf8UpToNul)
{
    VylStringBuilder builder;
    // The explicit length of 6 keeps the NUL and zz in the argument. Only a and U+00E9 before the
    // NUL are added.
    builder.adds(std::string("a\xC3\xA9\0zz", 6));
    builder.adds("\xC3"); // invalid: nothing
    // The text is checked as a whole, so even the valid b is not added. The literal is split
    // because c is a hex digit and would join the escape before it.
    builder.adds("b\xFF"
                 "c"); // invalid: nothing
    builder.addString(u"\u20AC");
    EXPECT_EQ(builder.stringValue(), "a\xC3\xA9\xE2\x82\xAC");
}

TEST(VylStringBuilder, LoneSurrogateGivesEmptyText)
{
    VylStringBuilder builder;
    builder.add(u'a');
    // The first half of a surrogate pair without its second half has no UTF-8 form, and the a
    // before it is lost as well.
    builder.add(0xD83D);
    EXPECT_EQ(builder.stringValue(), "");
}

TEST(VylStringBuilder, LowerCase)
{
    VylStringBuilder builder;
    // Lower casing reaches beyond ASCII: U+00C9 becomes U+00E9 and U+03A3 becomes U+03C3, while
    // U+00E9 stays as it is.
    builder.adds("ABC \xC3\x89t\xC3\xA9 \xCE\xA3"); // "ABC Été Σ"
    EXPECT_EQ(builder.lowerCaseStringValue(), "abc \xC3\xA9t\xC3\xA9 \xCF\x83");
}

TEST(VylString, ForConversions)
{
    EXPECT_EQ(VylString::For(u""), "");
    EXPECT_EQ(VylString::For(u"a\U0001F600"), "a\xF0\x9F\x98\x80");
    // The explicit length brings the units after U+0000 into the argument, so it is the conversion
    // that drops them.
    EXPECT_EQ(VylString::For(std::u16string(u"ab\0cd", 5)), "ab");
    // No UTF-8 form anywhere, even after a U+0000, gives the empty text.
    EXPECT_EQ(VylString::For(std::u16string{u'a', u'\0', char16_t(0xDC00)}), "");
}

} // namespace
