#pragma once

#include "graphics/styledtext/RTFReader.h"

#include <string>
#include <string_view>

// What fields and attachment references in an RTF text point at: the
// instruction of the field being read, whose HYPERLINK target the field's
// result links to, and the file name of an attachment reference.
class RTFReferences {
public:
    void StartField() { instruction.clear(); }
    void AddInstruction(std::string_view utf8) { instruction.append(utf8); }
    // The URL of the field's HYPERLINK instruction; empty for other fields.
    std::string Link() const;

    void StartAttachment() { attachmentName.clear(); }
    void AddAttachmentName(std::string_view utf8) { attachmentName.append(utf8); }
    // The file the lookup finds for the name read, else an attachment of that
    // name without contents. Starts a new name.
    AttachmentRef TakeAttachment(const RTFReader::AttachmentLookup& lookup);

private:
    std::string instruction;
    std::string attachmentName;
};
