/*
 * Checks the character source under the scanners: taking, peeking, putting back and skipping
 * characters, and the good and eof states that follow. Longer sequences are lists of steps that
 * RunSteps replays on one store, comparing both states after each call. eof turns true as soon as
 * the last character is read or peeked, but good stays true until the end marker is met. Stores
 * made from the same scanner share one stream, so a read or put-back through one is seen by the
 * other.
 */
#include "foundation/scan/ParserStore.h"
#include "foundation/scan/Parser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Kind = VylCharacter::Kind;

// One call on a store and what it must give, with good and eof after it.
struct Step {
    enum class Op { Get, Peek, PutBack, Ignore } op;
    Kind kind = Kind::Plain;
    char16_t character = 0; // expected, or the one to put back
    bool good = true;
    bool eof = false;
    int64_t count = 0; // for Ignore
};

// The defaults describe a read in the middle of the text. The last character needs good and eof
// both true.
Step Get(char16_t c, bool good = true, bool eof = false)
{
    return {Step::Op::Get, Kind::Plain, c, good, eof};
}
// The first read past the last character delivers an end marker and makes the source no longer
// good.
Step GetEnd() { return {Step::Op::Get, Kind::EndOfInput, 0, false, true}; }
// Once the source is not good, Get gives no character at all instead of a second end marker.
Step GetNone() { return {Step::Op::Get, Kind::None, 0, false, true}; }
Step Peek(char16_t c, bool good = true, bool eof = false)
{
    return {Step::Op::Peek, Kind::Plain, c, good, eof};
}
// Peek goes on giving the end marker at the end, where Get has changed to none.
Step PeekEnd(bool good) { return {Step::Op::Peek, Kind::EndOfInput, 0, good, true}; }
// good is fixed at true because a put-back character can be read even after the source has failed.
Step PutBack(char16_t c, bool eof = false) { return {Step::Op::PutBack, Kind::Plain, c, true, eof}; }
Step Ignore(int64_t n, bool good = true, bool eof = false)
{
    // The count is the last field, so both states have to be spelled out before it.
    return {Step::Op::Ignore, Kind::Plain, 0, good, eof, n};
}

void RunSteps(ParserStore& store, const std::vector<Step>& steps)
{
    for (size_t i = 0; i < steps.size(); ++i) {
        // Each step builds on the state the earlier ones left, so look at the lowest failing
        // number first; later failures may only follow from it.
        SCOPED_TRACE("step " + std::to_string(i));
        const Step& step = steps[i];
        switch (step.op) {
        case Step::Op::Get:
        case Step::Op::Peek: {
            const VylCharacter c = step.op == Step::Op::Get ? store.Get() : store.Peek();
            EXPECT_EQ(c.kind(), step.kind);
            EXPECT_EQ(c.character(), step.character);
            break;
        }
        case Step::Op::PutBack: store.PutBack(VylCharacter::For(step.character)); break;
        case Step::Op::Ignore: store.Ignore(step.count); break;
        }
        EXPECT_EQ(store.good(), step.good);
        EXPECT_EQ(store.eof(), step.eof);
    }
}

