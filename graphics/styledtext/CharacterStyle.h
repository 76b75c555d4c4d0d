#pragma once

#include "graphics/PColor.h"
#include "graphics/styledtext/Attachment.h"

#include <cstdint>
#include <optional>
#include <string>

// The look of one run of characters in rich text: the font as a font
// description names it (face, point size, bold and italic), colours, the line
// decorations, the baseline shift, and the link or attached file the
// characters stand for.
struct CharacterStyle {
    enum class Script : int8_t { kNone = 0, kSuperscript = 1, kSubscript = -1 };

    // Empty when the text names no font.
    std::string face;
    float size = 12;
    // Bold and italic bits as font descriptions count them (SFont::kBoldStyle, kItalicStyle).
    int32_t traits = 0;
    // Absent: the text's default colour (no background).
    std::optional<PColor> foreground;
    std::optional<PColor> background;
    bool underline = false;
    bool strike = false;
    Script script = Script::kNone;
    // The URL the characters link to; empty when they are no link.
    std::string link;
    // The file each attachment character (U+FFFC) of the run stands for.
    AttachmentRef attachment;

    bool IsBold() const;
    bool IsItalic() const;
    // Attachments compare by their values, so texts read twice compare equal.
    bool operator==(const CharacterStyle& other) const;
};
