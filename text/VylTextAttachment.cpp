#include "text/VylTextAttachment.h"

#include "graphics/imagecodec/ImageCodec.h"

#include <cstdint>
#include <span>
#include <utility>

VylTextAttachment::VylTextAttachment(AttachmentRef attachment) : attachment(std::move(attachment)) {}

VylTextAttachment VylTextAttachment::For(AttachmentRef attachment)
{
    return VylTextAttachment(std::move(attachment));
}

VylTextAttachment VylTextAttachment::CreateAttachmentWithDataOfType(std::string data, std::string type)
{
    // Named after its type, so that the type survives a store and a read of the text.
    std::string name = Attachment::NameForFileType(type);
    return VylTextAttachment(Attachment::Make(std::move(name), std::move(data), std::move(type), false));
}

std::string VylTextAttachment::FileType() const
{
    return attachment ? attachment->FileType() : std::string();
}

std::optional<DecodedImage> VylTextAttachment::ImageAt(size_t /*characterIndex*/) const
{
    if (!attachment)
        return std::nullopt;
    const std::string& bytes = attachment->Contents();
    // A file that is no picture is drawn by the interface; the core has no drawing back end.
    return ImageCodec::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

void VylTextAttachment::SetAttachment(StyledText& text, size_t location, size_t length) const
{
    if (!attachment)
        return;
    text.RestyleRange(location, length, [this](CharacterStyle& style) { style.attachment = attachment; });
}
