#include "foundation/scan/BracketParser.h"

#include "foundation/scan/Fixer.h"
#include "foundation/scan/QuotedRun.h"
#include "foundation/scan/VylStringBuilder.h"

BracketParser::BracketParser(std::string_view utf8) : Parser(utf8) {}

std::string BracketParser::Token()
{
    Get(); // the opening bracket, whatever it is
    int64_t depth = 1;
    VylStringBuilder builder;
    while (good()) {
        const VylCharacter c = GetRaw();
        if (!good())
            break;
        if (c.isComposed()) {
            builder.addCharacter(c);
        } else if (c.is(u'\\')) {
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
                    return Fixer::Trim(builder.stringValue());
                }
                --depth;
            }
        }
    }
    Error("unclosed bracket");
    return {};
}
