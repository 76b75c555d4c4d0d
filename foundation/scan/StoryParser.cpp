/*
 * Collects text in ASCII runs up to the first unescaped closing parenthesis, which is consumed but
 * not returned. An inner opening parenthesis is ordinary text. Input that ends first drops
 * whatever was collected.
 */
#include "foundation/scan/StoryParser.h"

#include "foundation/scan/VylStringBuilder.h"

#include <utility>

StoryParser::StoryParser(Parser& parser) : Parser(parser) {}

std::string StoryParser::Token()
{
    Get(); // the opening parenthesis, whatever it is
    static constexpr AsciiStops stops(")\\");
    VylStringBuilder builder;
    while (good()) {
        builder.addAscii(GetAsciiRun(stops));
        const VylCharacter c = GetRaw();
        if (c.isComposed()) {
            builder.addCharacter(c);
            continue;
        }
        if (c.invalid())
            break;
        if (c.is(u')'))
            return std::move(builder).stringValue();
        if (c.is(u'\\')) {
            const VylCharacter escaped = Get();
            // The escape stays as written: a\)b) gives a\)b.
            builder.add(u'\\');
            builder.addCharacter(escaped);
            continue;
        }
        builder.addCharacter(c);
    }
    Error("unclosed parenthesis");
    return {};
}
