/*
 * Splits a text into lines, one per Token call, copying plain runs at once and handling line
 * breaks, quotes and backslashes singly.
 */
#include "foundation/scan/LineParser.h"

#include "foundation/scan/QuoteParser.h"
#include "foundation/scan/VylStringBuilder.h"

#include <utility>

LineParser::LineParser(std::string_view utf8) : Parser(utf8) {}

std::string LineParser::Token()
{
    // Line breaks are white space themselves, so skipping it would hide the ends of lines.
    SkippingWhitespace(false);
    static constexpr AsciiStops stops("\n\r\"'\\");
    VylStringBuilder builder;
    while (good()) {
        builder.addAscii(GetAsciiRun(stops));
        const VylCharacter c = GetRaw();
        if (!good())
            break;
        if (c.isComposed()) {
            builder.addCharacter(c);
        } else if (c.is(u'\n') || c.is(u'\r')) {
            return std::move(builder).stringValue();
        } else if (c.is(u'"') || c.is(u'\'')) {
            // A quoted part may run across line breaks; its error is of no interest to a line.
            QuoteParser quoted(*this, static_cast<char>(c.character()));
            builder.adds(quoted.Token());
        } else if (c.is(u'\\')) {
            // The backslash is dropped and the next character taken unexamined, so an escaped line
            // feed stays in the line.
            builder.addCharacter(GetRaw());
        } else {
            builder.addCharacter(c);
        }
    }
    return std::move(builder).stringValue();
}
