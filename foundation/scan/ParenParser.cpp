/*
 * Extracts the inside of a parenthesised expression by counting depth instead of recursing. Plain
 * runs are copied whole; quoted parts and escapes are taken as units, so parentheses within them
 * leave the count alone. At the match, the gathered text goes to CloseParentheticalExpression,
 * which relies on its last character being the closing parenthesis.
 */
#include "foundation/scan/ParenParser.h"

#include "foundation/scan/VylStringBuilder.h"
#include "foundation/unicode/Utf16.h"

#include <utility>

ParenParser::ParenParser(std::string_view utf8) : Parser(utf8) {}

ParenParser::ParenParser(Parser& parser) : Parser(parser) {}

std::string ParenParser::Token()
{
    Get(); // the opening parenthesis, whatever it is
    int64_t depth = 1;
    static constexpr AsciiStops stops("\"'\\()");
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
        if (c.is(u'"') || c.is(u'\'')) {
            const char16_t quote = c.character();
            const std::string quoted = GetQuote(static_cast<char>(quote));
            builder.add(quote);
            builder.adds(quoted);
            builder.add(quote);
            continue;
        }
        if (c.is(u'\\')) {
            const VylCharacter escaped = Get();
            builder.add(u'\\');
            builder.addCharacter(escaped);
            continue;
        }
        // Appended before the depth test, since the closing step removes it again: "(a(b))"
        // gathers "a(b))" and returns "a(b)".
        builder.addCharacter(c);
        if (c.is(u'(')) {
            ++depth;
        } else if (c.is(u')')) {
            if (depth <= 1)
                return CloseParentheticalExpression(std::move(builder).stringValue());
            --depth;
        }
    }
    // What was gathered is discarded, and the input has been used up.
    Error("unclosed parenthesis");
    return {};
}

std::string ParenParser::CloseParentheticalExpression(std::string text)
{
    if (text.empty())
        return text;
    // Cuts at the start of the last character, so one of several bytes would go whole.
    text.resize(Utf16::LastCharacterStart(text));
    // Export codes end in a caret, taken along with the expression unless the caller needs it.
    if (NextCharIs(u'^') && !preserveClosingDelimiter_)
        Munch(u'^');
    return text;
}
