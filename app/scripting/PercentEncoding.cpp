/*
 * Escapes text for one part of a URL byte by byte, asking Allowed which bytes may stand as they
 * are.
 */
#include "app/scripting/PercentEncoding.h"

namespace {

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

bool IsSubDelimiter(unsigned char c)
{
    return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos;
}

bool Allowed(unsigned char c, PercentEncoding::Part part)
{
    // A "%" is in none of these sets, so text that is already escaped is escaped again: "%20"
    // becomes "%2520".
    if (IsUnreserved(c) || IsSubDelimiter(c))
        return true;
    return part == PercentEncoding::Part::Path && (c == ':' || c == '@' || c == '/');
}

} // namespace

std::string PercentEncoding::Encode(std::string_view text, Part part)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        // Made unsigned because char may be signed, and a negative value would index outside
        // kDigits; the byte C3 gives "%C3".
        const auto byte = static_cast<unsigned char>(c);
        if (Allowed(byte, part)) {
            encoded += c;
            continue;
        }
        encoded += '%';
        encoded += kDigits[byte >> 4];
        encoded += kDigits[byte & 0x0F];
    }
    return encoded;
}
