#pragma once

#include <string>
#include <string_view>

// The single-byte encoding of older Macintosh text files. Files that are not
// UTF-8 are read as this encoding, which gives every byte a character, so
// reading such a file never fails.
class MacRoman {
public:
    static std::string ToUtf8(std::string_view bytes);
};
