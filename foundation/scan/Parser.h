#pragma once

#include "foundation/scan/AsciiStops.h"
#include "foundation/scan/ParserStore.h"
#include "foundation/scan/VylCharacter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// The base of every scanner: reads characters from a ParserStore with
// look-ahead and put-back, offers a few reading operations, and records one
// error text that the caller inspects when done (reading never stops for an
// error). A scanner made over another one shares its stream, which is how
// every token reader consumes its caller's characters.
class Parser {
public:
    // Over a UTF-8 text; whitespace mode off.
    explicit Parser(std::string_view utf8);
    // Over a platform (UTF-16) string; whitespace mode off.
    explicit Parser(std::u16string_view text);
    // Sharing the stream of `other`; whitespace mode unchanged.
    explicit Parser(Parser& other);
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
    virtual ~Parser();

    bool good() const { return stream().storeGood(); }
    bool eof() const { return stream().storeEof(); }
    bool OK() const { return error_.empty(); }
    void Ignore(int64_t n) { store_.Ignore(n); }
    // Consumes up to and including the first `c`; records
    // "unterminated expression: expected <c>" and returns false when it is missing.
    bool Munch(char16_t c);
    // The rest of a string quoted by `quote`, whose opening quote is already taken.
    std::string GetQuote(char quote);
    void Error(std::string text) { error_ = std::move(text); }
    std::string GetError() const { return error_; }
    // Every remaining character, backslashes as written.
    std::string Rest();

    // The next character, a backslash pair read as one backslash.
    VylCharacter Get()
    {
        VylCharacter c = GetRaw();
        if (!c.is(u'\\'))
            return c;
        return GetAfterBackslash();
    }
    // The next character exactly as the source delivers it; no character once it has failed.
    VylCharacter GetRaw() { return stream().get(); }
    // The plain ASCII characters that GetRaw would deliver one by one before the
    // first that `stops` holds, taken at once (none while a character is put back
    // or whitespace mode is on): the token readers' way through ordinary text.
    std::string_view GetAsciiRun(const AsciiStops& stops) { return stream().takeAsciiRun(stops); }
    VylCharacter Peek() { return stream().peek(); }
    void PutBack(VylCharacter c) { stream().putBack(c); }
    void PutBack(char16_t unit) { stream().putBack(VylCharacter::For(unit)); }
    void SkipWhitespace() { stream().skipWhitespace(); }
    void SkippingWhitespace(bool on) { stream().setSkippingWhitespace(on); }

    bool NextCharIs(char16_t unit) { return good() && Peek().is(unit); }
    bool NextCharIsSpace() { return good() && Peek().isSpace(); }
    // "." or an ASCII digit.
    bool NextCharIsNumeric();

    ParserStore& GetParserStore() { return store_; }

private:
    VylCharacter GetAfterBackslash();
    // Read directly on the per-character path.
    VylPutBackStream& stream() const { return store_.stream(); }

    std::string error_;
    ParserStoreNew store_;
};
