#include "foundation/scan/ParenParser.h"

#include "foundation/scan/VylStringBuilder.h"

namespace {

// The text without its last UTF-8 character (all of its bytes).
std::string_view WithoutLastCharacter(std::string_view text)
{
    size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace

ParenParser::ParenParser(std::string_view utf8) : Parser(utf8) {}

ParenParser::ParenParser(Parser& parser) : Parser(parser) {}

std::string ParenParser::Token()
{
    Get(); // the opening parenthesis, whatever it is
    int64_t depth = 1;
    VylStringBuilder builder;
    while (good()) {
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
        builder.addCharacter(c);
        if (c.is(u'(')) {
            ++depth;
        } else if (c.is(u')')) {
            if (depth <= 1)
                return CloseParentheticalExpression(builder.stringValue());
            --depth;
        }
    }
    Error("unclosed parenthesis");
    return {};
}

std::string ParenParser::CloseParentheticalExpression(std::string_view text)
{
    if (text.empty())
        return {};
    const std::string_view inside = WithoutLastCharacter(text);
    // Export codes end in a caret, taken along with the expression unless the caller needs it.
    if (NextCharIs(u'^') && !preserveClosingDelimiter_)
        Munch(u'^');
    return std::string(inside);
}
