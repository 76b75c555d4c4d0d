/*
 * Checks what NodeText does to styled text: shrinking pictures, replacing fonts and colours, and
 * finding pictures. Most tests build a StyledText, put it into a note with Store(), call a
 * NodeText method and read the result back with CreateAttributedString(). Store() clears the
 * note's indexing flag, so the flag afterwards tells whether the method stored anything. Fake
 * fonts are installed for each test of the fixture. Tests that need a decoded SImage also install
 * a codec-based back end for their own scope.
 */
#include "model/notes/NodeText.h"

#include "graphics/ImageBackend.h"
#include "graphics/SFont.h"
#include "graphics/imagecodec/ImageCodec.h"
#include "tests/graphics/FakeFontBackend.h"
#include "tests/graphics/FakeImageBackend.h"
#include "tests/graphics/imagecodec/TestPictures.h"
#include "tests/model/notes/NotesFixture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

// U+FFFC, the object replacement character, in UTF-8. It holds the place of an attachment in the
// text, while the attachment itself hangs on the style of that run.
constexpr std::string_view kObject = "\xEF\xBF\xBC";

std::string Text(const TestPictures::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A view that copies nothing, so the string must outlive it. A temporary string lasts to the end
// of the full expression, which is enough for a call that takes the span directly.
std::span<const uint8_t> Span(const std::string& bytes)
{
    return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

CharacterStyle Face(std::string face, float size, int32_t traits = 0)
{
    CharacterStyle style;
    style.face = std::move(face);
    style.size = size;
    style.traits = traits;
    return style;
}

CharacterStyle Coloured(std::optional<PColor> foreground, std::optional<PColor> background = std::nullopt)
{
    CharacterStyle style;
    style.foreground = foreground;
    style.background = background;
    return style;
}

class NodeTextStylingTest : public NotesTest {
protected:
    // A note whose text is "A", the attachment, "B", stored as RTFD and not waiting for indexing.
    Node* WithAttachment(const AttachmentRef& attachment, std::string_view limit = "")
    {
        Node* note = Make("pictures");
        // Without a limit the attribute is left unset, so the note's default applies.
        if (!limit.empty())
            NodeFacade(note).Set("ImageSizeLimit", limit);
        StyledText text("A");
        CharacterStyle style;
        style.attachment = attachment;
        text.Append(kObject, style);
        text.Append("B", CharacterStyle());
        Store(note, text);
        return note;
    }
    static AttachmentRef Picture(const TestPictures::Bytes& bytes, std::string name = "picture.png")
    {
        return Attachment::Make(std::move(name), Text(bytes), "public.png");
    }
    // The flag is cleared after the text is stored; in the other order, storing could set it again
    // and hide what the tested method did.
    static void Store(Node* note, const StyledText& text)
    {
        NodeText(note).SetRTFD(text);
        note->NeedsToBeIndexed(false);
    }
    // Index 1 is where WithAttachment puts the object, right after "A". The answer is null when
    // there is no style there or it has no attachment.
    static AttachmentRef AttachmentOf(Node* note)
    {
        const StyledText text = NodeText(note).CreateAttributedString();
        const CharacterStyle* style = text.StyleAt(1);
        return style ? style->attachment : nullptr;
    }

    // Just these faces are installed, so a test can name another one to stand for a missing font.
    ScopedFakeFonts fonts{
        {"Georgia", "Menlo", "IdealSansSSm-Book", "IdealSansSSm-BookItalic", "IdealSansSSm-Bold",
            "IdealSansSSm-Light", "MercurySSm-Book", "MercurySSm-BookItalic", "MercurySSm-Bold"}};
};

TEST_F(NodeTextStylingTest, CompressImagesShrinksWidePicturesToSmallerJPEGs)
{
    using namespace TestPictures;
    struct Case {
        const char* label;
        const char* limit;
        Bytes picture;
        // Kept apart from jpeg because a note can be stored again although its picture stays the
        // same, as happens when the JPEG turns out no smaller.
        bool stored;
        // The size of the JPEG that replaced it; none when the picture is kept.
        std::optional<ImageSize> jpeg;
    };
    // Limits below 32 count as 1600. The height follows the width and loses its fraction: 1700 by
    // 10 becomes 1600 by 9, since 10 * 1600 / 1700 is 9.4. The picture at 144 dots per inch is 100
    // pixels but 50 points wide, under the limit of 64. The bare header claims 20000 * 6000 = 120
    // million pixels, over the 100 allowed.
    const Case cases[] = {
        {"limit 0 means 1600", "0", MakePNG(Noise(3200, 1000)), true, ImageSize{1600, 500, 1600, 500}},
        {"limit 31 means 1600", "31", MakePNG(Noise(1700, 10)), true, ImageSize{1600, 9, 1600, 9}},
        {"narrower than 1600 is kept", "31", MakePNG(Noise(1599, 2)), false, std::nullopt},
        {"limit 32 redraws 32 wide", "32", MakePNG(Noise(40, 20)), true, ImageSize{32, 16, 32, 16}},
        {"narrower than 32 is kept", "32", MakePNG(Noise(31, 31)), false, std::nullopt},
        {"at the limit, a smaller JPEG replaces it", "64", MakePNG(Noise(64, 8)), true,
            ImageSize{64, 8, 64, 8}},
        {"at the limit, a JPEG not smaller leaves it", "64", MakePNG(Solid(64, 8, 10, 20, 30)), true,
            std::nullopt},
        {"points, not pixels, are compared", "64", MakePNG(Noise(100, 10), 144), false, std::nullopt},
        {"a header over 100 megapixels counts as unreadable", "", PNGHeader(20000, 6000), false,
            std::nullopt},
        {"unreadable bytes are kept", "32", Bytes{'n', 'o', 'p', 'e'}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const AttachmentRef original = Picture(c.picture);
        Node* note = WithAttachment(original, c.limit);

        NodeText(note).CompressImages();

        // The flag was false after the setup, so it now tells whether CompressImages stored the
        // text.
        EXPECT_EQ(note->NeedsToBeIndexed(), c.stored);
        const AttachmentRef after = AttachmentOf(note);
        ASSERT_NE(after, nullptr);
        EXPECT_FALSE(after->HasIcon());
        EXPECT_EQ(NodeText(note).GetText(), "A" + std::string(kObject) + "B");
        if (!c.jpeg) {
            // The bytes must be the same ones, so a kept picture is not encoded again.
            EXPECT_EQ(after->Contents(), original->Contents());
            continue;
        }
        // JPEG data starts with these three bytes, although the attachment began as a PNG.
        EXPECT_EQ(after->Contents().substr(0, 3), "\xFF\xD8\xFF");
        EXPECT_LT(after->Contents().size(), original->Contents().size());
        // The size is compared in pixels and in points; the new JPEG has one pixel to the point.
        EXPECT_EQ(ImageCodec::ReadSize(Span(after->Contents())), c.jpeg);
    }
}

TEST_F(NodeTextStylingTest, CompressImagesLeavesCheckboxesAndNotesWithoutText)
{
    // A checkbox is an attachment too, but its contents are markup and not a picture, so even a
    // low limit leaves it alone.
    Node* box
        = WithAttachment(Attachment::Make("checkmark", "<checkbox state=\"1\"/>", "public.xml", true), "32");
    NodeText(box).CompressImages();
    EXPECT_FALSE(box->NeedsToBeIndexed());
    EXPECT_TRUE(AttachmentOf(box)->Name() == "checkmark");

    Node* empty = Make("empty");
    NodeText(empty).CompressImages();
    // A note without text must not be given an empty styled text by the call.
    EXPECT_FALSE(NodeText(empty).HasRTFD());
    NodeText(nullptr).CompressImages();
}

TEST_F(NodeTextStylingTest, TransparentPicturesAreFlattenedOnWhite)
{
    TestPictures::Pixels clear = TestPictures::Noise(64, 64);
    // Every fourth byte is the alpha value. The noise stays in the colour bytes, so dropping alpha
    // instead of blending over white would show in the result.
    for (size_t i = 3; i < clear.rgba.size(); i += 4)
        clear.rgba[i] = 0;
    Node* note = WithAttachment(Picture(TestPictures::MakePNG(clear)), "32");

    NodeText(note).CompressImages();

    const std::optional<DecodedImage> shrunk = ImageCodec::Decode(Span(AttachmentOf(note)->Contents()));
    ASSERT_TRUE(shrunk);
    ASSERT_EQ(shrunk->size.pixelsWide, 32);
    // JPEG loses some accuracy, so 250 is accepted in place of 255. The loop covers alpha as well,
    // which must come back opaque.
    for (size_t i = 0; i < shrunk->rgba.size(); ++i)
        ASSERT_GE(shrunk->rgba[i], 250) << "byte " << i;
}

TEST_F(NodeTextStylingTest, UseTextColorLeavesOnlyTheTextColour)
{
    Node* note = Make("fetched");
    NodeFacade(note).Set("TextColor", "#00ff00");
    // Three runs that differ in font, link and attachment, so the single run expected below shows
    // that each of these was cleared.
    StyledText text("Heading\n", Face("Georgia", 24, SFont::kBoldStyle));
    CharacterStyle linked = Face("Menlo", 12);
    linked.link = "https://example.com";
    text.Append("link ", linked);
    CharacterStyle picture;
    picture.attachment = Attachment::Make(
        "p.png", Text(TestPictures::MakePNG(TestPictures::Solid(2, 2, 1, 2, 3))), "public.png");
    text.Append(kObject, picture);
    Store(note, text);

    NodeText(note).UseTextColor();

    const StyledText after = NodeText(note).CreateAttributedString();
    // The characters stay the same, the placeholder of the removed picture included; just its
    // attachment is gone.
    EXPECT_EQ(after.Text(), text.Text());
    ASSERT_EQ(after.Runs().size(), 1u);
    const CharacterStyle& only = after.Runs()[0].style;
    // Eight-bit values are widened to 16 bits, so ff becomes 255 * 257 = 65535.
    EXPECT_EQ(only.foreground, PColor(0, 65535, 0));
    EXPECT_FALSE(only.IsBold());
    EXPECT_EQ(only.attachment, nullptr);
    EXPECT_EQ(only.link, "");
    EXPECT_TRUE(note->NeedsToBeIndexed());
}

TEST_F(NodeTextStylingTest, UseTextFontPutsTheTextFontOverEveryRun)
{
    Node* note = Make("fetched");
    NodeFacade(note).Set("TextFont", "Georgia");
    NodeFacade(note).Set("TextFontSize", "15");
    StyledText text("bold ", Face("Menlo", 12, SFont::kBoldStyle));
    // A colour with no font of its own, to show that the font is replaced and the colour kept.
    CharacterStyle red = Coloured(PColor(65535, 0, 0));
    text.Append("red", red);
    Store(note, text);

    NodeText(note).UseTextFont();

    const StyledText after = NodeText(note).CreateAttributedString();
    for (const StyledText::CharacterRun& run : after.Runs()) {
        EXPECT_EQ(run.style.face, "Georgia");
        EXPECT_FLOAT_EQ(run.style.size, 15);
        EXPECT_FALSE(run.style.IsBold());
    }
    // Index 5 is the first letter of "red", after the five characters of "bold ".
    EXPECT_EQ(after.StyleAt(5)->foreground, PColor(65535, 0, 0));
}

TEST_F(NodeTextStylingTest, UpdateFontsMovesTheOldFaceAndFamilyToTheNewFont)
{
    struct Case {
        CharacterStyle before;
        std::string face;
        float size;
    };
    // Text in the old face at the old size 12 takes the new size 14; at 18 it changes face but
    // keeps its size. Other faces of the old family go to the matching face of the new one at
    // their own size. Light has no match among the installed fonts and falls back to Book. Other
    // families, unknown faces and runs without a face stay as they are.
    const Case cases[] = {
        {Face("IdealSansSSm-Book", 12), "MercurySSm-Book", 14},
        {Face("IdealSansSSm-Book", 18), "MercurySSm-Book", 18},
        {Face("IdealSansSSm-Book", 12, SFont::kBoldStyle), "MercurySSm-Book", 14},
        {Face("IdealSansSSm-BookItalic", 12), "MercurySSm-BookItalic", 12},
        {Face("IdealSansSSm-Bold", 9), "MercurySSm-Bold", 9},
        {Face("IdealSansSSm-Light", 10), "MercurySSm-Book", 10},
        {Face("Georgia", 12), "Georgia", 12},
        {Face("NotInstalled", 12), "NotInstalled", 12},
        {CharacterStyle(), "", 12},
    };
    Node* note = Make("fonts");
    StyledText text;
    // One letter for each case, so the index of a case is also its position in the text.
    for (const Case& c : cases)
        text.Append("x", c.before);
    Store(note, text);
    FontBackend& backend = *FontBackend::Current();

    NodeText(note).UpdateFonts(
        backend.FontNamed("IdealSansSSm-Book", 12), backend.FontNamed("MercurySSm-Book", 14));

    const StyledText after = NodeText(note).CreateAttributedString();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].before.face + " at " + std::to_string(cases[i].before.size));
        const CharacterStyle* style = after.StyleAt(i);
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->face, cases[i].face);
        EXPECT_FLOAT_EQ(style->size, cases[i].size);
        // Traits are carried over, so bold set as a trait survives the change of face.
        EXPECT_EQ(style->traits, cases[i].before.traits);
    }
    EXPECT_TRUE(note->NeedsToBeIndexed());
}

