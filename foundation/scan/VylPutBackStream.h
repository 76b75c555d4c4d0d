#pragma once

#include "foundation/scan/VylCharacter.h"

#include <cstddef>
#include <cstdint>
#include <string>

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
    VylCharacter get()
    {
        if (hasPutBack_) {
            hasPutBack_ = false;
            return putBackChar_;
        }
        if (hasPeek_) {
            hasPeek_ = false;
            return peekChar_;
        }
        if (skippingWhitespace_)
            return getSkippingWhitespace();
        return readCharacter();
    }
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
    VylCharacter readCharacter()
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
    VylCharacter readMultiByteCharacter();
    VylCharacter getSkippingWhitespace();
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
