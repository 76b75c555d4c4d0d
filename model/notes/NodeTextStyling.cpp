// The styling and picture operations of NodeText: restyling a note's whole text,
// shrinking its pictures and finding them.

#include "model/notes/NodeText.h"

#include "graphics/FaceName.h"
#include "graphics/ImageBackend.h"
#include "graphics/SFont.h"
#include "graphics/imagecodec/ImageCodec.h"
#include "model/links/ChangeFacets.h"
#include "model/notes/Content.h"
#include "model/notes/NodeFont.h"
#include "text/VylCheckboxAttachment.h"
#include "text/VylExpressionAttachment.h"
#include "text/VylTextAttachment.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kJPEGType = "public.jpeg";
// Limits below the smallest one count as the usual one.
constexpr double kSmallestImageLimit = 32;
constexpr double kUsualImageLimit = 1600;

// Applies change to every run of the note's styled text; when it changed any, stores
// the text and records the content change.
void RestyleRuns(NodeText& note, const std::function<bool(CharacterStyle&)>& change)
{
    StyledText text = note.CreateAttributedString();
    if (text.Empty())
        return;
    bool changed = false;
    text.UpdateRuns([&](CharacterStyle& style, size_t, size_t) { changed = change(style) || changed; });
    if (!changed)
        return;
    note.SetRTFD(text);
    note.Changed(ChangeFacet::kContent);
}

// Gives the runs whose colour in the chosen slot is close to the old colour the new one.
void ReplaceColor(NodeText& note, std::optional<PColor> CharacterStyle::*slot, const PColor& oldColor,
    const PColor& newColor)
{
    if (oldColor == newColor)
        return;
    RestyleRuns(note, [&](CharacterStyle& style) {
        std::optional<PColor>& color = style.*slot;
        if (!color || !color->IsCloseTo(oldColor))
            return false;
        color = newColor;
        return true;
    });
}

bool Installed(std::string_view face, double size)
{
    return FontBackend::Current()->FontNamed(face, size) != nullptr;
}

// The face of the new font's family with the weight and slant of the given face, as
// the face itself names them, else as the new face gains them; empty when the text
// system has neither.
std::string InFamilyOf(std::string_view face, float size, const NativeFont& newFont)
{
    FaceName named = FaceName::Parse(face);
    const std::string newFace = newFont.FaceName();
    named.family = FaceName::Parse(newFace).family;
    const std::string candidates[] = {
        named.Text(),
        FaceName::WithTraits(newFace, named.weight >= FaceName::kBold, named.italic),
    };
    for (const std::string& candidate : candidates)
        if (Installed(candidate, size))
            return candidate;
    return {};
}

std::span<const uint8_t> Bytes(const std::string& contents)
{
    return {reinterpret_cast<const uint8_t*>(contents.data()), contents.size()};
}

// The picture redrawn `limit` points wide in proportion, as JPEG; empty when it cannot be made.
std::string Shrunk(const std::string& contents, double limit)
{
    std::optional<DecodedImage> image = ImageCodec::Decode(Bytes(contents));
    if (!image || image->size.width <= 0)
        return {};
    const auto wide = static_cast<int32_t>(std::lround(limit));
    const auto high
        = static_cast<int32_t>(std::max(1L, std::lround(limit * image->size.height / image->size.width)));
    const std::vector<uint8_t> jpeg = ImageCodec::EncodeJPEG(image->Scaled(wide, high));
    return std::string(jpeg.begin(), jpeg.end());
}

// What compressing one picture does to the text: whether the text is stored again,
// and the attachment that takes the picture's place, if any.
struct Compression {
    bool store = false;
    AttachmentRef replacement;
};

Compression Compress(const Attachment& picture, double limit)
{
    const std::optional<ImageSize> size = ImageCodec::ReadSize(Bytes(picture.Contents()));
    // An unreadable picture counts as zero points wide.
    const double width = size ? size->width : 0;
    if (width >= limit) {
        const std::string jpeg = Shrunk(picture.Contents(), limit);
        if (jpeg.empty() || (jpeg.size() >= picture.Contents().size() && !picture.HasIcon()))
            return {true, nullptr};
        return {true,
            VylTextAttachment::CreateAttachmentWithDataOfType(jpeg, std::string(kJPEGType)).FileWrapper()};
    }
    // A file shown as an icon is shown as itself from now on.
    if (picture.HasIcon())
        return {true,
            VylTextAttachment::CreateAttachmentWithDataOfType(picture.Contents(), picture.FileType())
                .FileWrapper()};
    return {};
}

} // namespace

