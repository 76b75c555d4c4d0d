/*
 * Checks how an attachment is laid over styled text and what a wrapper reports about its file. The
 * fixture builds a short text with known run and paragraph borders; its tests attach over a range
 * and compare the resulting runs with the expected ones. The remaining tests need no text and look
 * at a created attachment's data, name, type and decoded picture.
 */
#include "text/VylTextAttachment.h"

#include "graphics/imagecodec/ImageCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

CharacterStyle Face(const char* face)
{
    CharacterStyle style;
    style.face = face;
    return style;
}

ParagraphStyle Indented(double indent)
{
    ParagraphStyle paragraph;
    paragraph.headIndent = indent;
    return paragraph;
}

// "😀ab" in face A and "cdef" in face B: eight UTF-16 units, the emoji taking
// two, with a paragraph break in style after "😀a" that no character run has.
class SetAttachmentTest : public testing::Test {
protected:
    // A character run cut down to what the tests compare; start and length count UTF-16 units.
    struct Piece {
        size_t start;
        size_t length;
        std::string face;
        AttachmentRef attachment;
    };

    SetAttachmentTest()
    {
        // The literal is split because a hex escape takes in every hex digit after it, so the "a"
        // would be read as part of the last escape.
        text.Append("\xF0\x9F\x98\x80"
                    "a",
            Face("A"), Indented(0));
        // The face stays the same, so only the paragraph style changes at unit 3 (two units for
        // the emoji, one for "a"), while the character run goes on to unit 4.
        text.Append("b", Face("A"), Indented(10));
        text.Append("cdef", Face("B"), Indented(10));
    }

    static std::vector<Piece> Pieces(const StyledText& styled)
    {
        std::vector<Piece> pieces;
        for (const auto& run : styled.Runs())
            pieces.push_back({run.start, run.length, run.style.face, run.style.attachment});
        return pieces;
    }

    // The characters and paragraph styles must come through unchanged, whatever was attached. A
    // failed ASSERT leaves only this helper, and each one guards the indexing that follows it.
    void ExpectPieces(const std::vector<Piece>& expected) const
    {
        EXPECT_EQ(text.Text(),
            "\xF0\x9F\x98\x80"
            "abcdef");
        const auto paragraphs = text.Paragraphs();
        ASSERT_EQ(paragraphs.size(), 2u);
        EXPECT_EQ(paragraphs[1].start, 3u);
        EXPECT_EQ(paragraphs[1].style, Indented(10));
        const std::vector<Piece> actual = Pieces(text);
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(actual[i].start, expected[i].start);
            EXPECT_EQ(actual[i].length, expected[i].length);
            EXPECT_EQ(actual[i].face, expected[i].face);
            // Compares pointers: the run must share the very same attachment, not hold an equal
            // copy.
            EXPECT_EQ(actual[i].attachment.get(), expected[i].attachment.get());
        }
    }

    StyledText text;
    // Must stay declared before file, whose initialiser reads it.
    const VylTextAttachment wrapper
        = VylTextAttachment::CreateAttachmentWithDataOfType("\x89PNG", "public.png");
    const AttachmentRef file = wrapper.FileWrapper();
};

TEST_F(SetAttachmentTest, RunsSplitAtTheRangesEndsInUtf16Units)
{
    struct Case {
        const char* label;
        size_t location;
        size_t length;
        std::vector<Piece> expected;
    };
    // The emoji is units 0 and 1, "a" is 2, "b" is 3 and "cdef" is 4 to 7. Location 3 with length
    // 3 covers units 3 to 5: "b" from the first run, "c" and "d" from the second, which makes four
    // runs. Location 1 with length 2 ends at 3, and its start moves back to 0, so units 0 to 2 are
    // attached.
    const Case cases[] = {
        {"across a run's end", 3, 3,
            {{0, 3, "A", {}}, {3, 1, "A", file}, {4, 2, "B", file}, {6, 2, "B", {}}}},
        {"whole text", 0, 8, {{0, 4, "A", file}, {4, 4, "B", file}}},
        {"past the end is clipped", 6, 100, {{0, 4, "A", {}}, {4, 2, "B", {}}, {6, 2, "B", file}}},
        {"start between surrogate halves falls to the character's start", 1, 2,
            {{0, 3, "A", file}, {3, 1, "A", {}}, {4, 4, "B", {}}}},
        {"empty range", 2, 0, {{0, 4, "A", {}}, {4, 4, "B", {}}}},
        {"starting past the end", 20, 3, {{0, 4, "A", {}}, {4, 4, "B", {}}}},
    };
    const StyledText original = text;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each row starts from the bare text; otherwise attachments from the row before would
        // remain.
        text = original;
        wrapper.SetAttachment(text, c.location, c.length);
        ExpectPieces(c.expected);
    }
}

