#include "foundation/scan/ListParser.h"

#include "foundation/scan/BraceParser.h"
#include "foundation/scan/Fixer.h"
#include "foundation/scan/QuotedRun.h"
#include "foundation/scan/VylStringBuilder.h"
#include "foundation/unicode/CharacterClass.h"
#include "foundation/unicode/Utf16.h"

#include <utility>

namespace {

// The first character after any white space is "[", as in every trimmed bracket list: most
// texts are told apart without trimming or validating them whole.
bool OpensWithBracket(std::string_view utf8)
{
    size_t offset = 0;
    int32_t c = 0;
    do {
        c = Utf16::NextCodePoint(utf8, offset);
    } while (c >= 0 && CharacterClass::IsWhitespaceOrNewline(static_cast<char32_t>(c)));
    return c == '[';
}

} // namespace

ListParser::ListParser(std::string_view utf8) : Parser(utf8) {}

ListParser::ListParser(Parser& parser) : Parser(parser) {}

// Nested lists are kept whole with their brackets. They are tracked by a depth
// count rather than a nested reader each, so no nesting of outside text can
// exhaust the stack; the text is the same either way.
std::string ListParser::Token()
{
    GetRaw(); // the opening bracket, whatever it is
    int64_t depth = 1;
    static constexpr AsciiStops stops("[]\\{\"'");
    VylStringBuilder builder;
    while (true) {
        builder.addAscii(GetAsciiRun(stops));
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
                return std::move(builder).stringValue();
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
    return std::move(builder).stringValue();
}

bool ListParser::IsBracketList(std::string_view utf8)
{
    if (!OpensWithBracket(utf8))
        return false;
    const std::string text = Fixer::Trim(utf8);
    if (text.empty() || text.front() != '[')
        return false;
    ListParser list(text);
    list.Token();
    list.SkipWhitespace();
    return list.Rest().empty();
}
