#include "foundation/lists/StoredForm.h"

#include "foundation/scan/Fixer.h"
#include "foundation/unicode/Utf16.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// Inside brackets the list reader drops a backslash and keeps the next
// character, whatever it is; these are the characters that need one.
void AppendListEscaped(std::string& out, std::string_view text)
{
    for (const char c : text) {
        if (c == '[' || c == ']' || c == '{' || c == '"' || c == '\'' || c == '\\')
            out += '\\';
        out += c;
    }
}

// Inside braces a backslash makes the next character ordinary; a backslash
// itself is read through the backslash-pair rule, so it takes four.
void AppendBraceEscaped(std::string& out, std::string_view text)
{
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\\\";
        else if (c == '{' || c == '"' || c == '\'')
            out += '\\';
        out += c;
    }
}

// A backslash in a quoted run stays, with the character after it, unless that
// character is one the quote reader turns into something else.
bool EscapeKeepsBackslash(char next)
{
    switch (next) {
    case 't':
    case 'r':
    case 'n':
    case '/':
    case 'b':
    case 'f':
    case '\'':
    case '"': return false;
    default: return true;
    }
}

// A single quote at the start of an item opens a quoted run that the splitter
// keeps with its quotes. The run is member[start..] up to the next single
// quote not followed by another, which closes it; the quotes before it are
// escaped. Without such a quote a closing one is added, and a backslash the
// quote reader would not keep is doubled, so that the run always ends where
// it should and the members after it survive. Returns the index after the run.
size_t AppendQuotedRun(std::string& out, std::string_view member, size_t start)
{
    size_t close = start + 1;
    while (close < member.size()
        && !(member[close] == '\'' && (close + 1 == member.size() || member[close + 1] != '\'')))
        ++close;
    out += '\'';
    for (size_t i = start + 1; i < close; ++i) {
        const char c = member[i];
        if (c == '\\') {
            const bool kept = i + 1 < close && EscapeKeepsBackslash(member[i + 1]);
            out += kept ? "\\" : "\\\\";
            if (kept && member[i + 1] == '\\')
                out += member[++i];
            continue;
        }
        if (c == '\'')
            out += '\\';
        out += c;
    }
    out += '\'';
    return std::min(close + 1, member.size());
}

// A bracket or brace block from member[start] to the first `close` after it,
// or to the end of the member with `close` added, so that the block does not
// run on into the members after it. Returns the index after the block.
size_t AppendBlock(std::string& out, std::string_view member, size_t start, char close)
{
    const size_t end = std::min(member.find(close, start + 1), member.size());
    out += member[start];
    const std::string_view inside = member.substr(start + 1, end - start - 1);
    if (close == ']')
        AppendListEscaped(out, inside);
    else
        AppendBraceEscaped(out, inside);
    out += close;
    return std::min(end + 1, member.size());
}

// The reader stops at a NUL and reads nothing of text that is not UTF-8, which
// would lose the members after this one, or all of them: such a member is
// written without its NULs and with U+FFFD for each ill-formed byte.
std::string Readable(std::string_view member)
{
    std::string out;
    size_t offset = 0;
    while (offset < member.size()) {
        const size_t start = offset;
        const int32_t codePoint = Utf16::NextCodePoint(member, offset);
        if (codePoint < 0) {
            out += "\xEF\xBF\xBD";
            ++offset;
        } else if (codePoint != 0) {
            out.append(member.substr(start, offset - start));
        }
    }
    return out;
}

// The length of the UTF-8 sequence that begins with `lead`.
size_t SequenceLength(unsigned char lead)
{
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

} // namespace

void StoredForm::AppendMember(std::string& out, std::string_view member, char separator)
{
    if (member.find('\0') != std::string_view::npos || !Utf16::IsValidUtf8(member)) {
        AppendMember(out, Readable(member), separator);
        return;
    }
    // The splitter trims an item before it looks for a quoted run at its start: written
    // untrimmed, a quote after leading white space would open a run unescaped and take
    // in the members after it.
    std::string trimmed(member);
    Fixer::TrimValid(trimmed);
    member = trimmed;
    // Until the item has a character other than a composed one (U+0800 up,
    // three or more UTF-8 bytes) or a quoted run, a single quote opens a run.
    bool atStart = true;
    size_t i = 0;
    while (i < member.size()) {
        const char c = member[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const size_t length = SequenceLength(byte);
            if (length < 3)
                atStart = false;
            out.append(member.substr(i, length));
            i += length;
            continue;
        }
        if (c == '[' || c == '{' || (c == '\'' && atStart)) {
            i = c == '\'' ? AppendQuotedRun(out, member, i)
                          : AppendBlock(out, member, i, c == '[' ? ']' : '}');
            atStart = atStart && c == '\'';
            continue;
        }
        ++i;
        if (c == '\\')
            out += "\\\\\\";
        else if (c == '"' || c == '(' || c == ')' || c == separator)
            out += '\\';
        out += c;
        atStart = false;
    }
}

std::string StoredForm::AsBracketList(std::string_view text)
{
    std::string out = "[";
    AppendListEscaped(out, text);
    out += ']';
    return out;
}