TEST_F(NodeTextStylingTest, UpdateFontsStoresNothingWhenNoRunChanges)
{
    Node* note = Make("fonts");
    Store(note, StyledText("x", Face("Georgia", 12)));
    FontBackend& backend = *FontBackend::Current();

    // No run uses Menlo or its family, so there is nothing to write back and the note is not
    // queued for indexing.
    NodeText(note).UpdateFonts(backend.FontNamed("Menlo", 12), backend.FontNamed("MercurySSm-Book", 14));
    EXPECT_FALSE(note->NeedsToBeIndexed());
    // A new face the text system lacks leaves the run as it was.
    NodeText(note).UpdateFonts(
        backend.FontNamed("Georgia", 12), boost::make_shared<FakeFont>("NotInstalled-Book", 14));
    EXPECT_FALSE(note->NeedsToBeIndexed());
    EXPECT_EQ(NodeText(note).CreateAttributedString().StyleAt(0)->face, "Georgia");
}

TEST_F(NodeTextStylingTest, UpdateTextColorReplacesRunsCloseToTheOldColour)
{
    const PColor old(1000, 2000, 3000);
    const PColor replacement(60000, 0, 0);
    struct Case {
        std::optional<PColor> before;
        std::optional<PColor> after;
    };
    // Each channel may differ by up to 15: the second row is off by 15 in all three and is
    // replaced, while 1016 is off by 16 and stays. A run without a colour is not given one.
    const Case cases[] = {
        {old, replacement},
        {PColor(1015, 1985, 3015), replacement},
        {PColor(1016, 2000, 3000), PColor(1016, 2000, 3000)},
        {std::nullopt, std::nullopt},
    };
    Node* note = Make("colours");
    StyledText text;
    for (const Case& c : cases)
        text.Append("x", Coloured(c.before, c.before));
    Store(note, text);

    NodeText(note).UpdateTextColor(old, replacement);

    const StyledText after = NodeText(note).CreateAttributedString();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after.StyleAt(i)->foreground, cases[i].after);
        EXPECT_EQ(after.StyleAt(i)->background, cases[i].before);
    }

    // The background has its own call with the same tolerance; index 1 is the colour that is off
    // by 15.
    NodeText(note).UpdateTextBackgroundColor(old, replacement);
    EXPECT_EQ(NodeText(note).CreateAttributedString().StyleAt(1)->background, replacement);
}

