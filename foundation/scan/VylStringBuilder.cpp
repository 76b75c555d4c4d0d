#include "foundation/scan/VylStringBuilder.h"

#include "foundation/scan/VylString.h"
#include "foundation/unicode/Utf16.h"

#include <unicode/unistr.h>

namespace {

// A surrogate's three bytes begin 0xED 0xA0..0xBF; no UTF-8 character does.
bool IsSurrogateAt(std::string_view buffer, size_t offset)
{
    return offset + 1 < buffer.size() && static_cast<unsigned char>(buffer[offset]) == 0xED
        && static_cast<unsigned char>(buffer[offset + 1]) >= 0xA0;
}

bool HasSurrogate(std::string_view buffer)
{
    for (size_t at = buffer.find('\xED'); at != std::string_view::npos; at = buffer.find('\xED', at + 1)) {
        if (IsSurrogateAt(buffer, at))
            return true;
    }
    return false;
}

// The code unit or units of the character whose bytes start at `offset`; moves `offset` past it.
// The buffer holds whole characters only, each written by Utf16::AppendUtf8.
void AppendUnitsAt(std::string_view buffer, size_t& offset, std::u16string& units)
{
    const auto byte = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(buffer[i])); };
    const char32_t lead = byte(offset);
    if (lead < 0x80) {
        units.push_back(static_cast<char16_t>(lead));
        offset += 1;
    } else if (lead < 0xE0) {
        units.push_back(static_cast<char16_t>(((lead & 0x1F) << 6) | (byte(offset + 1) & 0x3F)));
        offset += 2;
    } else if (lead < 0xF0) {
        units.push_back(static_cast<char16_t>(
            ((lead & 0x0F) << 12) | ((byte(offset + 1) & 0x3F) << 6) | (byte(offset + 2) & 0x3F)));
        offset += 3;
    } else {
        const char32_t bits = (((lead & 0x07) << 18) | ((byte(offset + 1) & 0x3F) << 12)
                                  | ((byte(offset + 2) & 0x3F) << 6) | (byte(offset + 3) & 0x3F))
            - 0x10000;
        units.push_back(static_cast<char16_t>(0xD800 + (bits >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + (bits & 0x3FF)));
        offset += 4;
    }
}

} // namespace

void VylStringBuilder::addOther(char16_t unit)
{
    if (unit == 0 || (unit >= 0xD800 && unit <= 0xDFFF))
        mayHoldNulOrSurrogate_ = true;
    // A low surrogate right after a lone high one (0xED 0xA0..0xAF) completes the pair:
    // the two become one four-byte character.
    const size_t size = data_.size();
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (low && size >= 3 && IsSurrogateAt(data_, size - 3)
        && static_cast<unsigned char>(data_[size - 2]) < 0xB0) {
        const char32_t highBits = ((static_cast<unsigned char>(data_[size - 2]) & 0x0F) << 6)
            | (static_cast<unsigned char>(data_[size - 1]) & 0x3F);
        data_.resize(size - 3);
        Utf16::AppendUtf8(data_, 0x10000 + (highBits << 10) + (unit - 0xDC00));
        return;
    }
    Utf16::AppendUtf8(data_, unit);
}

void VylStringBuilder::addString(std::u16string_view text)
{
    for (char16_t unit : text)
        add(unit);
}

void VylStringBuilder::adds(std::string_view utf8)
{
    utf8 = utf8.substr(0, utf8.find('\0'));
    // Valid UTF-8 holds no surrogate, so nothing in it can complete a pair.
    if (Utf16::IsValidUtf8(utf8))
        data_.append(utf8);
}

void VylStringBuilder::removeLastCharacter() { data_.resize(Utf16::LastCharacterStart(data_)); }

std::u16string VylStringBuilder::value() const
{
    std::u16string units;
    units.reserve(data_.size());
    for (size_t offset = 0; offset < data_.size();)
        AppendUnitsAt(data_, offset, units);
    return units;
}

void VylStringBuilder::setData(std::u16string_view data)
{
    data_.clear();
    mayHoldNulOrSurrogate_ = false;
    addString(data);
}

std::string VylStringBuilder::Utf8Form(std::string buffer)
{
    // A lone surrogate anywhere leaves the text without a UTF-8 form; nothing after a U+0000 survives.
    if (HasSurrogate(buffer))
        return {};
    const size_t nul = buffer.find('\0');
    if (nul != std::string::npos)
        buffer.resize(nul);
    return buffer;
}

std::string VylStringBuilder::lowerCaseStringValue() const
{
    const std::u16string units = value();
    icu::UnicodeString text(units.data(), static_cast<int32_t>(units.size()));
    text.toLower();
    return VylString::For(std::u16string_view(text.getBuffer(), static_cast<size_t>(text.length())));
}
