/*
 * Checks that styled text with attachments survives being written as flattened RTFD and read back,
 * and that broken input is refused. NoteWithPictures supplies text for our own writer, while
 * ForeignRTFD assembles bytes by hand in a layout that writer does not use. Reading normally gives
 * equal text; reading with the extra flag also makes an unedited text write back its exact bytes.
 * The malformed cases start from a valid file and change one length, count or kind word at a time,
 * or build odd trees with SerializedWrapper.
 */
#include "graphics/styledtext/RTFDReader.h"
#include "graphics/styledtext/RTFDWriter.h"
#include "graphics/styledtext/SerializedWrapper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using Node = SerializedWrapper::Node;

const std::string kCheckbox = "<checkbox >\n<state >\n1</state>\n</checkbox>\n";

// The style for one attachment character. The face matches the body text, so only the attachment
// sets the two styles apart.
CharacterStyle Attached(AttachmentRef attachment)
{
    CharacterStyle style;
    style.face = "Helvetica";
    style.attachment = std::move(attachment);
    return style;
}

// A note with two pictures of the same name (so their files need two keys), a
// checkbox and styled text between them.
StyledText NoteWithPictures()
{
    CharacterStyle body;
    body.face = "Helvetica";
    StyledText text("Before ", body);
    // The text is U+FFFC, the object replacement character, which holds the picture's place. The
    // contents hold zero bytes, so their length of 11 is given; a plain literal would stop at the
    // first zero.
    text.Append("\xEF\xBF\xBC", Attached(Attachment::Make("image.png", std::string("\x89PNG\r\n\x1a\n\0\0\1", 11), "public.png")));
    text.Append(" middle ", body);
    text.Append("\xEF\xBF\xBC", Attached(Attachment::Make("image.png", std::string("\xFF\xD8\xFF\0jpeg", 8), "public.png")));
    // Follows the second picture directly, so two attachment runs touch with no text between them
    // and must not be merged.
    text.Append("\xEF\xBF\xBC", Attached(Attachment::Make("checkmark", kCheckbox, "public.data")));
    // The dash and the accented letter take the text beyond ASCII, which RTF has to escape.
    text.Append(" done \xE2\x80\x94 caf\xC3\xA9", body);
    return text;
}

// Least significant byte first: 0x80000000 is written as 00 00 00 80.
void PutWord(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

TEST(RTFDTest, TextWithPicturesAndACheckboxRoundTrips)
{
    const StyledText original = NoteWithPictures();
    const std::string rtfd = RTFDWriter::Write(original);
    const std::optional<StyledText> read = RTFDReader::Read(rtfd);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, original);

    // Both pictures keep their own name while stored under distinct keys.
    const std::optional<Node> root = SerializedWrapper::Read(rtfd, RTFDReader::kSignature);
    ASSERT_TRUE(root.has_value());
    // The text comes first, then the attachments in the order they appear. The second image.png
    // gets the key "image 2.png", so its true name has to be stored beside it.
    ASSERT_EQ(root->entries.size(), 4u);
    EXPECT_EQ(root->entries[0].key, "TXT.rtf");
    EXPECT_EQ(root->entries[1].key, "image.png");
    EXPECT_EQ(root->entries[2].key, "image 2.png");
    EXPECT_EQ(root->entries[3].key, "checkmark");
    const Node* second = root->entries[2].node.Find(RTFDReader::kUTF8PreferredNameKey);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->contents, "image.png");
}

// Names that cannot serve as keys as they are still come back as the files' names.
TEST(RTFDTest, AttachmentsWithAnyNameRoundTrip)
{
    // Covers invalid UTF-8, characters with a meaning in RTF or paths, a name that looks like a
    // reserved key, one equal to the text's own key, the parent folder name, outer spaces, an
    // empty name and a line break.
    const char* const names[] = {"bad\xFF.png", "a/b{c};d\\e.png", "__@PreferredName@__", "TXT.rtf", "..",
        " spaced ", "", "line\nbreak", "caf\xC3\xA9.jpg"};
    StyledText text;
    // Each attachment holds its own name as contents, so two swapped files would show up in the
    // comparison.
    for (const char* name : names)
        text.Append("\xEF\xBF\xBC", Attached(Attachment::Make(name, name, Attachment::FileTypeForName(name))));
    const std::optional<StyledText> read = RTFDReader::Read(RTFDWriter::Write(text));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, text);
}