TEST_F(NodeTextStylingTest, EqualColoursStoreNothing)
{
    Node* note = Make("colours");
    Store(note, StyledText("x", Coloured(PColor(5, 5, 5))));
    // The run has exactly this colour, so it would match; with old and new equal there is still
    // nothing to store.
    NodeText(note).UpdateTextColor(PColor(5, 5, 5), PColor(5, 5, 5));
    NodeText(note).UpdateTextBackgroundColor(PColor(9, 9, 9), PColor(9, 9, 9));
    EXPECT_FALSE(note->NeedsToBeIndexed());
}

// Reads pictures with the core codec while it lives, as the interface's back end does.
class CodecImages {
public:
    CodecImages() { ImageBackend::Install(std::make_unique<Backend>()); }
    // Leaves no back end installed, so FirstImage answers null again in later tests that run
    // without one.
    ~CodecImages() { ImageBackend::Install(nullptr); }
    // Copying is barred because the destructor of a copy would remove the back end while the other
    // object still needs it.
    CodecImages(const CodecImages&) = delete;
    CodecImages& operator=(const CodecImages&) = delete;

private:
    class Backend : public FakeImageBackend {
    public:
        // Answers null for bytes the codec cannot read. The image takes its size in points from
        // the decoded picture, not its pixel counts.
        std::unique_ptr<SImage> Decode(std::string_view bytes) override
        {
            const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
            const std::optional<DecodedImage> image = ImageCodec::Decode({data, bytes.size()});
            if (!image)
                return nullptr;
            return std::make_unique<FakeImage>("decoded", image->size.width, image->size.height);
        }
    };
};

