/*
 * Builds a quoted JSON string in one forward pass. A byte below 0x80 is escaped or copied alone; a
 * byte from 0x80 up goes to the UTF-8 decoder, and a sequence it accepts is copied with its bytes
 * unchanged.
 */
#include "foundation/lists/JsonString.h"

#include "foundation/unicode/Utf16.h"

#include <cstddef>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

void AppendEscaped(std::string& out, unsigned char c)
{
    static constexpr char hex[] = "0123456789abcdef";
    switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
    }
    out += "\\u00";
    out += hex[c >> 4];
    out += hex[c & 0xF];
}

bool NeedsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

} // namespace

void JsonString::Append(std::string& out, std::string_view text)
{
    out += '"';
    size_t offset = 0;
    while (offset < text.size()) {
        const auto byte = static_cast<unsigned char>(text[offset]);
        if (byte < 0x80) {
            if (NeedsEscape(byte))
                AppendEscaped(out, byte);
            else
                out += static_cast<char>(byte);
            ++offset;
            continue;
        }
        const size_t start = offset;
        if (Utf16::NextCodePoint(text, offset) < 0) {
            out += kReplacement;
            ++offset;
            continue;
        }
        out.append(text.substr(start, offset - start));
    }
    out += '"';
}
