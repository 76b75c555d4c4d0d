/*
 * Checks that styled text survives being written as RTF and read back. A table of sample texts
 * goes through RTFWriter::Write and then RTFReader::Read, the result is compared by text, runs and
 * paragraphs, and writing it again must give the same bytes. Further tests feed the reader
 * hand-written RTF: the platform's dialect, single control words, malformed input and cut-off
 * output of the writer. The small builders at the top make the styles from which both samples and
 * expected texts are composed. Some tests pick samples by their position in the table, so its
 * order matters.
 */
#include "graphics/SFont.h"
#include "graphics/styledtext/RTFReader.h"
#include "graphics/styledtext/RTFWriter.h"
#include "tests/support/GermanLocale.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The traits are stored as given, not derived from the face name, so a caller naming
// Helvetica-Bold must also pass SFont::kBoldStyle.
CharacterStyle Font(const char* face, float size = 12, int32_t traits = 0)
{
    CharacterStyle style;
    style.face = face;
    style.size = size;
    style.traits = traits;
    return style;
}

// Takes the style by value, so the change lands on a copy and a shared base style can be varied
// several times without being altered.
CharacterStyle With(CharacterStyle style, const std::function<void(CharacterStyle&)>& change)
{
    change(style);
    return style;
}

// Starts from a default paragraph style, so an expected value spells out just the fields that
// differ from the defaults.
ParagraphStyle Paragraph(const std::function<void(ParagraphStyle&)>& change)
{
    ParagraphStyle style;
    change(style);
    return style;
}

// Names every difference, so a failing case shows what was lost.
void ExpectSameText(const StyledText& actual, const StyledText& expected)
{
    EXPECT_EQ(actual.Text(), expected.Text());
    // Must come before the loop, which indexes both run lists by the expected count. A failure
    // returns from this helper only: the paragraphs are then not compared, and the calling test
    // carries on.
    ASSERT_EQ(actual.Runs().size(), expected.Runs().size());
    for (size_t i = 0; i < expected.Runs().size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        const auto& a = actual.Runs()[i];
        const auto& e = expected.Runs()[i];
        EXPECT_EQ(a.start, e.start);
        EXPECT_EQ(a.length, e.length);
        EXPECT_EQ(a.style.face, e.style.face);
        EXPECT_EQ(a.style.size, e.style.size);
        EXPECT_EQ(a.style.traits, e.style.traits);
        EXPECT_EQ(a.style.foreground, e.style.foreground);
        EXPECT_EQ(a.style.background, e.style.background);
        EXPECT_EQ(a.style.underline, e.style.underline);
        EXPECT_EQ(a.style.strike, e.style.strike);
        EXPECT_EQ(a.style.script, e.style.script);
        EXPECT_EQ(a.style.link, e.style.link);
        // Attachments have no line of their own above, so comparing the whole styles is what
        // catches a difference in them.
        EXPECT_EQ(a.style == e.style, true) << "attachments differ";
    }
    EXPECT_EQ(actual.Paragraphs(), expected.Paragraphs());
}

// The text is built anew by each call of make, so tests that use the same entry do not share an
// object that one of them could edit.
struct RoundTripCase {
    const char* name;
    std::function<StyledText()> make;
};

