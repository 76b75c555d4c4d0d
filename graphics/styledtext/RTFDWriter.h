#pragma once

#include "graphics/styledtext/StyledText.h"

#include <string>

// Writes rich text as flattened RTFD: the text as RTF under "TXT.rtf" and one
// folder entry per attached file, so that RTFDReader gives the same text back.
class RTFDWriter {
public:
    // A text still holding the RTFD it was read from gives those bytes exactly.
    static std::string Write(const StyledText& text);
};