TEST_F(SetAttachmentTest, ReplacesAnEarlierAttachmentOnlyInsideTheRange)
{
    const VylTextAttachment earlier = VylTextAttachment::CreateAttachmentWithDataOfType("x", "public.data");
    earlier.SetAttachment(text, 0, 8);
    wrapper.SetAttachment(text, 3, 3);
    const AttachmentRef old = earlier.FileWrapper();
    // Only units 3 to 5 change hands, so the earlier attachment is left on both sides of them.
    ExpectPieces({{0, 3, "A", old}, {3, 1, "A", file}, {4, 2, "B", file}, {6, 2, "B", old}});
}

TEST_F(SetAttachmentTest, SettingAnAttachmentDropsTheKeptStoredBytes)
{
    text.KeepStoredBytes(StyledText::StoredFormat::kRTFD, "stored");
    wrapper.SetAttachment(text, 0, 1);
    // Bytes stored before the change no longer describe the text once it has the attachment.
    EXPECT_EQ(text.StoredBytes(StyledText::StoredFormat::kRTFD), nullptr);
}

TEST_F(SetAttachmentTest, AWrapperOnNoneAnswersNothingAndChangesNothing)
{
    const VylTextAttachment none = VylTextAttachment::For(nullptr);
    EXPECT_FALSE(none.Valid());
    EXPECT_EQ(none.FileWrapper(), nullptr);
    EXPECT_EQ(none.FileType(), "");
    EXPECT_FALSE(none.ImageAt(0));

    text.KeepStoredBytes(StyledText::StoredFormat::kRTFD, "stored");
    none.SetAttachment(text, 0, 8);
    ExpectPieces({{0, 4, "A", {}}, {4, 4, "B", {}}});
    // Without an attachment the call returns before it touches the text, so the kept bytes stay.
    EXPECT_NE(text.StoredBytes(StyledText::StoredFormat::kRTFD), nullptr);
}

TEST(VylTextAttachmentTest, CreatedAttachmentCarriesTheDataAndTypeWithoutAnIcon)
{
    const VylTextAttachment made
        = VylTextAttachment::CreateAttachmentWithDataOfType("bytes", "public.plain-text");
    ASSERT_TRUE(made.Valid());
    EXPECT_EQ(made.FileWrapper()->Contents(), "bytes");
    EXPECT_EQ(made.FileType(), "public.plain-text");
    EXPECT_FALSE(made.FileWrapper()->HasIcon());
    EXPECT_FALSE(made.ImageAt(0));
    // Wrapping the attachment again shares it, so the pointers are equal.
    EXPECT_EQ(VylTextAttachment::For(made.FileWrapper()).FileWrapper(), made.FileWrapper());
}

// The stored text keeps a file's type only through its name's extension.
TEST(VylTextAttachmentTest, CreatedAttachmentIsNamedSoThatItsTypeSurvivesStoring)
{
    const struct {
        const char* type;
        const char* name;
    } cases[] = {{"public.jpeg", "Attachment.jpeg"}, {"public.png", "Attachment.png"},
        {"public.data", "Attachment"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const AttachmentRef file = VylTextAttachment::CreateAttachmentWithDataOfType("x", c.type).FileWrapper();
        EXPECT_EQ(file->Name(), c.name);
        // "public.data" gives a name without an extension, and such a name must lead back to
        // "public.data".
        EXPECT_EQ(Attachment::FileTypeForName(file->Name()), c.type);
    }
}

TEST(VylTextAttachmentTest, ImageAtDecodesThePictureTheBytesHold)
{
    DecodedImage red;
    red.size = {4, 3, 4, 3};
    for (int i = 0; i < 4 * 3; ++i)
        red.rgba.insert(red.rgba.end(), {200, 20, 20, 255});
    const std::vector<uint8_t> jpeg = ImageCodec::EncodeJPEG(red);
    ASSERT_FALSE(jpeg.empty());

    const VylTextAttachment picture = VylTextAttachment::CreateAttachmentWithDataOfType(
        std::string(jpeg.begin(), jpeg.end()), "public.jpeg");
    const std::optional<DecodedImage> image = picture.ImageAt(0);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size.pixelsWide, 4);
    EXPECT_EQ(image->size.pixelsHigh, 3);
    ASSERT_GE(image->rgba.size(), 4u);
    // JPEG is lossy, so red may come back as 188 to 212 and green as 8 to 32.
    EXPECT_LE(std::abs(image->rgba[0] - 200), 12);
    EXPECT_LE(std::abs(image->rgba[1] - 20), 12);
}

} // namespace