// Add new cases at the end: other tests take entries 6, 7 and 8, counted from 0, as their links,
// paragraph styles and attachments.
const RoundTripCase roundTripCases[] = {
    {"plain text with characters RTF escapes", [] { return StyledText("a {b} c\\d; e", Font("Helvetica")); }},
    {"accents, dashes, CJK and a character outside the basic plane",
        [] {
            // The emoji takes two UTF-16 units, so as RTF Unicode escapes, which hold 16 bits
            // each, it needs a surrogate pair.
            return StyledText("caf\xC3\xA9 \xE2\x80\x94 \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x98\x80 \xC2\xA0|\xC2\x85",
                Font("Helvetica"));
        }},
    {"tabs, line breaks, line separators and control characters",
        [] { return StyledText("a\tb\nc\xE2\x80\xA8" "d\re\x01" "f\n\n", Font("Helvetica")); }},
    {"faces, sizes and traits",
        [] {
            // RTF counts font sizes in half points, so 18.5 is the whole number 37 and comes back
            // exactly. The run without a font stands between two styled ones to show that it does
            // not take over the face or size before it.
            StyledText text("plain ", Font("Helvetica"));
            text.Append("bold ", Font("Helvetica-Bold", 12, SFont::kBoldStyle));
            text.Append("both ", Font("Helvetica-BoldOblique", 18.5f, SFont::kBoldStyle | SFont::kItalicStyle));
            text.Append("no font ", CharacterStyle());
            text.Append("italic", Font("Georgia-Italic", 9, SFont::kItalicStyle));
            return text;
        }},
    {"colours with 16-bit channels and opacity",
        [] {
            // Channels such as 32769 are no multiples of 257, so an 8-bit colour table alone would
            // lose them: the nearest 8-bit value, 128, gives 32896. The last run has no colour and
            // must not inherit the one before.
            StyledText text("red ", With(Font("Helvetica"), [](auto& s) { s.foreground = PColor(65535, 0, 0); }));
            text.Append("fine ", With(Font("Helvetica"), [](auto& s) {
                s.foreground = PColor(1, 32769, 65534);
                s.background = PColor(4660, 22136, 39612, 0.5);
            }));
            text.Append("default", Font("Helvetica"));
            return text;
        }},
    {"decorations and scripts",
        [] {
            // Each run sets one attribute that the next lacks, so an attribute that is not
            // switched off again shows up in its neighbour. The plain x at the end does this for
            // the subscript.
            StyledText text("u", With(Font("Helvetica"), [](auto& s) { s.underline = true; }));
            text.Append("s", With(Font("Helvetica"), [](auto& s) { s.strike = true; }));
            text.Append("2", With(Font("Helvetica"), [](auto& s) { s.script = CharacterStyle::Script::kSuperscript; }));
            text.Append("i", With(Font("Helvetica"), [](auto& s) { s.script = CharacterStyle::Script::kSubscript; }));
            text.Append("x", Font("Helvetica"));
            return text;
        }},
    {"links next to each other, styled inside, with quotes in the URL",
        [] {
            // The first two linked runs share a URL but differ in weight, and the third follows at
            // once with another URL, so the boundary between the links must be kept. The URL's
            // quotes matter because a HYPERLINK instruction itself puts the address in quotes.
            const auto link = [](const char* url, bool bold) {
                return With(Font(bold ? "Helvetica-Bold" : "Helvetica", 12, bold ? SFont::kBoldStyle : 0),
                    [url](auto& s) { s.link = url; s.underline = true; });
            };
            StyledText text("see ", Font("Helvetica"));
            text.Append("one", link("https://example.com/a?q=\"x\"", false));
            text.Append(" bold", link("https://example.com/a?q=\"x\"", true));
            text.Append("two", link("vylanthor://note/caf\xC3\xA9", false));
            text.Append(" after", Font("Helvetica"));
            return text;
        }},
    {"paragraph styles",
        [] {
            // A first line at 18 with the other lines at 36 is a hanging indent, which RTF stores
            // as a negative offset from the left indent: 18 - 36 = -18 points, or -360 twips. The
            // tail indent of 12.5 points is 250 twips, so no fraction is lost.
            StyledText text("first\n", Font("Helvetica"), Paragraph([](auto& p) {
                p.alignment = ParagraphStyle::Alignment::kCenter;
                p.headIndent = 36;
                p.firstLineHeadIndent = 18;
                p.tailIndent = 12.5;
            }));
            text.Append("second\n", Font("Helvetica"), Paragraph([](auto& p) {
                p.alignment = ParagraphStyle::Alignment::kJustified;
                p.lineSpacing = 4;
                p.lineHeightMultiple = 1.5;
                p.paragraphSpacing = 6;
                p.paragraphSpacingBefore = 3;
            }));
            text.Append("third", Font("Helvetica"), Paragraph([](auto& p) {
                p.alignment = ParagraphStyle::Alignment::kRight;
                // One stop of each alignment. RTF puts the alignment in a control word before the
                // position, so it must apply to that stop alone. At 20 twips to the point, 150.5
                // becomes 3010.
                p.tabs = {{28, ParagraphStyle::TabAlignment::kLeft}, {100, ParagraphStyle::TabAlignment::kRight},
                    {150.5, ParagraphStyle::TabAlignment::kCenter}, {200, ParagraphStyle::TabAlignment::kDecimal}};
            }));
            return text;
        }},
    {"attachment references keep their places and names",
        [] {
            // The contents are empty because the round trip reads without a lookup, so just the
            // name can come back. The type is derived from the name here, since the attachment the
            // reader makes must compare equal to this one.
            const auto attached = [](const char* name) {
                return With(Font("Helvetica"), [name](auto& s) {
                    s.attachment = Attachment::Make(name, "", Attachment::FileTypeForName(name));
                });
            };
            StyledText text("a", Font("Helvetica"));
            text.Append("\xEF\xBF\xBC", attached("Pasted Graphic.png"));
            text.Append("\xEF\xBF\xBC", attached("checkmark"));
            // An object replacement character can also be ordinary text; without an attachment in
            // its style it must come back as a plain character.
            text.Append("b \xEF\xBF\xBC without attachment", Font("Helvetica"));
            return text;
        }},
    {"links and attachments right after characters written as control words",
        [] {
            // RTF swallows one space after a control word as its delimiter. Here a tab or dash is
            // followed directly by a link or a picture, so a delimiter put in the wrong place
            // would appear as an extra space in the text.
            StyledText text("tab\t", Font("Helvetica"));
            text.Append("link", With(Font("Helvetica"), [](auto& s) { s.link = "https://example.com"; }));
            text.Append("\xE2\x80\x94", Font("Helvetica"));
            text.Append("\xEF\xBF\xBC", With(Font("Helvetica"), [](auto& s) {
                // The dash puts a character beyond ASCII into the attachment's name as well. The
                // name has no extension, hence the general type public.data.
                s.attachment = Attachment::Make("dash\xE2\x80\x94", "", "public.data");
            }));
            text.Append("after", Font("Helvetica"));
            return text;
        }},
};

