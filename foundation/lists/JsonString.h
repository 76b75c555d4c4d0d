#pragma once

#include <string>
#include <string_view>

// The one JSON string writer of the system: set values written as JSON arrays
// and every string of the JSON writer go through it, so whatever they are
// given comes out as a valid JSON string in valid UTF-8.
class JsonString {
public:
    // Appends the text as a double-quoted JSON string: the double quote, the
    // backslash and every control character escaped, and each byte that is no
    // part of a well-formed UTF-8 sequence replaced by U+FFFD.
    static void Append(std::string& out, std::string_view text);
};