void NodeText::UseTextColor()
{
    const StyledText text = CreateAttributedString();
    if (text.Empty())
        return;
    CharacterStyle only;
    only.foreground = TextColor();
    SetRTFD(StyledText(text.Text(), only));
}

void NodeText::UseTextFont()
{
    StyledText text = CreateAttributedString();
    if (text.Empty())
        return;
    const SFont font = NodeFont(note_, NodeFont::FontKind::kindText).AsSFont();
    text.UpdateRuns([&font](CharacterStyle& style, size_t, size_t) {
        style.face = font.Name();
        style.size = font.GetSize();
        style.traits = font.GetStyle();
    });
    SetRTFD(text);
    Changed(ChangeFacet::kContent);
}

void NodeText::UpdateFonts(const NativeFontRef& oldFont, const NativeFontRef& newFont)
{
    if (!oldFont || !newFont)
        return;
    const std::string oldFace = oldFont->FaceName();
    const std::string oldFamily = oldFont->FamilyName();
    const auto oldSize = static_cast<float>(oldFont->PointSize());
    const std::string newFace = newFont->FaceName();
    RestyleRuns(*this, [&](CharacterStyle& style) {
        if (style.face.empty())
            return false;
        if (style.face == oldFace) {
            const float size = style.size == oldSize ? static_cast<float>(newFont->PointSize()) : style.size;
            if (!Installed(newFace, size))
                return false;
            style.face = newFace;
            style.size = size;
            return true;
        }
        const NativeFontRef current = FontBackend::Current()->FontNamed(style.face, style.size);
        if (!current || current->FamilyName() != oldFamily)
            return false;
        std::string converted = InFamilyOf(style.face, style.size, *newFont);
        if (converted.empty())
            return false;
        style.face = std::move(converted);
        return true;
    });
}

void NodeText::UpdateTextColor(const PColor& oldColor, const PColor& newColor)
{
    ReplaceColor(*this, &CharacterStyle::foreground, oldColor, newColor);
}

void NodeText::UpdateTextBackgroundColor(const PColor& oldColor, const PColor& newColor)
{
    ReplaceColor(*this, &CharacterStyle::background, oldColor, newColor);
}

void NodeText::CompressImages()
{
    if (!GetContent())
        return;
    StyledText text = CreateAttributedString();
    const double asked = GetDouble("ImageSizeLimit");
    const double limit = asked < kSmallestImageLimit ? kUsualImageLimit : asked;
    bool store = false;
    // A copy of the runs: replacing an attachment restyles the text being walked.
    const std::vector<StyledText::CharacterRun> runs = text.Runs();
    for (const StyledText::CharacterRun& run : runs) {
        const AttachmentRef& attachment = run.style.attachment;
        if (!attachment || VylCheckboxAttachment::isCheckmark(attachment)
            || VylExpressionAttachment::isExpression(attachment))
            continue;
        const Compression done = Compress(*attachment, limit);
        store = store || done.store;
        VylTextAttachment::For(done.replacement).SetAttachment(text, run.start, run.length);
    }
    // Once for all pictures: each store would write the same text again.
    if (store)
        SetRTFD(text);
}

AttachmentRef NodeText::GetPicture(int32_t n) const
{
    const Content* content = GetContent();
    return content ? content->GetPicture(n) : nullptr;
}

int32_t NodeText::GetPicturePosition(int32_t n) const
{
    const Content* content = GetContent();
    return content ? content->GetPicturePosition(n) : 0;
}

// The back end's image is already top-down, so it needs no flipped copy.
std::unique_ptr<SImage> NodeText::FirstImage() const
{
    if (!GetContent())
        return nullptr;
    const StyledText text = CreateAttributedString();
    for (const StyledText::CharacterRun& run : text.Runs()) {
        const VylTextAttachment attachment = VylTextAttachment::For(run.style.attachment);
        if (attachment.Valid())
            return ImageBackend::Current().Decode(attachment.FileWrapper()->Contents());
    }
    return nullptr;
}

Node::PictureData NodeText::GetPicture() const { return Valid() ? note_->GetPictureData() : nullptr; }

void NodeText::SetPicture(Node::PictureData data) const
{
    if (Valid())
        note_->SetPicture(std::move(data));
}

std::unique_ptr<SImage> NodeText::GetAdornmentPicture() const
{
    const Node::PictureData data = GetPicture();
    if (!data || data->empty())
        return nullptr;
    return ImageBackend::Current().Decode(
        std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
}

std::string NodeText::AdornmentImageKey() const
{
    if (Invalid())
        return {};
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, GetUnsignedLong("ID"));
    return "img_" + std::string(digits, written.ptr);
}
