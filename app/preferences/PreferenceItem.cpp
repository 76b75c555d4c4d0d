/*
 * Frames a preference's value as an XML element and feeds an element's text back to the item.
 * ToXML and FromXML do the framing, while subclasses supply the value through PutValue and
 * FromStream. Encode and FirstLineAfterSeparator are helpers for items whose value is text.
 */
#include "app/preferences/PreferenceItem.h"

#include "foundation/unicode/Utf16.h"

#include <locale>
#include <sstream>

namespace {

// Bytes below 128 that are written as they are.
bool IsPlainAscii(unsigned char byte)
{
    // Tested first because these three are printable and would pass the range check below.
    if (byte == '&' || byte == '<' || byte == '>')
        return false;
    return byte >= 0x20 || byte == '\t' || byte == '\n' || byte == '\r';
}

// Gives an empty text for any other byte, which is how Encode drops control bytes.
std::string_view Entity(unsigned char byte)
{
    switch (byte) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    default: return {};
    }
}

bool IsCharacterXMLCarries(int32_t codePoint)
{
    return codePoint >= 0 && codePoint != 0xFFFE && codePoint != 0xFFFF;
}

} // namespace

void PreferenceItem::FromStream(std::istream&) {}

void PreferenceItem::PutValue(std::ostream&) const {}

// The name goes out unencoded, so it must be a legal element name. The classic locale keeps digit
// grouping out of formatted numbers.
std::string PreferenceItem::ToXML() const
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << '<' << name_ << " > ";
    PutValue(stream);
    stream << "</" << name_ << ">\n";
    return stream.str();
}

// An empty text leaves the member untouched. The separator stays in the stream: numeric extraction
// skips it as a blank, and FirstLineAfterSeparator cuts it off.
void PreferenceItem::FromXML(std::string_view text)
{
    if (text.empty())
        return;
    std::istringstream stream{std::string(text)};
    stream.imbue(std::locale::classic());
    FromStream(stream);
}

std::string PreferenceItem::Encode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 128) {
            ++i;
            if (IsPlainAscii(byte))
                out.push_back(static_cast<char>(byte));
            else
                out.append(Entity(byte));
            continue;
        }
        // NextCodePoint moves i past the character, so start is kept to copy its bytes unchanged;
        // for a two-byte character i - start is 2.
        const size_t start = i;
        const int32_t codePoint = Utf16::NextCodePoint(text, i);
        if (codePoint < 0)
            ++i; // a byte that belongs to no UTF-8 character
        else if (IsCharacterXMLCarries(codePoint))
            out.append(text.substr(start, i - start));
    }
    return out;
}

void PreferenceItem::Write(std::ostream& stream, std::string_view text)
{
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string PreferenceItem::FirstLineAfterSeparator(std::istream& stream, std::size_t maxChars)
{
    std::string line;
    char c = 0;
    // The size is tested before get, so nothing past the limit is consumed. The separator counts
    // toward it: a limit of 1022 leaves 1021 characters.
    while (line.size() < maxChars && stream.get(c) && c != '\n')
        line.push_back(c);
    // substr(1) on an empty string would throw, hence the test.
    return line.empty() ? line : line.substr(1);
}
