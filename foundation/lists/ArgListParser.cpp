/*
 * Reads one list item per Token call from a character stream. ReadItem copies ordinary text in
 * runs and acts on the character that stops each run: it ends the item, resolves an escape, or
 * hands a nested construct to a reader working on the same source. Because that reader consumes
 * the whole construct, separators inside it never reach the switch. Virtual hooks decide how
 * quotes, braces, line ends and comments are treated, which lets a subclass change the rules
 * without touching the loop.
 */
#include "foundation/lists/ArgListParser.h"

#include "foundation/scan/BraceParser.h"
#include "foundation/scan/Fixer.h"
#include "foundation/scan/ListParser.h"
#include "foundation/scan/ParenParser.h"
#include "foundation/scan/QuoteParser.h"
#include "foundation/scan/StoryParser.h"

namespace {

// A "(" right after the first "string" of the item opens a raw story expression.
bool EndsInFirstString(const std::string& item)
{
    // Only the first occurrence counts, and it must end the item. "xstring" is found at 1, and 1 +
    // 6 equals its size of 7; in "string string" the match at 0 ends too early.
    const size_t found = item.find("string");
    return found != std::string::npos && found + 6 == item.size();
}

// The closing character is added unconditionally, whether or not the reader found one in the text.
void AppendEnclosed(std::string& item, char open, std::string_view inside, char close)
{
    item += open;
    item += inside;
    item += close;
}

} // namespace

// The stop set is built from separator_, so that member has to stay declared before stops_. The
// cast through unsigned char keeps a negative char from widening to a large unit.
ArgListParser::ArgListParser(std::string_view text, char separator)
    : Parser(text),
      separator_(static_cast<unsigned char>(separator)),
      stops_(AsciiStops("[{(\\\"'\n\r/").With(separator_))
{
}

std::string ArgListParser::Token()
{
    std::string item;
    // Leading blanks are skipped first; then the mode goes off, so that blanks inside the item
    // reach ReadItem and are kept.
    SkipWhitespace();
    SkippingWhitespace(false);
    // After a delimiter the following blanks are consumed too, before the caller asks good()
    // again.
    if (ReadItem(item))
        SkipWhitespace();
    // Items are valid UTF-8 by construction: stream characters and the texts of nested readers.
    Fixer::TrimValid(item);
    return item;
}

bool ArgListParser::ReadItem(std::string& item)
{
    bool atStart = true;
    while (good()) {
        const std::string_view ordinary = GetAsciiRun(stops_);
        if (!ordinary.empty()) {
            item += ordinary;
            atStart = false;
        }
        const VylCharacter c = Get();
        if (!good())
            break;
        // A composed character has no single unit to compare with the cases below, so it is
        // ordinary text.
        if (c.isComposed()) {
            c.AppendTo(item);
            continue;
        }
        const char16_t unit = c.character();
        switch (unit) {
        case u'[':
            PutBack(c);
            GetBracketExpression(item);
            break;
        case u'{':
            PutBack(c);
            GetBraceExpression(item);
            break;
        case u'(':
            PutBack(c);
            if (EndsInFirstString(item))
                GetStringExpression(item);
            else
                GetParentheticalExpression(item);
            break;
        case u'\\': AppendEscape(item); break;
        case u'"': AppendQuotedRun('"', item); break;
        case u'\'': HandleSingleQuote('\'', atStart, item); continue;
        case u'\n':
        case u'\r':
            // A line end before any text is dropped, so blank lines yield no statements. When line
            // ends do not delimit, they vanish from the item: "a", a line feed and "b" give "ab".
            if (TreatsNewlineAsDelimiter() && !item.empty())
                return true;
            continue;
        case u'/':
            // Only the first slash has been consumed here; SkipComment discards the second with
            // the rest of the line. A comment behind text ends the item, while one ahead of any
            // text is passed over and reading goes on.
            if (allowComments_ && ProcessingComments() && NextCharIs(u'/')) {
                SkipComment();
                if (!item.empty())
                    return true;
                continue;
            }
            // With "/" as separator, "a/b" is cut into "a" and "b" here, since this case catches
            // the slash before the default one could.
            if (allowComments_ && unit == separator_)
                return true;
            item += '/';
            break;
        default:
            if (unit == separator_)
                return true;
            c.AppendTo(item);
            break;
        }
        atStart = false;
    }
    return false;
}

std::string ArgListParser::GetTheQuote(char quote)
{
    // The opening quote is already consumed, unlike the opening characters of the other
    // constructs, which ReadItem puts back for their readers.
    QuoteParser reader(*this, quote);
    std::string text = reader.Token();
    TakeError(reader);
    return text;
}

void ArgListParser::GetParentheticalExpression(std::string& item)
{
    ParenParser reader(*this);
    reader.PreserveClosingTokenDelimiter(true);
    AppendEnclosed(item, '(', reader.Token(), ')');
    TakeError(reader);
}

void ArgListParser::GetStringExpression(std::string& item)
{
    StoryParser reader(*this);
    AppendEnclosed(item, '(', reader.Token(), ')');
    TakeError(reader);
}

void ArgListParser::GetBraceExpression(std::string& item) { AppendBraceExpression(true, item); }

void ArgListParser::GetBracketExpression(std::string& item)
{
    ListParser reader(*this);
    AppendEnclosed(item, '[', reader.Token(), ']');
    TakeError(reader);
}

bool ArgListParser::IsEscapable(char16_t c) const
{
    // The separator is included so that an item can hold it: with ",", the text a\,b is the single
    // item "a,b".
    return c == u'"' || c == u'(' || c == u')' || c == u'\\' || c == separator_;
}

void ArgListParser::HandleSingleQuote(char quote, bool& atStart, std::string& item)
{
    // The apostrophe in "don't" is plain text, while 'a,b' at the start stays one item with its
    // quotes.
    if (atStart)
        AppendQuotedRun(quote, item);
    else
        item += quote;
}

void ArgListParser::SkipComment()
{
    static constexpr AsciiStops lineEnds("\n\r");
    while (good()) {
        GetAsciiRun(lineEnds);
        const VylCharacter c = GetRaw();
        if (!good() || c.is(u'\n') || c.is(u'\r'))
            return;
        // U+2028 lies outside ASCII and arrives as a composed character, so the test for the two
        // ASCII line ends cannot catch it.
        if (c.isComposed() && c.composedSequence() == u"\u2028")
            return;
    }
}

void ArgListParser::AppendBraceExpression(bool ignoreComments, std::string& item)
{
    BraceParser reader(*this);
    reader.IgnoreComments(ignoreComments);
    AppendEnclosed(item, '{', reader.Token(), '}');
    TakeError(reader);
}

void ArgListParser::AppendQuotedRun(char quote, std::string& item)
{
    item += quote;
    item += GetTheQuote(quote);
    item += quote;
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
    // The nested reader is a local of the caller, so its fault has to be copied before it goes
    // away.
    if (!reader.OK())
        Error(reader.GetError());
}
