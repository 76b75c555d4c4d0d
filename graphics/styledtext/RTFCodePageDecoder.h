#pragma once

#include <cstdint>
#include <string>

struct UConverter;

// Turns the characters an RTF text writes as escapes into UTF-8: bytes of the
// document's code page, decoded through ICU, and UTF-16 units. Both are kept
// in the order they came, so that surrogate halves written as two escapes pair up.
class RTFCodePageDecoder {
public:
    RTFCodePageDecoder() = default;
    ~RTFCodePageDecoder();
    RTFCodePageDecoder(const RTFCodePageDecoder&) = delete;
    RTFCodePageDecoder& operator=(const RTFCodePageDecoder&) = delete;

    // The page the document names; it takes effect with the first byte decoded.
    void SetCodePage(int32_t page) { codePage = page; }
    void AddByte(char byte) { bytes.push_back(byte); }
    void AddUnit(char16_t unit);
    bool Empty() const { return bytes.empty() && units.empty(); }
    // The characters waiting, as UTF-8; unpaired surrogates become U+FFFD.
    std::string Take();

private:
    void DecodeBytes();
    bool OpenConverter();

    std::string bytes;
    std::u16string units;
    int32_t codePage = 1252;
    UConverter* converter = nullptr;
};
