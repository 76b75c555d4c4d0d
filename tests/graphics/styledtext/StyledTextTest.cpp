/*
 * Checks the rules by which styled text keeps its character runs, paragraphs, stored bytes and
 * attachments. Runs are counted in UTF-16 units and equal neighbours are joined, whether they meet
 * through appending or become equal through restyling. Stored bytes belong to the unedited text: a
 * copy carries them along, and an edit drops them from the edited object alone.
 */
#include "graphics/styledtext/StyledText.h"

#include <gtest/gtest.h>

namespace {

CharacterStyle Face(const char* face, float size = 12)
{
    CharacterStyle style;
    style.face = face;
    style.size = size;
    return style;
}

// Positions count UTF-16 units, so a character outside the basic plane takes two.
TEST(StyledTextTest, RunsCountUtf16UnitsAndJoinEqualNeighbours)
{
    StyledText text;
    text.Append("a\xF0\x9F\x98\x80", Face("Helvetica"));
    text.Append("\xC3\xA9t\xC3\xA9", Face("Helvetica"));
    text.Append("b", Face("Helvetica", 14));
    // The first piece has 1 + 2 units and the second 3, which join into a run of 6; the b in
    // another size starts a second run and brings the total to 7.
    EXPECT_EQ(text.Length(), 7u);
    ASSERT_EQ(text.Runs().size(), 2u);
    EXPECT_EQ(text.Runs()[0].length, 6u);
    EXPECT_EQ(text.Runs()[1].start, 6u);
    ASSERT_EQ(text.Paragraphs().size(), 1u);
    EXPECT_EQ(text.Paragraphs()[0].length, 7u);
    ASSERT_NE(text.StyleAt(6), nullptr);
    EXPECT_EQ(text.StyleAt(6)->size, 14);
    // Position 7 equals the length, so it is already past the last character and has no style.
    EXPECT_EQ(text.StyleAt(7), nullptr);
}

TEST(StyledTextTest, AppendingTextShiftsItsRunsAndJoinsAtTheSeam)
{
    StyledText first("one ", Face("A"));
    StyledText second("two", Face("A"));
    second.Append("!", Face("B"));
    first.Append(second);
    EXPECT_EQ(first.Text(), "one two!");
    ASSERT_EQ(first.Runs().size(), 2u);
    EXPECT_EQ(first.Runs()[0].length, 7u);
    // The exclamation mark starts at 3 in its own text and moves by the 4 units of the first, to
    // 7.
    EXPECT_EQ(first.Runs()[1].start, 7u);
}

// A restyling that makes neighbours equal leaves one run, as the invariant demands.
TEST(StyledTextTest, UpdatingRunsJoinsRunsThatBecameEqual)
{
    StyledText text("big", Face("A", 18));
    text.Append("small", Face("A", 12));
    text.UpdateRuns([](CharacterStyle& style, size_t, size_t) { style.size = 14; });
    ASSERT_EQ(text.Runs().size(), 1u);
    EXPECT_EQ(text.Runs()[0].length, 8u);
}

TEST(StyledTextTest, EditingDropsTheKeptStoredBytes)
{
    StyledText text("x");
    text.KeepStoredBytes(StyledText::StoredFormat::kRTFD, "stored");
    ASSERT_NE(text.StoredBytes(StyledText::StoredFormat::kRTFD), nullptr);
    // Bytes are kept for one format, and asking for another gives null rather than the wrong
    // bytes.
    EXPECT_EQ(text.StoredBytes(StyledText::StoredFormat::kRTF), nullptr);
    StyledText copy = text;
    EXPECT_EQ(*copy.StoredBytes(StyledText::StoredFormat::kRTFD), "stored");
    text.Append("y", {});
    EXPECT_EQ(text.StoredBytes(StyledText::StoredFormat::kRTFD), nullptr);
    // Changing paragraph styles counts as an edit too. It is tried on the copy because the
    // original has already lost its bytes.
    copy.UpdateParagraphs([](ParagraphStyle& style, size_t, size_t) { style.tailIndent = 0; });
    EXPECT_EQ(copy.StoredBytes(StyledText::StoredFormat::kRTFD), nullptr);
}

TEST(StyledTextTest, AttachmentsCompareByValue)
{
    CharacterStyle first;
    // Two separate Make calls give two objects, so equality has to come from name, contents and
    // type.
    first.attachment = Attachment::Make("a.png", "bytes", "public.png");
    CharacterStyle second;
    second.attachment = Attachment::Make("a.png", "bytes", "public.png");
    EXPECT_EQ(first, second);
    second.attachment = Attachment::Make("a.png", "other", "public.png");
    EXPECT_NE(first, second);
    // The extension is matched without regard to case, and a name without one gets the general
    // type.
    EXPECT_EQ(Attachment::FileTypeForName("Photo.JPG"), "public.jpeg");
    EXPECT_EQ(Attachment::FileTypeForName("checkmark"), "public.data");
}

} // namespace