TEST_F(NodeTextStylingTest, PicturesAreFoundByNumberAndTheFirstAttachmentGivesTheImage)
{
    const AttachmentRef box = Attachment::Make("checkmark", "<checkbox state=\"0\"/>", "public.xml");
    const AttachmentRef picture = Picture(TestPictures::MakePNG(TestPictures::Solid(5, 3, 9, 9, 9)));
    Node* note = Make("pictures");
    CharacterStyle boxed;
    boxed.attachment = box;
    CharacterStyle pictured;
    pictured.attachment = picture;
    // The text is "a", picture, "b", checkbox, so the picture sits at 1 and the checkbox comes
    // after it.
    StyledText text("a");
    text.Append(kObject, pictured);
    text.Append("b", CharacterStyle());
    text.Append(kObject, boxed);
    Store(note, text);
    const NodeText reader(note);

    EXPECT_EQ(reader.GetPicture(0)->Contents(), picture->Contents());
    // The checkbox is not counted as a picture, so number 1 does not exist.
    EXPECT_EQ(reader.GetPicture(1), nullptr);
    EXPECT_EQ(reader.GetPicturePosition(0), 1);
    // A number without a picture answers position 0.
    EXPECT_EQ(reader.GetPicturePosition(1), 0);
    // Headless, no back end makes images.
    EXPECT_EQ(reader.FirstImage(), nullptr);
    // Stays installed to the end of the test, so the null answers further down come from the notes
    // and not from a missing back end.
    const CodecImages images;
    const std::unique_ptr<SImage> first = reader.FirstImage();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Width(), 5);
    EXPECT_EQ(first->Height(), 3);

    // The first attachment decides, also when it is a checkbox.
    Node* boxFirst = Make("box first");
    StyledText reversed("a");
    // The checkbox now comes first. The picture behind it must not be used in its place.
    reversed.Append(kObject, boxed);
    reversed.Append(kObject, pictured);
    Store(boxFirst, reversed);
    EXPECT_EQ(NodeText(boxFirst).FirstImage(), nullptr);

    EXPECT_EQ(NodeText(Make("plain")).FirstImage(), nullptr);
    EXPECT_EQ(NodeText(nullptr).FirstImage(), nullptr);
    EXPECT_EQ(NodeText(nullptr).GetPicture(0), nullptr);
}

