#pragma once

#include "graphics/styledtext/StyledText.h"

#include <optional>
#include <string_view>

// Reads flattened RTFD, the form in which notes store rich text with attached
// files: a serialized folder whose "TXT.rtf" holds the text and whose other
// entries hold the files its attachment references name.
class RTFDReader {
public:
    static constexpr std::string_view kSignature = "rtfd";
    static constexpr std::string_view kTextKey = "TXT.rtf";
    static constexpr std::string_view kContentsKey = "..";
    static constexpr std::string_view kPreferredNameKey = "__@PreferredName@__";
    static constexpr std::string_view kUTF8PreferredNameKey = "__@UTF8PreferredName@__";

    // No value when the bytes are no flattened RTFD or its text is no RTF, so the
    // caller can fall back to other forms. With keepBytes the text keeps the bytes,
    // and RTFDWriter gives them back until the text is edited.
    static std::optional<StyledText> Read(std::string_view rtfd, bool keepBytes = false);
};
