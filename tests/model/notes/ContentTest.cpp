/*
 * Stores plain text, RTF and RTFD in a Content and checks what its readers then answer. SetText
 * drops both rich forms, SetRTF drops a stored RTFD, and SetRTFD leaves a stored RTF underneath
 * it. Readers take the richest form that can be parsed and fall back to the next, while WordCount
 * looks at the plain text alone. A store raises the revision, and the parsed StyledText is shared
 * until the next store. Most tests are tables of cases that start from a fresh Content, so no case
 * depends on the one before.
 */
#include "model/notes/Content.h"

#include "graphics/styledtext/RTFDReader.h"
#include "graphics/styledtext/RTFReader.h"
#include "graphics/styledtext/RTFWriter.h"
#include "tests/model/notes/ContentSamples.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace ContentSamples;

TEST(ContentTest, ANewStoreIsEmpty)
{
    Content content;
    EXPECT_FALSE(content.HasText());
    EXPECT_EQ(content.GetText(), "");
    EXPECT_EQ(content.GetRTF(), "");
    EXPECT_EQ(content.GetRTFD(), "");
    EXPECT_EQ(content.Justification(), Content::kNeverJustified);
    EXPECT_EQ(content.WordCount(), 0);
    EXPECT_EQ(content.CountPictures(), 0);
}

