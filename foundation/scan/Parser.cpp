/*
 * Provides the reading operations that scanners share on top of a character stream. Helpers such
 * as GetQuote build a second scanner over this one; because the stream is shared, reading here
 * resumes where the helper stopped. Errors are kept per scanner, and a later one replaces an
 * earlier one.
 */
#include "foundation/scan/Parser.h"

#include "foundation/scan/QuoteParser.h"
#include "foundation/scan/VylString.h"
#include "foundation/scan/VylStringBuilder.h"

#include <utility>

Parser::Parser(std::string_view utf8) : store_(utf8) { SkippingWhitespace(false); }

Parser::Parser(std::u16string_view text) : store_(text) { SkippingWhitespace(false); }

// The store's Create path, without the allocation of a new store.
Parser::Parser(Parser& other) : store_(other.store_.Clone().nsStream()) {}

Parser::~Parser() = default;

VylCharacter Parser::GetAfterBackslash()
{
    // Of a backslash and an a, the a goes back: Get yields the backslash now and the a next.
    VylCharacter next = GetRaw();
    if (next.is(u'\\'))
        return next;
    // Nothing to put back once the source has failed: a pending "no character" would keep it good.
    if (!next.isNone())
        PutBack(next);
    return VylCharacter::For(u'\\');
}

bool Parser::Munch(char16_t c)
{
    // A missing `c` costs the whole remaining input, as nothing read here is put back.
    VylCharacter taken;
    do {
        taken = Get();
    } while (good() && !taken.is(c));
    if (taken.is(c))
        return true;
    Error("unterminated expression: expected " + VylString::For(std::u16string_view(&c, 1)));
    return false;
}

std::string Parser::GetQuote(char quote)
{
    QuoteParser reader(*this, quote);
    return reader.Token();
}

std::string Parser::Rest()
{
    VylStringBuilder builder;
    while (good()) {
        const VylCharacter c = GetRaw();
        if (c.invalid())
            break;
        builder.addCharacter(c);
    }
    return std::move(builder).stringValue();
}

bool Parser::NextCharIsNumeric()
{
    // Only peeks, so the character is still there for the number's reader.
    if (!good())
        return false;
    const VylCharacter next = Peek();
    return next.is(u'.') || next.isDigit();
}