// Flattened RTFD written another way than ours: keys in another order, the long
// length form with padding, a file stored without a folder, names taken from the
// preferred names.
std::string ForeignRTFD()
{
    // The names in the two graphic groups are keys of the directory built below, not the names to
    // show.
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl\\f0\\fnil Helvetica;}\\f0 x{{\\NeXTGraphic a.gif}\xAC}"
                            "{{\\NeXTGraphic bare.pdf}\xAC}}";
    // The short form: a length word, then the data.
    const auto bytes = [](std::string_view data) {
        std::string out;
        PutWord(out, static_cast<uint32_t>(data.size()));
        out.append(data);
        return out;
    };
    // The long form: the marker word, the real length, the padding count, the data and then the
    // padding. The two characters of \"..\" take 12 + 2 + 3 = 17 bytes, and a reader that ignored
    // the padding would lose its place.
    const auto longBytes = [](std::string_view data) {
        std::string out;
        PutWord(out, 0x80000000u);
        PutWord(out, static_cast<uint32_t>(data.size()));
        PutWord(out, 3);
        out.append(data);
        out.append("pad");
        return out;
    };
    // Kind 1 marks a file; its contents follow in either length form.
    const auto file = [](const std::string& encoded) {
        std::string out;
        PutWord(out, 1);
        return out + encoded;
    };
    // Kind 3 marks a directory. After the count come all the keys, then all the node sizes, then
    // all the nodes, so the three loops must keep the same order.
    const auto directory = [](const std::vector<std::pair<std::string, std::string>>& entries) {
        std::string out;
        PutWord(out, 3);
        PutWord(out, static_cast<uint32_t>(entries.size()));
        for (const auto& entry : entries)
            out += entry.first;
        for (const auto& entry : entries)
            PutWord(out, static_cast<uint32_t>(entry.second.size()));
        for (const auto& entry : entries)
            out += entry.second;
        return out;
    };
    // An attachment stored as a folder: one entry holds its preferred name and the other, keyed
    // \"..\", its contents. The name entry comes first, so the reader cannot rely on position.
    const std::string picture = directory({{bytes("__@UTF8PreferredName@__"), file(bytes("Animation.gif"))},
        {longBytes(".."), file(longBytes(std::string("GIF89a\0", 7)))}});
    std::string rtfd = "rtfd";
    PutWord(rtfd, 0);
    // The text comes last here, and bare.pdf is a plain file with no folder and so no preferred
    // name.
    rtfd += directory({{bytes("a.gif"), picture}, {bytes("bare.pdf"), file(bytes("%PDF"))},
        {bytes("TXT.rtf"), file(longBytes(rtf))}});
    return rtfd;
}

