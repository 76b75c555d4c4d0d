#include "foundation/lists/ArgListParser.h"

#include "foundation/scan/BraceParser.h"
#include "foundation/scan/Fixer.h"
#include "foundation/scan/ListParser.h"
#include "foundation/scan/ParenParser.h"
#include "foundation/scan/QuoteParser.h"
#include "foundation/scan/StoryParser.h"

#include <utility>

namespace {

// A "(" right after the first "string" of the item opens a raw story expression.
bool EndsInFirstString(const std::string& item)
{
    const size_t found = item.find("string");
    return found != std::string::npos && found + 6 == item.size();
}

// Items are valid UTF-8 by construction, and one that begins and ends with a
// visible ASCII character is already trimmed: the common case skips the work.
std::string Trimmed(std::string item)
{
    const auto visible = [](char c) { return c > ' ' && c < '\x7F'; };
    if (!item.empty() && visible(item.front()) && visible(item.back()))
        return item;
    return Fixer::Trim(item);
}

std::string Enclosed(char open, const std::string& inside, char close)
{
    std::string text;
    text.reserve(inside.size() + 2);
    text += open;
    text += inside;
    text += close;
    return text;
}

} // namespace

ArgListParser::ArgListParser(std::string_view text, char separator)
    : Parser(text), separator_(static_cast<unsigned char>(separator))
{
}

std::string ArgListParser::Token()
{
    std::string item;
    SkipWhitespace();
    SkippingWhitespace(false);
    bool atStart = true;
    while (good()) {
        const VylCharacter c = Get();
        if (!good())
            break;
        if (c.isComposed()) {
            c.AppendTo(item);
            continue;
        }
        const char16_t unit = c.character();
        switch (unit) {
        case u'[':
            PutBack(c);
            item += GetBracketExpression();
            break;
        case u'{':
            PutBack(c);
            item += GetBraceExpression();
            break;
        case u'(':
            PutBack(c);
            item += EndsInFirstString(item) ? GetStringExpression() : GetParentheticalExpression();
            break;
        case u'\\': AppendEscape(item); break;
        case u'"': AppendQuotedRun('"', item); break;
        case u'\'': HandleSingleQuote('\'', atStart, item); continue;
        case u'\n':
        case u'\r':
            if (TreatsNewlineAsDelimiter() && !item.empty())
                return FinishToken(item);
            continue;
        case u'/':
            if (allowComments_ && ProcessingComments() && NextCharIs(u'/')) {
                SkipComment();
                if (!item.empty())
                    return FinishToken(item);
                continue;
            }
            if (allowComments_ && unit == separator_)
                return FinishToken(item);
            item += '/';
            break;
        default:
            if (unit == separator_)
                return FinishToken(item);
            c.AppendTo(item);
            break;
        }
        atStart = false;
    }
    return Trimmed(std::move(item));
}

std::string ArgListParser::GetTheQuote(char quote)
{
    QuoteParser reader(*this, quote);
    std::string text = reader.Token();
    TakeError(reader);
    return text;
}

std::string ArgListParser::GetParentheticalExpression()
{
    ParenParser reader(*this);
    reader.PreserveClosingTokenDelimiter(true);
    std::string text = Enclosed('(', reader.Token(), ')');
    TakeError(reader);
    return text;
}

std::string ArgListParser::GetStringExpression()
{
    StoryParser reader(*this);
    std::string text = Enclosed('(', reader.Token(), ')');
    TakeError(reader);
    return text;
}

std::string ArgListParser::GetBraceExpression() { return BraceExpression(true); }

std::string ArgListParser::GetBracketExpression()
{
    ListParser reader(*this);
    std::string text = Enclosed('[', reader.Token(), ']');
    TakeError(reader);
    return text;
}

bool ArgListParser::IsEscapable(char16_t c) const
{
    return c == u'"' || c == u'(' || c == u')' || c == u'\\' || c == separator_;
}

void ArgListParser::HandleSingleQuote(char quote, bool& atStart, std::string& item)
{
    if (atStart)
        AppendQuotedRun(quote, item);
    else
        item += quote;
}

void ArgListParser::SkipComment()
{
    while (good()) {
        const VylCharacter c = GetRaw();
        if (!good() || c.is(u'\n') || c.is(u'\r'))
            return;
        if (c.isComposed() && c.composedSequence() == u"\u2028")
            return;
    }
}

std::string ArgListParser::BraceExpression(bool ignoreComments)
{
    BraceParser reader(*this);
    reader.IgnoreComments(ignoreComments);
    std::string text = Enclosed('{', reader.Token(), '}');
    TakeError(reader);
    return text;
}

void ArgListParser::AppendQuotedRun(char quote, std::string& item)
{
    item += quote;
    item += GetTheQuote(quote);
    item += quote;
}

std::string ArgListParser::FinishToken(std::string& item)
{
    SkipWhitespace();
    return Trimmed(std::move(item));
}

// A backslash before an escapable character yields that character alone; before
// anything else it stays, and at the end of the text it stays on its own.
void ArgListParser::AppendEscape(std::string& item)
{
    const VylCharacter next = Get();
    if (next.isComposed() || !IsEscapable(next.character()))
        item += '\\';
    next.AppendTo(item);
}

void ArgListParser::TakeError(const Parser& reader)
{
    if (!reader.OK())
        Error(reader.GetError());
}
