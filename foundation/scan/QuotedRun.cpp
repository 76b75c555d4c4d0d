/*
 * Copies a quoted part in runs of plain ASCII, handling singly each character that stops a run.
 * Input that ends before the closing quote simply ends the copy, with no error recorded here.
 */
#include "foundation/scan/QuotedRun.h"

void QuotedRun::CopyVerbatim(Parser& parser, char16_t quote, VylStringBuilder& builder)
{
    static constexpr AsciiStops escape("\\");
    const AsciiStops stops = escape.With(quote);
    while (parser.good()) {
        builder.addAscii(parser.GetAsciiRun(stops));
        const VylCharacter d = parser.GetRaw();
        if (!parser.good())
            return;
        if (d.isComposed()) {
            builder.addCharacter(d);
        } else if (d.is(u'\\')) {
            // The escape stays as written, and an escaped quote does not end the part.
            builder.add(u'\\');
            if (parser.good())
                builder.addCharacter(parser.GetRaw());
        } else if (!d.is(quote)) {
            builder.addCharacter(d);
        } else {
            // For a''b' both inner quotes are copied and the loop goes on; the last one ends it.
            builder.add(quote);
            if (!parser.Peek().is(quote))
                return;
            builder.addCharacter(parser.GetRaw());
        }
    }
}