// Only adornments keep a picture of their own; an ordinary note and the null note have none.
TEST_F(NodeTextStylingTest, ANoteOfTheOrdinaryKindHasNoPictureOfItsOwn)
{
    // With a back end at hand, a null picture cannot be blamed on a missing decoder.
    const CodecImages images;
    Node* note = Make("plain");
    const NodeText text(note);
    const std::vector<uint8_t> png = TestPictures::MakePNG(TestPictures::Solid(4, 2, 9, 9, 9));
    // The bytes form a valid PNG, and an ordinary note still does not keep them.
    text.SetPicture(boost::make_shared<const std::vector<uint8_t>>(png));
    EXPECT_EQ(text.GetPicture(), nullptr);
    EXPECT_EQ(text.GetAdornmentPicture(), nullptr);
    EXPECT_EQ(NodeText(nullptr).GetPicture(), nullptr);
    EXPECT_EQ(NodeText(nullptr).GetAdornmentPicture(), nullptr);
}

TEST_F(NodeTextStylingTest, AdornmentImageKeyIsImgAndTheID)
{
    Node* note = Make("adornment");
    // The key uses just the number; "tester" does not appear in it.
    note->SetID(7, "tester");
    EXPECT_EQ(NodeText(note).AdornmentImageKey(), "img_7");
    // Above the signed 32-bit limit, so the number must be written as unsigned or wider to avoid a
    // minus sign.
    note->SetID(4000000000u, "tester");
    EXPECT_EQ(NodeText(note).AdornmentImageKey(), "img_4000000000");
    EXPECT_EQ(NodeText(nullptr).AdornmentImageKey(), "");
}

TEST_F(NodeTextStylingTest, RestylingLeavesNotesWithoutTextAlone)
{
    Node* note = Make("empty");
    NodeText text(note);
    text.UseTextColor();
    text.UseTextFont();
    text.UpdateTextColor(PColor(0, 0, 0), PColor(1, 1, 1));
    // None of the calls may create a styled text where there was none.
    EXPECT_FALSE(text.HasRTFD());
    NodeText none(nullptr);
    none.UseTextColor();
    none.UseTextFont();
    // With the null note, null fonts are accepted as well.
    none.UpdateFonts(nullptr, nullptr);
}

} // namespace