TEST(RTFTest, OurRTFReadsBackToTheSameText)
{
    for (const RoundTripCase& c : roundTripCases) {
        SCOPED_TRACE(c.name);
        const StyledText original = c.make();
        const std::string rtf = RTFWriter::Write(original);
        const std::optional<StyledText> read = RTFReader::Read(rtf);
        // Stops the whole test at the first unreadable case, because the lines below dereference
        // the result; the RTF is printed to show what could not be read.
        ASSERT_TRUE(read.has_value()) << rtf;
        ExpectSameText(*read, original);
        // The writer is deterministic, so unchanged text stores unchanged bytes.
        EXPECT_EQ(RTFWriter::Write(*read), rtf);
    }
}

// A German locale writes a decimal comma, which would damage numbers formatted or parsed through
// the C locale.
TEST(RTFTest, WritesNumbersTheSameUnderAGermanLocale)
{
    // Entry 7 holds the paragraph styles, chosen for their fractions: a tail indent of 12.5, a
    // line height multiple of 1.5 and a tab at 150.5.
    const StyledText text = roundTripCases[7].make();
    // Written before the locale changes, so it serves as the reference for the writing and reading
    // done after the change.
    const std::string expected = RTFWriter::Write(text);
    VYL_IN_GERMAN_LOCALE(german);
    EXPECT_EQ(RTFWriter::Write(text), expected);
    const std::optional<StyledText> read = RTFReader::Read(expected);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, text);
}

