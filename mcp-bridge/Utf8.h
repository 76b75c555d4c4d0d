#pragma once

#include <string>
#include <string_view>

// The few text rules the bridge needs of its own: it shares no code with the
// application, so it checks UTF-8 and writes JSON strings here.
class Utf8 {
public:
    // Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms,
    // no surrogates, nothing above U+10FFFF.
    static bool IsValid(std::string_view bytes);
    // Appends the text as a double-quoted JSON string, with the double quote, the
    // backslash and every control character escaped.
    static void AppendJsonString(std::string& out, std::string_view text);
};
