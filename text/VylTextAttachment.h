#pragma once

#include "graphics/imagecodec/DecodedImage.h"
#include "graphics/styledtext/Attachment.h"
#include "graphics/styledtext/StyledText.h"

#include <cstddef>
#include <optional>
#include <string>

// How the text pane's neighbours handle a file in note text: a wrapper that may
// hold no attachment, answers for it, and places it over a range of styled
// text. The attachment is an immutable shared value, so the wrapper needs no
// lock or queue of its own.
class VylTextAttachment {
public:
    // Wraps an attachment; none is allowed and makes an invalid wrapper.
    static VylTextAttachment For(AttachmentRef attachment);
    // A wrapper around a new, nameless attachment of the data and type, shown as
    // itself rather than as an icon.
    static VylTextAttachment CreateAttachmentWithDataOfType(std::string data, std::string type);

    bool Valid() const { return attachment != nullptr; }
    // The attachment itself (name, bytes, type); none without one.
    const AttachmentRef& FileWrapper() const { return attachment; }
    // The type identifier; empty without an attachment.
    std::string FileType() const;
    // The picture the attachment's bytes hold, decoded. Any other file is drawn
    // by the interface, which the core does not have, so it gives none.
    std::optional<DecodedImage> ImageAt(size_t characterIndex) const;
    // Puts this attachment over the range (UTF-16 units, clipped to the text) in
    // place of whatever attachment was there; the characters stay. Nothing
    // happens without an attachment.
    void SetAttachment(StyledText& text, size_t location, size_t length) const;

private:
    explicit VylTextAttachment(AttachmentRef attachment);

    AttachmentRef attachment;
};
