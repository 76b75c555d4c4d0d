/*
 * Gathers the text of a block while counting brace depth, then trims it. Plain runs are copied in
 * bulk and the loop looks closely only at what stops a run; quoted parts and comments, where
 * recognised, are consumed whole, so braces in them do not count.
 */
#include "foundation/scan/BraceParser.h"

#include "foundation/scan/Fixer.h"
#include "foundation/scan/QuotedRun.h"
#include "foundation/scan/VylStringBuilder.h"

#include <utility>

BraceParser::BraceParser(std::string_view utf8) : Parser(utf8) {}

BraceParser::BraceParser(Parser& parser) : Parser(parser) {}

std::string BraceParser::Token()
{
    Get(); // the opening brace, whatever it is
    int64_t depth = 1;
    bool closed = false;
    static constexpr AsciiStops stops("/\\\"'{}");
    VylStringBuilder builder;
    while (!closed && good()) {
        builder.addAscii(GetAsciiRun(stops));
        const VylCharacter c = Get();
        if (!good())
            break;
        if (c.isComposed()) {
            builder.addCharacter(c);
        } else if (!ignoreComments_ && c.is(u'/') && Peek().is(u'/')) {
            // The newline goes with the comment, so "a//x" followed by "b" on the next line gives
            // "ab".
            GetRaw();
            while (good()) {
                const VylCharacter dropped = GetRaw();
                if (dropped.invalid() || dropped.isNewline())
                    break;
            }
        } else if (c.is(u'\\')) {
            builder.addCharacter(Get());
        } else if (!ignoreQuotes_ && (c.is(u'"') || c.is(u'\''))) {
            builder.addCharacter(c);
            QuotedRun::CopyVerbatim(*this, c.character(), builder);
        } else {
            builder.addCharacter(c);
            // For "{a{b}c}" depth goes 1, 2, 1 and the last brace closes, giving "a{b}c".
            if (c.is(u'{'))
                ++depth;
            else if (c.is(u'}') && depth <= 1)
                closed = true;
            else if (c.is(u'}'))
                --depth;
        }
    }
    // The closing brace was added before it was tested.
    if (closed)
        builder.removeLastCharacter();
    else
        Error("unclosed brace"); // the text gathered is kept whole: no closing brace to drop
    std::string text = std::move(builder).stringValue();
    Fixer::TrimValid(text);
    return text;
}