TEST(RTFDTest, UneditedTextWritesItsStoredBytesExactly)
{
    struct Case {
        const char* name;
        std::string stored;
    };
    const Case cases[] = {
        {"ours", RTFDWriter::Write(NoteWithPictures())},
        // Bytes our writer would never make come back unchanged too.
        {"written another way", ForeignRTFD()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Passing true makes the reader keep the stored bytes with the text; the other tests leave
        // it out.
        std::optional<StyledText> read = RTFDReader::Read(c.stored, true);
        ASSERT_TRUE(read.has_value());
        // Writing from a copy shows that the kept bytes travel with the text.
        const StyledText copy = *read;
        EXPECT_EQ(RTFDWriter::Write(copy), c.stored);

        // An edit must drop the kept bytes, or the writer would hand back the old text. The
        // rewritten form then has to read back equal to the edited text.
        read->Append(" edited", {});
        const std::string rewritten = RTFDWriter::Write(*read);
        EXPECT_NE(rewritten, c.stored);
        const std::optional<StyledText> again = RTFDReader::Read(rewritten);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(*again, *read);
    }
}

TEST(RTFDTest, ReadsLongLengthsAndPreferredNames)
{
    const std::optional<StyledText> read = RTFDReader::Read(ForeignRTFD());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Text(), "x\xEF\xBF\xBC\xEF\xBF\xBC");
    // One run for the x and one for each attachment. The test stops here if the count differs,
    // because the runs are indexed below.
    ASSERT_EQ(read->Runs().size(), 3u);
    const AttachmentRef& gif = read->Runs()[1].style.attachment;
    ASSERT_TRUE(gif);
    // The preferred name wins over the key a.gif.
    EXPECT_EQ(gif->Name(), "Animation.gif");
    EXPECT_EQ(gif->Contents(), std::string("GIF89a\0", 7));
    EXPECT_EQ(gif->FileType(), "com.compuserve.gif");
    const AttachmentRef& pdf = read->Runs()[2].style.attachment;
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->Contents(), "%PDF");
    EXPECT_EQ(pdf->FileType(), "com.adobe.pdf");
}

TEST(RTFDTest, MalformedInputFailsCleanly)
{
    const std::string valid = RTFDWriter::Write(NoteWithPictures());
    // Every cut lacks some of what the counts promise.
    for (size_t length = 0; length < valid.size(); ++length)
        ASSERT_FALSE(RTFDReader::Read(valid.substr(0, length)).has_value()) << length;

    // Overwrites one word in a copy of the valid bytes. The signature is at 0, the zero word at 4,
    // the top kind at 8, the entry count at 12 and the first key's length at 16.
    const auto withWord = [&](size_t offset, uint32_t value) {
        std::string bytes = valid;
        for (int i = 0; i < 4; ++i)
            bytes[offset + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
        return bytes;
    };
    // Builds levels + 1 directories, one inside the other. Each has its own text, so the top one
    // is readable and only the depth can cause a refusal.
    const auto nested = [](int levels) {
        Node node = SerializedWrapper::Directory();
        node.Add("TXT.rtf", SerializedWrapper::File("{\\rtf1 x}"));
        for (int i = 0; i < levels; ++i) {
            Node outer = SerializedWrapper::Directory();
            outer.Add("TXT.rtf", SerializedWrapper::File("{\\rtf1 x}"));
            outer.Add("d", std::move(node));
            node = std::move(outer);
        }
        return SerializedWrapper::Write(node, RTFDReader::kSignature);
    };
    // kMaxDepth - 1 wraps give exactly kMaxDepth directories, which is still accepted; the case
    // below adds one more.
    ASSERT_TRUE(RTFDReader::Read(nested(static_cast<int>(SerializedWrapper::kMaxDepth) - 1)).has_value());
    Node notRTF = SerializedWrapper::Directory();
    notRTF.Add("TXT.rtf", SerializedWrapper::File("plain words"));

    struct Case {
        const char* name;
        std::string bytes;
    };
    // The large values also test the arithmetic: 0x40000000 entries of 4 bytes come to 2^32, which
    // is 0 in 32 bits, and 0xFFFFFFF0 added to an offset of 20 wraps to 4. A bounds check done in
    // 32 bits would let both through.
    const Case cases[] = {
        {"another signature", "rtfe" + valid.substr(4)},
        {"no zero after the signature", withWord(4, 1)},
        {"a file at the top", withWord(8, 1)},
        {"an unknown kind", withWord(8, 2)},
        {"a count past the end", withWord(12, 0x40000000)},
        {"a key length past the end", withWord(16, 0xFFFFFFF0)},
        {"the long length marker with nothing after it", withWord(16, 0x80000000)},
        {"directories nested past the limit", nested(static_cast<int>(SerializedWrapper::kMaxDepth))},
        {"no text", SerializedWrapper::Write(SerializedWrapper::Directory(), RTFDReader::kSignature)},
        {"text that is no RTF", SerializedWrapper::Write(notRTF, RTFDReader::kSignature)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(RTFDReader::Read(c.bytes).has_value());
    }
}

} // namespace