// What a store answers after a sequence of writes, RTFD winning over RTF over plain text.
TEST(ContentTest, TheFlagsFollowTheOrderOfStores)
{
    const std::string rtf = RTF("from rtf");
    const std::string rtfd = RTFD("from rtfd");
    // The expected RTF is made by reading the RTFD and writing it back as RTF, so the test ties
    // GetRTF to that conversion without fixing the exact bytes the writer puts out.
    const std::string rtfdAsRTF = RTFWriter::Write(*RTFDReader::Read(rtfd));
    struct Case {
        const char* what;
        std::function<void(Content&)> store;
        bool hasRTF;
        bool hasRTFD;
        std::string getRTF;
        std::string getRTFD;
        std::string text;
    };
    // HasRTF and GetRTF answer different questions. After RTF then RTFD, HasRTF is still true
    // because the first store is kept, yet GetRTF returns the converted RTFD. Clearing the RTFD
    // with an empty string brings the kept RTF back. An empty RTF also drops the RTFD, so that
    // case ends at the plain text.
    const Case cases[] = {
        {"plain", [](Content& c) { c.SetText("plain"); }, false, false, "", "", "plain"},
        {"RTF", [&](Content& c) { c.SetRTF(rtf); }, true, false, rtf, "", "from rtf"},
        {"RTFD", [&](Content& c) { c.SetRTFD(rtfd); }, false, true, rtfdAsRTF, rtfd, "from rtfd"},
        {"RTF then RTFD", [&](Content& c) { c.SetRTF(rtf); c.SetRTFD(rtfd); }, true, true, rtfdAsRTF, rtfd,
            "from rtfd"},
        {"RTFD then RTF", [&](Content& c) { c.SetRTFD(rtfd); c.SetRTF(rtf); }, true, false, rtf, "", "from rtf"},
        {"empty RTF", [&](Content& c) { c.SetRTFD(rtfd); c.SetRTF(""); }, false, false, "", "", "plain"},
        {"empty RTFD keeps RTF", [&](Content& c) { c.SetRTF(rtf); c.SetRTFD(rtfd); c.SetRTFD(""); }, true, false,
            rtf, "", "from rtf"},
        {"text drops rich text", [&](Content& c) { c.SetRTF(rtf); c.SetRTFD(rtfd); c.SetText("again"); }, false,
            false, "", "", "again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Content content;
        // Plain text goes in first so that a case which loses its rich forms has something to fall
        // back to: the empty RTF case must end with "plain", not with nothing.
        content.SetText("plain");
        c.store(content);
        EXPECT_EQ(content.HasRTF(), c.hasRTF);
        EXPECT_EQ(content.HasRTFD(), c.hasRTFD);
        EXPECT_EQ(content.GetRTF(), c.getRTF);
        EXPECT_EQ(content.GetRTFD(), c.getRTFD);
        EXPECT_EQ(content.GetText(), c.text);
        EXPECT_EQ(content.GetAttributedString(nullptr)->Text(), c.text);
    }
}

TEST(ContentTest, RichTextThatCannotBeReadFallsThrough)
{
    const std::string broken = "{\\rtf1 never closed";
    struct Case {
        const char* what;
        std::function<void(Content&)> store;
        std::string text;
        std::string rtf;
    };
    // GetRTF and GetText part ways on bad input. Broken RTF is handed back byte for byte although
    // the text falls back to "plain", whereas unreadable RTFD cannot be converted, so GetRTF gives
    // the RTF stored beneath it, or an empty string if there is none.
    const Case cases[] = {
        {"bad RTFD, good RTF", [&](Content& c) { c.SetRTF(RTF("kept rtf")); c.SetRTFD("junk"); }, "kept rtf",
            RTF("kept rtf")},
        {"bad RTFD alone", [&](Content& c) { c.SetRTFD("junk"); }, "plain", ""},
        {"bad RTF", [&](Content& c) { c.SetRTF(broken); }, "plain", broken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Content content;
        content.SetText("plain");
        c.store(content);
        EXPECT_EQ(content.GetText(), c.text);
        EXPECT_EQ(content.GetAttributedString(nullptr)->Text(), c.text);
        EXPECT_EQ(content.GetRTF(), c.rtf);
    }
}

TEST(ContentTest, LongRichBytesCountAsText)
{
    // The opening is 7 bytes long, so the whole is kLongRichText + 7 bytes: over the limit by its
    // size alone, with a group that is never closed.
    const std::string longBroken = "{\\rtf1 " + std::string(Content::kLongRichText, 'x');
    struct Case {
        const char* what;
        std::function<void(Content&)> store;
        bool hasText;
    };
    // Nothing here has plain text except the last case, so the answer comes from the rich bytes.
    // Past the length limit HasText is true even when they cannot be read; below it the parsed
    // characters decide, which is why RTF holding "a" counts and RTF holding nothing does not. A
    // single space of plain text is enough.
    const Case cases[] = {
        {"long unreadable RTF", [&](Content& c) { c.SetRTF(longBroken); }, true},
        {"short unreadable RTF", [&](Content& c) { c.SetRTF("{\\rtf1 x"); }, false},
        {"long unreadable RTFD", [&](Content& c) { c.SetRTFD(std::string(Content::kLongRichText + 1, 'x')); }, true},
        {"short empty RTF", [&](Content& c) { c.SetRTF(RTF("")); }, false},
        {"short RTF with characters", [&](Content& c) { c.SetRTF(RTF("a")); }, true},
        {"plain text", [&](Content& c) { c.SetText(" "); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Content content;
        c.store(content);
        EXPECT_EQ(content.HasText(), c.hasText);
    }
}

TEST(ContentTest, EveryStoreShowsAFreshParse)
{
    Content content;
    uint64_t revision = content.Revision();
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        content.SetRTF(RTF("rtf " + n));
        EXPECT_EQ(content.GetText(), "rtf " + n);
        // Holding the pointer across the next store checks that SetRTFD makes a new parse and does
        // not alter the one already handed out.
        std::shared_ptr<const StyledText> held = content.GetAttributedString(nullptr);
        content.SetRTFD(RTFD("rtfd " + n));
        EXPECT_EQ(content.GetAttributedString(nullptr)->Text(), "rtfd " + n);
        EXPECT_EQ(content.GetText(), "rtfd " + n);
        // A snapshot handed out earlier stays as it was.
        EXPECT_EQ(held->Text(), "rtf " + n);
        content.SetText("plain " + n);
        EXPECT_EQ(content.GetText(), "plain " + n);
        // Three stores happen in a round but the revision is compared once, so the test asks that
        // it grows, not by how much.
        EXPECT_GT(content.Revision(), revision);
        revision = content.Revision();
    }
}

TEST(ContentTest, RichTextIsParsedOncePerRevision)
{
    Content content;
    content.SetRTF(RTF("once"));
    // Keeping this pointer alive matters for the last check: a freed parse could have its address
    // used again, and the comparison would then prove nothing.
    std::shared_ptr<const StyledText> first = content.GetAttributedString(nullptr);
    EXPECT_EQ(content.GetAttributedString(nullptr), first);
    // The same bytes are stored again on purpose. A store counts as a new revision even when the
    // content is equal, so the old parse is not reused.
    content.SetRTF(RTF("once"));
    EXPECT_NE(content.GetAttributedString(nullptr), first);
}

TEST(ContentTest, CopiesTakeTheStoredForms)
{
    Content source;
    source.SetText("plain");
    source.SetRTF(RTF("rich"));
    source.SetJustification(1);
    const Content copy(source);
    Content assigned;
    assigned.SetText("other");
    assigned = source;
    // Text gives the stored plain form and GetText the text after the rich forms are considered,
    // so the two together show that both forms were copied.
    for (const Content* content : {&copy, static_cast<const Content*>(&assigned)}) {
        EXPECT_EQ(content->Text(), "plain");
        EXPECT_EQ(content->GetText(), "rich");
        EXPECT_EQ(content->Justification(), 1);
    }
    // Self-assignment must leave the stored forms alone; an assignment that cleared its target
    // before copying would lose them here.
    assigned = assigned;
    EXPECT_EQ(assigned.GetText(), "rich");
}

TEST(ContentTest, WordsAreCountedInThePlainTextOnly)
{
    struct Case {
        const char* text;
        int32_t words;
    };
    // In the English line "fox's" and "42" are one word each, giving 7. In the German line "3,5"
    // is one word and the dash and exclamation mark are none, giving 7 as well. Punctuation alone
    // gives 0.
    const Case cases[] = {
        {"", 0},
        {"The quick brown fox's tail, 42 times.", 7},
        {"Die Straße ist 3,5 km lang – übermorgen!", 7},
        // Segmented by dictionary into eight words.
        {"私は東京に住んでいます。", 8},
        {"  ... !!! ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Content content;
        content.SetText(c.text);
        // This rich text has six words, a count that no case expects, so counting the wrong form
        // would show up in each of them.
        content.SetRTF(RTF("rich text has other words entirely"));
        EXPECT_EQ(content.WordCount(), c.words);
    }
}

TEST(ContentTest, WordBreaksAreWhiteSpaceAndPunctuationButNotApostrophes)
{
    struct Case {
        char c;
        bool breaks;
    };
    // The bytes C3 and BC together are the UTF-8 form of "ü". Bytes outside ASCII must not break a
    // word, or a letter made of several bytes would be cut in half.
    const Case cases[] = {
        {' ', true}, {'\t', true}, {'\n', true}, {'.', true}, {',', true}, {'-', true},
        {'\'', false}, {'a', false}, {'7', false}, {'\xC3', false}, {'\xBC', false}, {'\xFF', false},
    };
    for (const Case& c : cases) {
        // Going through unsigned char prints C3 as 195 and not as a negative number where char is
        // signed.
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.c)));
        EXPECT_EQ(Content::IsWordBreak(c.c), c.breaks);
    }
}

TEST(ContentTest, CheckboxesAndExpressionsAreNoPictures)
{
    Content content;
    // The pictures are the fourth and fifth attachments. They are asked for by a picture index
    // from 0, and their positions come back as 4 and 5. An index past the last picture gives null
    // and position 0.
    content.SetRTFD(RTFD(WithAttachments({Checkbox(), Checkbox(), Expression(), Picture(), Picture()})));
    EXPECT_EQ(content.CountPictures(), 2);
    ASSERT_NE(content.GetPicture(0), nullptr);
    EXPECT_EQ(content.GetPicture(0)->Contents(), Picture()->Contents());
    EXPECT_EQ(content.GetPicturePosition(0), 4);
    EXPECT_EQ(content.GetPicturePosition(1), 5);
    EXPECT_EQ(content.GetPicture(2), nullptr);
    EXPECT_EQ(content.GetPicturePosition(2), 0);
}

TEST(ContentTest, PlainTextThatIsNotUtf8RendersEmpty)
{
    Content content;
    // The byte FF cannot occur in UTF-8, so the whole text renders as empty, not just the bad
    // byte.
    content.SetText("bad \xFF byte");
    EXPECT_EQ(content.GetAttributedString(nullptr)->Text(), "");
    EXPECT_EQ(content.TextSize(), 0);
    // The four bytes after "a" are one character beyond the 16-bit range, which takes two UTF-16
    // units. TextSize counts such units: 1 + 2 = 3, not 2 characters or 5 bytes.
    content.SetText("a\xF0\x9F\x98\x80");
    EXPECT_EQ(content.TextSize(), 3);
}

} // namespace
