#include "foundation/unicode/Utf16.h"

#include <cstring>

namespace {

constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateLast = 0xDFFF;
constexpr char32_t kSupplementaryFirst = 0x10000;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The offset of the first byte at or after `offset` that is not ASCII, eight bytes at a time.
size_t SkipAscii(std::string_view utf8, size_t offset)
{
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    while (offset + 8 <= utf8.size()) {
        uint64_t word;
        std::memcpy(&word, utf8.data() + offset, 8);
        if (word & kHighBits)
            break;
        offset += 8;
    }
    while (offset < utf8.size() && static_cast<unsigned char>(utf8[offset]) < 0x80)
        ++offset;
    return offset;
}

// NextCodePoint, in a form that the loops over whole texts inline.
inline int32_t DecodeAt(std::string_view utf8, size_t& offset)
{
    if (offset >= utf8.size())
        return -1;
    auto byteAt = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const unsigned char lead = byteAt(offset);
    if (lead < 0x80) {
        ++offset;
        return lead;
    }
    // Well-formed sequences only: the ranges of the second byte exclude
    // overlong forms, surrogates and values past U+10FFFF.
    size_t trailing = 0;
    char32_t codePoint = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailing = 2;
        codePoint = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailing = 3;
        codePoint = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return -1;
    }
    if (utf8.size() - offset <= trailing)
        return -1;
    for (size_t i = 1; i <= trailing; ++i) {
        const unsigned char byte = byteAt(offset + i);
        if (byte < low || byte > high)
            return -1;
        low = 0x80;
        high = 0xBF;
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    offset += trailing + 1;
    return static_cast<int32_t>(codePoint);
}

size_t UnitsOf(int32_t codePoint) { return codePoint >= static_cast<int32_t>(kSupplementaryFirst) ? 2 : 1; }

// One step over the text: the bytes and UTF-16 units of the character at `offset`.
// An ill-formed byte counts as one byte and one unit, so walks always advance.
struct Step {
    size_t bytes;
    size_t units;
};

Step StepAt(std::string_view utf8, size_t offset)
{
    size_t next = offset;
    int32_t codePoint = DecodeAt(utf8, next);
    if (codePoint < 0)
        return {1, 1};
    return {next - offset, UnitsOf(codePoint)};
}

} // namespace

int32_t Utf16::NextCodePoint(std::string_view utf8, size_t& offset) { return DecodeAt(utf8, offset); }

bool Utf16::IsValidUtf8(std::string_view utf8)
{
    size_t offset = 0;
    while (offset < utf8.size()) {
        offset = SkipAscii(utf8, offset);
        if (offset < utf8.size() && DecodeAt(utf8, offset) < 0)
            return false;
    }
    return true;
}

std::optional<std::u16string> Utf16::FromUtf8(std::string_view utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    size_t offset = 0;
    while (offset < utf8.size()) {
        const int32_t codePoint = NextCodePoint(utf8, offset);
        if (codePoint < 0)
            return std::nullopt;
        if (codePoint < static_cast<int32_t>(kSupplementaryFirst)) {
            out.push_back(static_cast<char16_t>(codePoint));
            continue;
        }
        const char32_t bits = static_cast<char32_t>(codePoint) - kSupplementaryFirst;
        out.push_back(static_cast<char16_t>(kSurrogateFirst + (bits >> 10)));
        out.push_back(static_cast<char16_t>(kLowSurrogateFirst + (bits & 0x3FF)));
    }
    return out;
}

namespace {

// Writes the UTF-8 form of a code point at `out` and returns the end of what it wrote.
char* EncodeUtf8(char* out, char32_t codePoint)
{
    auto put = [&out](char32_t byte) { *out++ = static_cast<char>(byte); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < kSupplementaryFirst) {
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
    return out;
}

} // namespace

void Utf16::AppendUtf8(std::string& utf8, char32_t codePoint)
{
    char bytes[4];
    utf8.append(bytes, static_cast<size_t>(EncodeUtf8(bytes, codePoint) - bytes));
}

std::optional<std::string> Utf16::ToUtf8(std::u16string_view utf16)
{
    // At most three bytes per code unit (a surrogate pair takes four for two units).
    std::string out(utf16.size() * 3, '\0');
    char* write = out.data();
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (unit < 0x80) {
            *write++ = static_cast<char>(unit);
            continue;
        }
        if (unit < kSurrogateFirst || unit > kSurrogateLast) {
            write = EncodeUtf8(write, unit);
            continue;
        }
        if (!IsHighSurrogate(unit) || i + 1 == utf16.size() || !IsLowSurrogate(utf16[i + 1]))
            return std::nullopt;
        write = EncodeUtf8(write,
            kSupplementaryFirst + (((unit - kSurrogateFirst) << 10) | (utf16[++i] - kLowSurrogateFirst)));
    }
    out.resize(static_cast<size_t>(write - out.data()));
    return out;
}

namespace {

struct Position {
    size_t bytes;
    size_t units;
};

// Walks whole characters from the start for as long as `fits` accepts the position after the next one.
template <class Fits> Position Walk(std::string_view utf8, Fits fits)
{
    Position at{0, 0};
    while (at.bytes < utf8.size()) {
        const Step step = StepAt(utf8, at.bytes);
        const Position next{at.bytes + step.bytes, at.units + step.units};
        if (!fits(next))
            break;
        at = next;
    }
    return at;
}

} // namespace

size_t Utf16::Length(std::string_view utf8)
{
    return Walk(utf8, [](Position) { return true; }).units;
}

size_t Utf16::Utf8Offset(std::string_view utf8, size_t utf16Offset)
{
    return Walk(utf8, [utf16Offset](Position next) { return next.units <= utf16Offset; }).bytes;
}

size_t Utf16::Utf16Offset(std::string_view utf8, size_t utf8Offset)
{
    return Walk(utf8, [utf8Offset](Position next) { return next.bytes <= utf8Offset; }).units;
}

size_t Utf16::LastCharacterStart(std::string_view utf8)
{
    if (utf8.empty())
        return 0;
    size_t start = utf8.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(utf8[start]) & 0xC0) == 0x80)
        --start;
    return start;
}
