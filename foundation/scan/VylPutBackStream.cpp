/*
 * Holds the stream's slower paths: decoding characters beyond ASCII, reading at the end of the
 * bytes, and skipping white space through the slots. The inline functions fall back to these.
 */
#include "foundation/scan/VylPutBackStream.h"

#include "foundation/unicode/Utf16.h"

#include <utility>

VylPutBackStream::VylPutBackStream(std::string bytes) : bytes_(std::move(bytes)) {}

VylCharacter VylPutBackStream::readMultiByteCharacter()
{
    if (position_ >= bytes_.size()) {
        atEnd_ = true;
        failed_ = true;
        return VylCharacter::Eof();
    }
    size_t next = position_;
    const int32_t codePoint = Utf16::NextCodePoint(bytes_, next);
    if (codePoint < 0) {
        // An undecodable sequence ends the text: neither it nor anything after it is delivered.
        position_ = bytes_.size();
        atEnd_ = true;
        failed_ = true;
        return VylCharacter::Eof();
    }
    const size_t byteCount = next - position_;
    position_ = next;
    if (position_ == bytes_.size())
        atEnd_ = true;
    // One or two bytes reach at most U+07FF, the range delivered as plain.
    if (byteCount < 3)
        return VylCharacter::For(static_cast<char16_t>(codePoint));
    if (codePoint < 0x10000)
        return VylCharacter::Composed(static_cast<char16_t>(codePoint));
    // U+1F600 leaves bits 0xF600, giving D83D and DE00.
    const auto bits = static_cast<uint32_t>(codePoint) - 0x10000;
    return VylCharacter::Composed(
        static_cast<char16_t>(0xD800 + (bits >> 10)), static_cast<char16_t>(0xDC00 + (bits & 0x3FF)));
}

void VylPutBackStream::skipWhitespaceFromSlots()
{
    // In whitespace mode peek() could call skipWhitespace again and lead back here without end,
    // hence the peek that does not skip.
    while (good()) {
        if (!peekWithoutSkipping().isSpace())
            return;
        take();
    }
}
