#pragma once

#include "graphics/styledtext/StyledText.h"

#include <functional>
#include <string>

// Writes rich text as RTF in the dialect of the platform's text system, the
// one RTFReader reads: font and colour tables with the expanded colour table
// (16-bit channels and opacity survive), paragraph and character controls,
// hyperlink fields, and an attachment reference for every attached file.
class RTFWriter {
public:
    // The name under which an attachment's file is stored beside the RTF.
    using AttachmentNamer = std::function<std::string(const Attachment&)>;

    // A text still holding the RTF it was read from gives those bytes. Without a
    // namer, attachments are referenced by their own names and their contents are
    // not written: the attachment characters keep their places.
    static std::string Write(const StyledText& text, const AttachmentNamer& namer = {});
};