TEST(RTFTest, ATextKeepingItsStoredRTFWritesThoseBytesUntilEdited)
{
    // The reader skips the starred unknown group, so RTF generated from the text would lack it.
    // Getting the identical string back therefore proves that the kept bytes were returned.
    const std::string stored = "{\\rtf1\\ansi {\\*\\unknown x}\\f0 kept}";
    StyledText text = *RTFReader::Read(stored);
    text.KeepStoredBytes(StyledText::StoredFormat::kRTF, stored);
    EXPECT_EQ(RTFWriter::Write(text), stored);
    text.Append("!", {});
    EXPECT_NE(RTFWriter::Write(text), stored);
}

// What the platform's text system writes for a note: tables, a tab ruler, code-page
// and Unicode escapes (with and without fallback characters), two paragraphs.
TEST(RTFTest, ReadsThePlatformsDialect)
{
    const std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2639\n"
                            "\\cocoatextscaling0\\cocoaplatform0{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;"
                            "\\f1\\fswiss\\fcharset0 Helvetica-Bold;}\n"
                            "{\\colortbl;\\red255\\green255\\blue255;\\red251\\green2\\blue7;}\n"
                            "{\\*\\expandedcolortbl;;\\cssrgb\\c100000\\c14913\\c0;}\n"
                            "{\\info{\\author Someone}}{\\*\\generator Other 1.0;}\n"
                            "\\paperw11900\\paperh16840\\margl1440\\margr1440\\vieww11520\\viewh8400\\viewkind0\n"
                            "\\pard\\tx566\\tx1133\\tqr\\tx1700\\li720\\fi-360\\sa120\\pardirnatural\\partightenfactor0\n"
                            "\n"
                            "\\f0\\fs24 \\cf0 Caf\\'e9 \\uc0\\u8212  ok \\uc1\\u8220\\'93q\\u8221\\'94 \\uc0\\u-10179 \\u-8704 \\\n"
                            "\\pard\\qc\\partightenfactor0\n"
                            "\n"
                            "\\f1\\b \\cf2 \\expnd0\\expndtw0\\kerning0 Title\\tab end}";
    const std::optional<StyledText> read = RTFReader::Read(rtf);
    ASSERT_TRUE(read.has_value());

    // Positions are in twips, 20 to the point: 566 gives 28.3, 1133 gives 56.65 and 1700 gives 85.
    // The left indent of 720 is 36 points, and the first line's -360 counts from there: 36 - 18 =
    // 18.
    const ParagraphStyle ruler = Paragraph([](auto& p) {
        p.tabs = {{28.3, ParagraphStyle::TabAlignment::kLeft}, {56.65, ParagraphStyle::TabAlignment::kLeft},
            {85, ParagraphStyle::TabAlignment::kRight}};
        p.headIndent = 36;
        p.firstLineHeadIndent = 18;
        p.paragraphSpacing = 6;
    });
    // The second \pard resets the paragraph style, so none of the first paragraph's tabs, indents
    // or spacing may remain.
    const ParagraphStyle centred = Paragraph([](auto& p) { p.alignment = ParagraphStyle::Alignment::kCenter; });
    StyledText expected(
        "Caf\xC3\xA9 \xE2\x80\x94 ok \xE2\x80\x9Cq\xE2\x80\x9D \xF0\x9F\x98\x80\n", Font("Helvetica"), ruler);
    // The expanded colour table overrides the 8-bit one entry by entry. Entry 2 has a green of
    // 14913 out of 100000, which is 9773 of 65535, where the plain table has 2 of 255.
    expected.Append("Title\tend",
        With(Font("Helvetica-Bold", 12, SFont::kBoldStyle), [](auto& s) { s.foreground = PColor(65535, 9773, 0); }),
        centred);
    ExpectSameText(*read, expected);
}

