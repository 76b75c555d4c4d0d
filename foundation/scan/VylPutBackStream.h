#pragma once

#include "foundation/scan/AsciiStops.h"
#include "foundation/scan/VylCharacter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The character stream under every scanner: its own copy of the UTF-8 bytes,
// the read position, one put-back and one peek slot, and the failed and
// whitespace-mode flags. Several stores share one stream, so a token reader
// made over a scanner consumes that scanner's characters.
class VylPutBackStream {
public:
    // A stream over the bytes, both slots empty, all flags off. The bytes are
    // expected to be valid UTF-8; an undecodable sequence reads as the end.
    explicit VylPutBackStream(std::string bytes);

    // The next character: put-back slot, then peek slot, then (after skipping
    // white space in whitespace mode) the bytes. The first read past the end
    // gives a new end marker and fails the stream; later reads give no character.
    VylCharacter get();
    // The characters that get() would deliver next as plain ASCII (a peeked one
    // first), up to the first that `stops` holds, which stays next; taken at once
    // from the bytes. None while a put-back character is pending, in whitespace
    // mode or once failed.
    std::string_view takeAsciiRun(const AsciiStops& stops);
    // The next character without taking it; at the end of the bytes a new end
    // marker that is neither stored nor fails the stream.
    VylCharacter peek();
    // Takes white space (isSpace) up to the first other character, which stays next.
    void skipWhitespace();
    // A character is pending in a slot, or the stream has not failed.
    bool good() const { return hasPutBack_ || hasPeek_ || !failed_; }
    // What a store reports: a pending peeked character does not count, so eof is
    // already true once the last character has been peeked.
    bool storeGood() const { return hasPutBack_ || !failed_; }
    bool storeEof() const { return !hasPutBack_ && atEnd_; }

    // The byte source: at its end once a read consumed its last byte or found
    // none (so an empty source is not at its end before its first read).
    bool atEnd() const { return atEnd_; }
    bool hasBytesAvailable() const { return position_ < bytes_.size(); }

    bool failed() const { return failed_; }
    bool skippingWhitespace() const { return skippingWhitespace_; }
    void setSkippingWhitespace(bool on) { skippingWhitespace_ = on; }
    bool hasPutBack() const { return hasPutBack_; }
    bool hasPeek() const { return hasPeek_; }
    // Fills the put-back slot, replacing a character still pending there.
    void putBack(VylCharacter c)
    {
        putBackChar_ = c;
        hasPutBack_ = true;
    }

private:
    // Decodes one character from the bytes (ASCII inline, the rest out of line).
    VylCharacter readCharacter();
    VylCharacter readMultiByteCharacter();
    // The general case of skipWhitespace: peeks through the slots, decodes any character.
    void skipWhitespaceFromSlots();
    // Slots first, then the bytes; never skips white space.
    VylCharacter take();
    VylCharacter peekWithoutSkipping();

    std::string bytes_;
    size_t position_ = 0;
    bool atEnd_ = false;
    bool failed_ = false;
    bool skippingWhitespace_ = false;
    bool hasPutBack_ = false;
    bool hasPeek_ = false;
    VylCharacter putBackChar_;
    VylCharacter peekChar_;
};

// The per-character path, inline: every scanner reads through it.

inline VylCharacter VylPutBackStream::get()
{
    if (skippingWhitespace_ && !hasPutBack_ && !hasPeek_)
        skipWhitespace();
    return take();
}

inline VylCharacter VylPutBackStream::take()
{
    if (hasPutBack_) {
        hasPutBack_ = false;
        return putBackChar_;
    }
    if (hasPeek_) {
        hasPeek_ = false;
        return peekChar_;
    }
    return readCharacter();
}

inline std::string_view VylPutBackStream::takeAsciiRun(const AsciiStops& stops)
{
    if (hasPutBack_ || skippingWhitespace_ || failed_)
        return {};
    size_t first = position_;
    if (hasPeek_) {
        // A peeked plain ASCII character is the byte just before the read position.
        const char16_t unit = peekChar_.character();
        if (peekChar_.kind() != VylCharacter::Kind::Plain || unit >= 0x80
            || stops.StopsAt(static_cast<char>(unit)))
            return {};
        hasPeek_ = false;
        --first;
    }
    // NUL stops every run, so the string's terminating NUL ends the scan at the end of the bytes.
    const char* stop = bytes_.data() + position_;
    while (!stops.StopsAt(*stop))
        ++stop;
    const char* const start = bytes_.data() + first;
    const auto length = static_cast<size_t>(stop - start);
    position_ = first + length;
    if (length > 0 && position_ == bytes_.size())
        atEnd_ = true;
    return {start, length};
}

inline VylCharacter VylPutBackStream::peek()
{
    if (skippingWhitespace_ && !hasPutBack_ && !hasPeek_)
        skipWhitespace();
    return peekWithoutSkipping();
}

inline void VylPutBackStream::skipWhitespace()
{
    // The common cases here: a peeked character that is not white space, and
    // ASCII read straight from the bytes while no slot is full.
    if (!hasPutBack_ && hasPeek_ && !peekChar_.isSpace())
        return;
    if (!hasPutBack_ && !hasPeek_ && !failed_) {
        while (position_ < bytes_.size() && static_cast<unsigned char>(bytes_[position_]) < 0x80) {
            const VylCharacter c = readCharacter();
            if (!c.isSpace()) {
                peekChar_ = c;
                hasPeek_ = true;
                return;
            }
        }
    }
    skipWhitespaceFromSlots();
}

inline VylCharacter VylPutBackStream::readCharacter()
{
    if (failed_)
        return VylCharacter::None();
    if (position_ < bytes_.size()) {
        auto byte = static_cast<unsigned char>(bytes_[position_]);
        if (byte < 0x80) {
            if (++position_ == bytes_.size())
                atEnd_ = true;
            return VylCharacter::For(byte);
        }
    }
    return readMultiByteCharacter();
}

inline VylCharacter VylPutBackStream::peekWithoutSkipping()
{
    if (hasPutBack_)
        return putBackChar_;
    if (hasPeek_)
        return peekChar_;
    if (atEnd_)
        return VylCharacter::Eof();
    peekChar_ = readCharacter();
    hasPeek_ = true;
    return peekChar_;
}
