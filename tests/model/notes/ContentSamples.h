/*
 * Builds styled text, its RTF and RTFD forms and sample attachments for tests, with one font
 * throughout, so that a sample varies only in text, size or attachments.
 */
#pragma once

#include "graphics/styledtext/Attachment.h"
#include "graphics/styledtext/RTFDWriter.h"
#include "graphics/styledtext/RTFWriter.h"
#include "graphics/styledtext/StyledText.h"

#include <string>
#include <string_view>
#include <vector>

// Stored rich text for the text store's tests, written by the codecs the store reads with.
namespace ContentSamples {

inline CharacterStyle Font(float size = 12)
{
    CharacterStyle style;
    style.face = "Helvetica";
    style.size = size;
    return style;
}

inline std::string RTF(std::string_view text, float size = 12)
{
    return RTFWriter::Write(StyledText(text, Font(size)));
}

inline std::string RTFD(const StyledText& text) { return RTFDWriter::Write(text); }

// Plain text gets the common font first and then takes the same path as styled text.
inline std::string RTFD(std::string_view text) { return RTFD(StyledText(text, Font())); }

inline AttachmentRef Picture() { return Attachment::Make("image.png", "not really a png", "public.png"); }

inline AttachmentRef Checkbox()
{
    return Attachment::Make("checkmark", "<?xml version=\"1.0\"?><checkbox checked=\"1\"/>", "public.xml");
}

inline AttachmentRef Expression() { return Attachment::Make("expression", "$Name", "public.plain-text"); }

// "x" followed by one attachment character per attachment.
inline StyledText WithAttachments(const std::vector<AttachmentRef>& attachments)
{
    // With no attachments the result is just "x"; two give three characters.
    StyledText text("x", Font());
    for (const AttachmentRef& attachment : attachments) {
        // A fresh style for each attachment keeps it on its own character and off the leading "x".
        CharacterStyle style = Font();
        style.attachment = attachment;
        text.Append("\xEF\xBF\xBC", style);
    }
    return text;
}

} // namespace ContentSamples
