/*
 * Gathers escaped characters as code page bytes and UTF-16 units until Take turns them into UTF-8.
 * Bytes wait together because one character may span several of them, and they are decoded before
 * a unit is added so that the order holds. The ICU converter opens at the first decoding and
 * stays, so a later page change does not affect it.
 */
#include "graphics/styledtext/RTFCodePageDecoder.h"

#include "foundation/unicode/Utf16.h"

#include <unicode/ucnv.h>

#include <charconv>

RTFCodePageDecoder::~RTFCodePageDecoder()
{
    if (converter)
        ucnv_close(converter);
}

void RTFCodePageDecoder::AddUnit(char16_t unit)
{
    if (!bytes.empty())
        DecodeBytes();
    units.push_back(unit);
}

std::string RTFCodePageDecoder::Take()
{
    if (!bytes.empty())
        DecodeBytes();
    std::string utf8;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t codePoint = units[i];
        const bool high = codePoint >= 0xD800 && codePoint <= 0xDBFF;
        // The halves D83D and DE00 give 0x10000 + 0xF400 + 0x200 = U+1F600; the increment consumes
        // the second half.
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (units[++i] - 0xDC00);
        else if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
            codePoint = 0xFFFD;
        Utf16::AppendUtf8(utf8, codePoint);
    }
    units.clear();
    return utf8;
}

void RTFCodePageDecoder::DecodeBytes()
{
    if (!converter && !OpenConverter()) {
        // Without a converter each byte becomes the code point of the same number.
        for (char byte : bytes)
            units.push_back(static_cast<unsigned char>(byte));
        bytes.clear();
        return;
    }
    std::u16string decoded(bytes.size() * 2 + 2, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t count = ucnv_toUChars(converter, reinterpret_cast<UChar*>(decoded.data()),
        static_cast<int32_t>(decoded.size()), bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    // When ICU reports an error, the whole batch of bytes adds nothing.
    if (U_SUCCESS(status))
        units.insert(units.end(), decoded.begin(), decoded.begin() + count);
    bytes.clear();
}

// The code page the document names, Windows Latin 1 when ICU does not know it.
bool RTFCodePageDecoder::OpenConverter()
{
    for (int32_t page : {codePage, 1252}) {
        char name[16] = "cp";
        // Page 1252 gives "cp1252"; the held-back last byte keeps the name terminated.
        std::to_chars(name + 2, name + sizeof name - 1, page);
        UErrorCode status = U_ZERO_ERROR;
        converter = ucnv_open(name, &status);
        if (U_SUCCESS(status) && converter)
            return true;
        converter = nullptr;
    }
    return false;
}