// A link field and a pasted picture as the platform writes them: the picture's
// placeholder byte is a raw code-page byte, and the lookup supplies the file.
TEST(RTFTest, ReadsHyperlinkFieldsAndAttachmentReferences)
{
    // The expanded table gives the link colour its opacity too: 50000 of 100000 is 0.5, and a red
    // of 3922 becomes 2570. The font size of 28 half points is 14 points.
    const std::string rtf
        = "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2761\n"
          "\\cocoatextscaling0\\cocoaplatform0{\\fonttbl\\f0\\fnil\\fcharset0 IdealSansSSm-Book;}\n"
          "{\\colortbl;\\red255\\green255\\blue255;\\red10\\green96\\blue255;}\n"
          "{\\*\\expandedcolortbl;;\\csgenericrgb\\c3922\\c37647\\c100000\\c50000;}\n"
          "\\pard\\pardirnatural\\partightenfactor0\n\n"
          "\\f0\\fs28 \\cf0 See {\\field{\\*\\fldinst{HYPERLINK \"https://example.com/a?b=1\"}}{\\fldrslt \\cf2 \\ul "
          "\\ulc2 the site}} and \n"
          "{{\\NeXTGraphic Pasted Graphic.png \\width2560 \\height1920 \\appleattachmentpadding0 \\appleembedtype0 "
          "\\appleaqc\n}\xAC}{{\\NeXTGraphic missing.jpg \\width20 \\height20\n}\xAC}}";
    // The explicit length of 8 is needed because the data contains a NUL, at which a plain C
    // string would end.
    const AttachmentRef picture = Attachment::Make("Pasted Graphic.png", std::string("PNG\0data", 8), "public.png");
    // Records the names in the order they are looked up, which shows that each picture is asked
    // for once, by its full name including the space.
    std::string asked;
    const std::optional<StyledText> read = RTFReader::Read(rtf, [&](std::string_view name) {
        asked += std::string(name) + ";";
        return name == "Pasted Graphic.png" ? picture : AttachmentRef();
    });
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(asked, "Pasted Graphic.png;missing.jpg;");

    const CharacterStyle body = Font("IdealSansSSm-Book", 14);
    StyledText expected("See ", body);
    expected.Append("the site", With(body, [](auto& s) {
        s.link = "https://example.com/a?b=1";
        s.underline = true;
        s.foreground = PColor(2570, 24672, 65535, 0.5);
    }));
    expected.Append(" and ", body);
    expected.Append("\xEF\xBF\xBC", With(body, [&](auto& s) { s.attachment = picture; }));
    // When the lookup has no file, the reference is kept as an attachment with its name, no
    // contents and the type that belongs to its extension.
    expected.Append("\xEF\xBF\xBC", With(body, [](auto& s) {
        s.attachment = Attachment::Make("missing.jpg", "", "public.jpeg");
    }));
    ExpectSameText(*read, expected);
}