TEST(ParserStore, Sequences)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<Step> steps;
    };
    // Reading ab shows the order of states: Get of b gives eof while good is still true, the next
    // Get gives the end marker and clears good, and the one after gives none. Only one character
    // can be put back, and it is delivered before a peeked one. After PutBack of x, Ignore(2)
    // takes x and a, so b comes next.
    const Case cases[] = {
        {"two characters to the end and past it", "ab",
            {Peek(u'a'), Get(u'a'), Get(u'b', true, true), GetEnd(), GetNone(), PeekEnd(false),
                PeekEnd(false), GetNone()}},
        {"peeking the last character makes eof true", "ab",
            {Get(u'a'), Peek(u'b', true, true), Get(u'b', true, true), GetEnd()}},
        {"empty text gives an end marker first", "", {GetEnd(), GetNone()}},
        {"empty text peeked", "", {{Step::Op::Peek, Kind::EndOfInput, 0, false, true}, GetEnd(), GetNone()}},
        {"second put-back replaces the first", "ab", {PutBack(u'x'), PutBack(u'y'), Get(u'y'), Get(u'a')}},
        {"put-back comes before a peeked character", "ab",
            {Peek(u'a'), PutBack(u'z'), Get(u'z'), Get(u'a'), Get(u'b', true, true)}},
        {"put-back after the end keeps the source good", "a",
            {Get(u'a', true, true), GetEnd(), PutBack(u'q', false), Get(u'q', false, true), GetNone()}},
        {"Ignore stops when the bytes run out", "abc", {Ignore(5, true, true), GetEnd()}},
        {"Ignore skips no peeked last character", "ab",
            {Get(u'a'), Peek(u'b', true, true), Ignore(1, true, true), Get(u'b', true, true)}},
        {"Ignore takes a put-back character first", "abc", {PutBack(u'x'), Ignore(2), Get(u'b')}},
        {"two-byte characters are plain", "\xC3\xA9z", {Get(0xE9), Get(u'z', true, true)}},
        {"a NUL ends the text", std::string("ab\0cd", 5), {Get(u'a'), Get(u'b', true, true), GetEnd()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ParserStore> store = ParserStore::Create(c.text);
        RunSteps(*store, c.steps);
    }
}

TEST(ParserStore, EmptyTextIsNotAtItsEndBeforeTheFirstRead)
{
    std::unique_ptr<ParserStore> store = ParserStore::Create("");
    // The end is found only by reading, so an unread empty source looks like one with text. A loop
    // on good must therefore expect an end marker as its first character.
    EXPECT_TRUE(store->good());
    EXPECT_FALSE(store->eof());
}

TEST(ParserStore, InvalidUtf8AnywhereGivesNoCharacters)
{
    // The whole text is checked before anything is delivered, so the valid abc before a bad byte
    // is not given either. The explicit length of 4 keeps the byte after the NUL in the text.
    const std::string cases[] = {
        "abc\xFF",
        "\x80"
        "abc",
        "ab\xE2\x82", // cut off at the end
        "ab\xED\xA0\x80"
        "cd", // an encoded surrogate
        std::string("ab\0\xFF", 4), // invalid after a NUL still counts
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        std::unique_ptr<ParserStore> store = ParserStore::Create(text);
        EXPECT_TRUE(store->Get().invalid());
        EXPECT_FALSE(store->good());
    }
}

TEST(ParserStore, ComposedCharacters)
{
    // The literal is split because a is a hex digit and would join the escape before it.
    std::unique_ptr<ParserStore> store = ParserStore::Create("\xE2\x82\xAC\xF0\x9F\x98\x80"
                                                             "a\xCC\x81");
    const VylCharacter euro = store->Get();
    EXPECT_TRUE(euro.isComposed());
    EXPECT_EQ(euro.composedSequence(), u"\u20AC");
    const VylCharacter grin = store->Peek();
    // Peek shows the whole character, both surrogates together, and leaves it for the next Get.
    EXPECT_EQ(grin.composedSequence(), u"\U0001F600");
    EXPECT_EQ(store->Get().composedSequence(), u"\U0001F600");
    // A combining mark is a character of its own.
    EXPECT_TRUE(store->Get().is(u'a'));
    // U+0301 takes two bytes in UTF-8, so it arrives plain and can be compared by code unit.
    EXPECT_TRUE(store->Get().is(0x0301));
    EXPECT_TRUE(store->Get().invalid());
}

TEST(ParserStore, PlatformStringSource)
{
    // UTF-16 input gives the same forms as UTF-8: U+00E9 is plain and U+1F600 composed.
    std::unique_ptr<ParserStore> store = ParserStore::Create(std::u16string_view(u"\u00E9\U0001F600"));
    EXPECT_TRUE(store->Get().is(0xE9));
    EXPECT_EQ(store->Get().composedSequence(), u"\U0001F600");
    EXPECT_TRUE(store->Get().invalid());

    // A surrogate without its partner makes the whole string unreadable, so even the a is not
    // delivered.
    const std::u16string lone{u'a', char16_t(0xD800)};
    std::unique_ptr<ParserStore> empty = ParserStore::Create(std::u16string_view(lone));
    EXPECT_TRUE(empty->Get().invalid());
}

TEST(ParserStore, StoresSharingAStream)
{
    Parser parser("abc");
    std::unique_ptr<ParserStore> other = ParserStore::Create(parser);
    EXPECT_EQ(other->nsStream(), parser.GetParserStore().nsStream());
    // Clone returns the store itself, so reading from the result moves the original as well.
    EXPECT_EQ(&parser.GetParserStore().Clone(), &parser.GetParserStore());

    EXPECT_TRUE(other->Get().is(u'a'));
    EXPECT_TRUE(parser.Get().is(u'b'));
    // The put-back place belongs to the shared stream, which is why the scanner sees z although
    // the other store put it back.
    other->PutBack(VylCharacter::For(u'z'));
    EXPECT_TRUE(parser.Peek().is(u'z'));
    EXPECT_TRUE(parser.Get().is(u'z'));
    EXPECT_TRUE(other->Get().is(u'c'));
    // The last character was taken through the other store, and the scanner still reports the end.
    EXPECT_TRUE(parser.eof());

    // The stream outlives the scanner that made it.
    std::unique_ptr<ParserStore> survivor;
    {
        Parser inner("xy");
        survivor = ParserStore::Create(inner);
        EXPECT_TRUE(inner.Get().is(u'x'));
    }
    // Reading goes on after the x that the destroyed scanner took.
    EXPECT_TRUE(survivor->Get().is(u'y'));
}

TEST(ParserStore, WhitespaceMode)
{
    std::unique_ptr<ParserStore> store = ParserStore::Create(" \t a \xE3\x80\x80 b  ");
    // In this mode Peek and Get pass over white space first, so the two blanks after b lead
    // straight to the end marker.
    store->SkippingWhitespace(true);
    EXPECT_TRUE(store->Peek().is(u'a'));
    EXPECT_TRUE(store->Get().is(u'a'));
    // A composed character is never white space here, even U+3000.
    EXPECT_TRUE(store->Get().isComposed());
    EXPECT_TRUE(store->Get().is(u'b'));
    EXPECT_TRUE(store->Get().invalid());

    std::unique_ptr<ParserStore> skipping = ParserStore::Create("  \n x");
    skipping->SkipWhitespace();
    // Skipping stops by peeking at x. As x is the last character, eof is already true although x
    // has not been taken, so eof alone does not mean that nothing is left.
    EXPECT_TRUE(skipping->eof());
    EXPECT_TRUE(skipping->Get().is(u'x'));
    skipping->SkipWhitespace(); // at the end: no loop, nothing taken
    EXPECT_TRUE(skipping->good());
}

} // namespace
