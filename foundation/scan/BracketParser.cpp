/*
 * Gathers the text of a block while counting bracket depth and returns from inside the loop at the
 * matching bracket. Single quotes and "//" have no special meaning here, so a bracket after an
 * apostrophe still counts.
 */
#include "foundation/scan/BracketParser.h"

#include "foundation/scan/Fixer.h"
#include "foundation/scan/QuotedRun.h"
#include "foundation/scan/VylStringBuilder.h"

#include <utility>

BracketParser::BracketParser(std::string_view utf8) : Parser(utf8) {}

std::string BracketParser::Token()
{
    Get(); // the opening bracket, whatever it is
    int64_t depth = 1;
    static constexpr AsciiStops stops("\\\"[]");
    VylStringBuilder builder;
    while (good()) {
        builder.addAscii(GetAsciiRun(stops));
        const VylCharacter c = GetRaw();
        if (!good())
            break;
        if (c.isComposed()) {
            builder.addCharacter(c);
        } else if (c.is(u'\\')) {
            // Added without a test, so an escaped bracket leaves depth alone and an escaped quote
            // opens no quoted run.
            builder.addCharacter(GetRaw());
        } else if (c.is(u'"')) {
            builder.addCharacter(c);
            QuotedRun::CopyVerbatim(*this, u'"', builder);
        } else {
            builder.addCharacter(c);
            if (c.is(u'[')) {
                ++depth;
            } else if (c.is(u']')) {
                if (depth <= 1) {
                    builder.removeLastCharacter();
                    std::string text = std::move(builder).stringValue();
                    Fixer::TrimValid(text);
                    return text;
                }
                --depth;
            }
        }
    }
    // What was gathered is thrown away, unlike in BraceParser, which keeps it.
    Error("unclosed bracket");
    return {};
}
