#include "foundation/scan/ListParser.h"

#include "foundation/scan/BraceParser.h"
#include "foundation/scan/Fixer.h"
#include "foundation/scan/QuotedRun.h"
#include "foundation/scan/VylStringBuilder.h"

ListParser::ListParser(std::string_view utf8) : Parser(utf8) {}

ListParser::ListParser(Parser& parser) : Parser(parser) {}

// Nested lists are kept whole with their brackets. They are tracked by a depth
// count rather than a nested reader each, so no nesting of outside text can
// exhaust the stack; the text is the same either way.
std::string ListParser::Token()
{
    GetRaw(); // the opening bracket, whatever it is
    int64_t depth = 1;
    VylStringBuilder builder;
    while (true) {
        const VylCharacter c = GetRaw();
        if (!good())
            break;
        if (c.isComposed()) {
            builder.addCharacter(c);
        } else if (c.is(u'[')) {
            builder.add(u'[');
            ++depth;
        } else if (c.is(u'\\')) {
            builder.addCharacter(GetRaw());
        } else if (c.is(u']')) {
            if (depth == 1)
                return builder.stringValue();
            builder.add(u']');
            --depth;
        } else if (c.is(u'{')) {
            PutBack(c);
            BraceParser block(*this);
            block.IgnoreComments(true);
            const std::string inside = block.Token();
            builder.add(u'{');
            builder.adds(inside);
            builder.add(u'}');
        } else if (c.is(u'"') || c.is(u'\'')) {
            builder.addCharacter(c);
            QuotedRun::CopyVerbatim(*this, c.character(), builder);
        } else {
            builder.addCharacter(c);
        }
    }
    // An unclosed list runs to the end of the input; nested lists left open are closed.
    for (; depth > 1; --depth)
        builder.add(u']');
    return builder.stringValue();
}

bool ListParser::IsBracketList(std::string_view utf8)
{
    const std::string text = Fixer::Trim(utf8);
    if (text.empty() || text.front() != '[')
        return false;
    ListParser list(text);
    list.Token();
    list.SkipWhitespace();
    return list.Rest().empty();
}
