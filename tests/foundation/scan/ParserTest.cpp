/*
 * Checks the scanner's handling of backslashes, its search for a character, the remaining text it
 * returns and the error it keeps. Get folds a doubled backslash into one, while GetRaw and Rest
 * leave the text as written. A reader made over a scanner moves the same stream but holds its own
 * error, so after using one, the scanner's position has changed and its OK has not. The end of the
 * text is delivered once as a marker, and reads after that give no character.
 */
#include "foundation/scan/Parser.h"
#include "foundation/scan/ParenParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The code units a scanner delivers until it is no longer good, "$" for the end marker.
std::u16string Drain(Parser& parser, bool raw)
{
    std::u16string out;
    // good stays true at the last character, so the loop runs once more and takes the end marker.
    // This is why the expected texts end in $.
    while (parser.good()) {
        const VylCharacter c = raw ? parser.GetRaw() : parser.Get();
        out.push_back(c.invalid() ? u'$' : c.character());
    }
    return out;
}

TEST(Parser, BackslashPairs)
{
    struct Case {
        const char* text;
        std::u16string get;
        std::u16string getRaw;
    };
    // Get folds backslashes two at a time from the left. With three and an n, the first two become
    // one, and the third stays together with the n because no backslash follows it.
    const Case cases[] = {
        {"\\\\n", u"\\n$", u"\\\\n$"},
        {"\\n", u"\\n$", u"\\n$"},
        {"\\\\\\\\", u"\\\\$", u"\\\\\\\\$"},
        {"\\\\\\n", u"\\\\n$", u"\\\\\\n$"},
        {"a\\", u"a\\$", u"a\\$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Parser cooked(c.text);
        EXPECT_EQ(Drain(cooked, false), c.get);
        Parser raw(c.text);
        EXPECT_EQ(Drain(raw, true), c.getRaw);
    }
}

TEST(Parser, LoneBackslashAtTheEndPutsTheEndMarkerBack)
{
    Parser parser("\\");
    EXPECT_TRUE(parser.Get().is(u'\\'));
    // Get had to look past the backslash for a second one and met the end. Putting the end marker
    // back makes the scanner good again, so the marker is still delivered.
    EXPECT_TRUE(parser.good());
    EXPECT_TRUE(parser.Get().invalid());
    EXPECT_FALSE(parser.good());
    EXPECT_TRUE(parser.GetRaw().isNone());
}

TEST(Parser, BackslashPutBackAfterTheSourceFailed)
{
    Parser parser("");
    // Takes the end marker, so the source has already failed when the backslash is put back.
    parser.Get();
    parser.PutBack(u'\\');
    EXPECT_TRUE(parser.Get().is(u'\\'));
    EXPECT_FALSE(parser.good()); // nothing left pending
}

TEST(Parser, Munch)
{
    struct Case {
        const char* text;
        char16_t target;
        bool found;
        std::string rest;
        std::string error;
    };
    // Munch takes everything up to and including the target, so a)b leaves b. Without a target it
    // takes the whole text and sets an error that names the character it wanted.
    const Case cases[] = {
        {"a)b", u')', true, "b", ""},
        {"ab", u')', false, "", "unterminated expression: expected )"},
        {"x\\)y)z", u')', true, "y)z", ""}, // a backslash pair does not hide the target
        {"\xE2\x82\xAC;", u';', true, "", ""},
        {"", u'"', false, "", "unterminated expression: expected \""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Parser parser(c.text);
        EXPECT_EQ(parser.Munch(c.target), c.found);
        EXPECT_EQ(parser.OK(), c.found);
        EXPECT_EQ(parser.GetError(), c.error);
        if (!c.found) {
            EXPECT_FALSE(parser.good());
        }
        // Rest takes all that is left and would change good, so it is asked last.
        EXPECT_EQ(parser.Rest(), c.rest);
    }
}

TEST(Parser, Rest)
{
    Parser whole("a\\\\b \xE2\x82\xAC\xF0\x9F\x98\x80");
    // The doubled backslash comes back doubled, unlike through Get. The call uses up the text, so
    // a second one gives nothing.
    EXPECT_EQ(whole.Rest(), "a\\\\b \xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_FALSE(whole.good());
    EXPECT_EQ(whole.Rest(), "");

    Parser afterPeek("xyz");
    // x is taken but y is only peeked, so y still belongs to the rest.
    afterPeek.Get();
    afterPeek.Peek();
    EXPECT_EQ(afterPeek.Rest(), "yz");

    Parser platform(std::u16string_view(u"\u00E9t\u00E9"));
    EXPECT_EQ(platform.Rest(), "\xC3\xA9t\xC3\xA9");
}

TEST(Parser, NextCharTests)
{
    struct Case {
        const char* text;
        bool numeric;
        bool space;
    };
    // Numeric means 0 to 9 or a point, since a number may begin with one, as in .5. Digits of
    // other scripts do not count, whether they arrive plain or composed.
    const Case cases[] = {
        {".5", true, false},
        {"0", true, false},
        {"9", true, false},
        {"a", false, false},
        {"\xD9\xA3", false, false}, // Arabic-Indic digit three
        {"\xEF\xBC\x91", false, false}, // fullwidth digit one
        {" ", false, true},
        {"\xC2\xA0", false, true}, // no-break space, a plain character
        {"\xE3\x80\x80", false, false}, // ideographic space arrives composed
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Parser parser(c.text);
        // Both tests only look at the next character, so the second one sees the same character as
        // the first.
        EXPECT_EQ(parser.NextCharIsNumeric(), c.numeric);
        EXPECT_EQ(parser.NextCharIsSpace(), c.space);
    }
    Parser done("");
    done.Get();
    // An end marker has code unit 0, so 0 could match it. Once the scanner is no longer good the
    // answer is false even for 0.
    EXPECT_FALSE(done.NextCharIs(0)); // no longer good
}

TEST(Parser, NewScannerOverEmptyText)
{
    Parser parser("");
    EXPECT_TRUE(parser.good());
    EXPECT_FALSE(parser.eof());
    EXPECT_TRUE(parser.OK());
    parser.Get();
    EXPECT_FALSE(parser.good());
    EXPECT_TRUE(parser.eof());
}

TEST(Parser, ReaderOverScannerSharesItsStreamButNotItsError)
{
    Parser parser("(a)b(c");
    {
        ParenParser reader(parser);
        // Reading the token takes (a) from the shared stream, so the scanner goes on at b.
        EXPECT_EQ(reader.Token(), "a");
    }
    EXPECT_TRUE(parser.Get().is(u'b'));
    {
        ParenParser reader(parser);
        EXPECT_EQ(reader.Token(), "");
        EXPECT_EQ(reader.GetError(), "unclosed parenthesis");
    }
    // The second reader ran to the end looking for its closing parenthesis. That leaves the
    // scanner's stream used up, but the error stayed with the reader.
    EXPECT_TRUE(parser.OK());
    EXPECT_FALSE(parser.good());
}

TEST(Parser, ErrorIsReplacedByTheNextOne)
{
    Parser parser("x");
    parser.Error("first");
    // One error is kept at a time, so a caller that needs the first must read it before going on.
    parser.Error("second");
    EXPECT_FALSE(parser.OK());
    EXPECT_EQ(parser.GetError(), "second");
}

TEST(Parser, GetQuoteLeavesTheScannersErrorAlone)
{
    Parser parser("abc");
    // The text has no closing quote, so all of it is returned. OK stays true, which means it does
    // not tell whether the quote was closed.
    EXPECT_EQ(parser.GetQuote('"'), "abc");
    EXPECT_TRUE(parser.OK());
}

} // namespace