// Each input is a complete small document, so a failure points to one control word or rule.
TEST(RTFTest, ControlWordsReadAsTheirCharacters)
{
    struct Case {
        const char* rtf;
        const char* text;
    };
    // In the \bin3 case the three braces after the space are picture data; the fourth closes the
    // group, so the letter e is text again. In code page 932 the two bytes 82 and a0 together form
    // one character, so hex escapes cannot be decoded one by one.
    const Case cases[] = {
        {"{\\rtf1 a\\par b\\line c\\tab d}", "a\nb\xE2\x80\xA8" "c\td"},
        {"{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}",
            "\xE2\x80\x94\xE2\x80\x93\xE2\x80\xA2\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D"},
        {"{\\rtf1 a\\~b\\_c\\-d\\{\\}\\\\}", "a\xC2\xA0" "b\xE2\x80\x91" "cd{}\\"},
        // Fallbacks after \u are skipped by the \uc count of their group, a hex escape counting as one.
        {"{\\rtf1 \\uc2\\u233 xy!{\\uc1\\u233\\'e9!}\\u233 ab!}", "\xC3\xA9!\xC3\xA9!\xC3\xA9!"},
        // Another code page, decoded through ICU.
        {"{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}", "\xD0\x9F\xD1\x80\xD0\xB8"},
        {"{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0}", "\xE3\x81\x82"},
        // Unknown destinations, starred or listed, are skipped with all they hold.
        {"{\\rtf1 a{\\*\\foo b{c}\\par d}{\\stylesheet{\\s0 Normal;}}{\\pict\\bin3 }}}}e}", "ae"},
        {"{\\rtf1 {\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}}", "7"},
        {"{\\rtf1 }", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        const std::optional<StyledText> read = RTFReader::Read(c.rtf);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->Text(), c.text);
        // The PAGE field leaves its result as plain text: just a HYPERLINK instruction may set a
        // link.
        for (const auto& run : read->Runs())
            EXPECT_EQ(run.style.link, "");
    }
}

// Malformed input must give an empty optional, not the part of the text that could be read.
TEST(RTFTest, MalformedInputFailsCleanly)
{
    struct Case {
        const char* name;
        std::string rtf;
    };
    // Both nesting cases have balanced braces, so depth alone can make them fail. In the skipped
    // destination, the document, the destination and kMaxDepth inner groups make kMaxDepth + 2
    // open groups, which shows that skipped groups count too.
    const Case cases[] = {
        {"empty", ""},
        {"no RTF header", "hello {\\rtf1 x}"},
        {"group left open", "{\\rtf1 abc"},
        {"inner group left open", "{\\rtf1 {\\b abc}{"},
        {"ends in a backslash", "{\\rtf1 abc\\"},
        {"binary data past the end", "{\\rtf1 \\bin999 ab}"},
        {"negative binary length", "{\\rtf1 \\bin-5 ab}"},
        {"nesting past the limit", "{\\rtf1 " + std::string(100000, '{') + std::string(100001, '}')},
        {"nesting past the limit inside a skipped destination",
            "{\\rtf1 {\\*\\x " + std::string(RTFReader::kMaxDepth, '{') + std::string(RTFReader::kMaxDepth + 2, '}')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(RTFReader::Read(c.rtf).has_value());
    }
    // The document's own group counts as one level, so kMaxDepth - 1 more reach the limit exactly,
    // and kMaxDepth braces close them all.
    const std::string deepButAllowed
        = "{\\rtf1 " + std::string(RTFReader::kMaxDepth - 1, '{') + "x" + std::string(RTFReader::kMaxDepth, '}');
    ASSERT_TRUE(RTFReader::Read(deepButAllowed).has_value());
    EXPECT_EQ(RTFReader::Read(deepButAllowed)->Text(), "x");
}

// Every cut of a full text is incomplete: none may be taken for the text, and the
// sanitizers catch any read past the cut.
TEST(RTFTest, EveryTruncationFails)
{
    // Joins links, paragraph styles and attachments, so that the cuts fall inside fields, numbers,
    // escapes and picture groups.
    StyledText text = roundTripCases[6].make();
    text.Append(roundTripCases[7].make());
    text.Append(roundTripCases[8].make());
    const std::string rtf = RTFWriter::Write(text);
    // The longest cut lacks just the last byte. The writer must therefore end with the closing
    // brace: a newline after it would leave one cut that is still a complete document.
    for (size_t length = 0; length < rtf.size(); ++length) {
        const std::string cut = rtf.substr(0, length);
        ASSERT_FALSE(RTFReader::Read(cut).has_value()) << length;
    }
    // Shows that the cuts failed because they were cut, not because the whole text was unreadable.
    EXPECT_TRUE(RTFReader::Read(rtf).has_value());
}

} // namespace
