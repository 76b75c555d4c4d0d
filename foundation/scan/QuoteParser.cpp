/*
 * Reads a quoted string by alternating two steps: a run of ordinary ASCII is copied whole, then
 * the one character that stopped it is examined. A backslash goes to HandleBackslash with the
 * character after it, a quote either ends the token or stands for itself, and anything else is
 * appended as it is.
 */
#include "foundation/scan/QuoteParser.h"

#include "foundation/scan/VylString.h"

#include <utility>

QuoteParser::QuoteParser(Parser& parser, char quote) : Parser(parser), quote_(quote) {}

std::string QuoteParser::Token()
{
    // Blanks inside the quotes are part of the text, so they must not be skipped.
    SkippingWhitespace(false);
    const auto quote = static_cast<char16_t>(static_cast<unsigned char>(quote_));
    static constexpr AsciiStops escape("\\");
    const AsciiStops stops = escape.With(quote);
    VylStringBuilder builder;
    while (good()) {
        builder.addAscii(GetAsciiRun(stops));
        const VylCharacter c = GetRaw();
        if (!good())
            break;
        if (c.isComposed()) {
            builder.addCharacter(c);
        } else if (c.is(u'\\')) {
            HandleBackslash(GetRaw(), builder);
        } else if (c.is(quote)) {
            // With a single quote as delimiter, it''s' gives it's: the second quote of the pair is
            // taken and one is kept.
            if (!Peek().is(quote))
                return std::move(builder).stringValue();
            builder.add(quote);
            GetRaw();
        } else {
            builder.addCharacter(c);
        }
    }
    Error("unterminated expression: expected " + VylString::For(std::u16string_view(&quote, 1)));
    return std::move(builder).stringValue();
}

void QuoteParser::HandleBackslash(VylCharacter c, VylStringBuilder& builder)
{
    struct Escape {
        char16_t written;
        char16_t meant;
    };
    static constexpr Escape escapes[] = {
        {u't', u'\t'},
        {u'r', u'\r'},
        {u'n', u'\n'},
        {u'/', u'/'},
        {u'b', u'\b'},
        {u'f', u'\f'},
    };
    for (const Escape& escape : escapes) {
        if (c.is(escape.written)) {
            builder.add(escape.meant);
            return;
        }
    }
    const auto quote = static_cast<char16_t>(static_cast<unsigned char>(quote_));
    if (c.is(u'"') || c.is(u'\'') || c.is(quote)) {
        builder.add(c.character());
        return;
    }
    builder.add(u'\\');
    builder.addCharacter(c);
}
