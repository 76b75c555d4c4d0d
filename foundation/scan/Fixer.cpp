/*
 * Repairs short UTF-8 texts with stateless operations. Both trims share one helper that decodes
 * whole characters and so needs valid UTF-8: Trim checks this first, while TrimValid leaves it to
 * the caller. The escaping functions go byte by byte, since an ASCII byte never occurs inside a
 * longer UTF-8 character. Brackets, braces and parentheses are left to the matching scanners,
 * which decide where a block ends.
 */
#include "foundation/scan/Fixer.h"

#include "foundation/scan/BraceParser.h"
#include "foundation/scan/BracketParser.h"
#include "foundation/scan/ParenParser.h"
#include "foundation/unicode/CharacterClass.h"
#include "foundation/unicode/Utf16.h"

namespace {

// Whether the (valid) character that starts at `offset` is white space; `next` is set past it.
bool WhitespaceAt(std::string_view text, size_t offset, size_t& next)
{
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (lead < 0x80) {
        next = offset + 1;
        return CharacterClass::IsWhitespaceOrNewline(lead);
    }
    // NextCodePoint moves the offset it is given, so `next` has to start at the character; a
    // negative result counts as not white space.
    next = offset;
    const int32_t codePoint = Utf16::NextCodePoint(text, next);
    return codePoint >= 0 && CharacterClass::IsWhitespaceOrNewline(static_cast<char32_t>(codePoint));
}

// The part of a valid text between its leading and its trailing white space.
std::string_view TrimmedPart(std::string_view text)
{
    size_t begin = 0;
    size_t next = 0;
    while (begin < text.size() && WhitespaceAt(text, begin, next))
        begin = next;
    size_t end = text.size();
    // For a text of white space alone `begin` is already at the end, so this loop is skipped and
    // the part is empty.
    while (end > begin) {
        const size_t start = begin + Utf16::LastCharacterStart(text.substr(begin, end - begin));
        if (!WhitespaceAt(text, start, next))
            break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

} // namespace

std::string Fixer::Trim(std::string_view text)
{
    if (text.empty())
        return {};
    if (!Utf16::IsValidUtf8(text))
        return "encoding error";
    return std::string(TrimmedPart(text));
}

void Fixer::TrimValid(std::string& text)
{
    // Most tokens begin and end with a visible ASCII character: nothing to decode.
    const auto visible = [](char byte) { return byte > ' ' && byte < '\x7F'; };
    // The empty test comes first because front and back need a character. Bytes of longer
    // characters fail `visible` whether char is signed or not.
    if (text.empty() || (visible(text.front()) && visible(text.back())))
        return;
    const std::string_view part = TrimmedPart(text);
    const auto begin = static_cast<size_t>(part.data() - text.data());
    // The tail goes first, as erasing the front would shift its offset. For "  ab " `begin` is 2
    // and the part is 2 long: erase(4) leaves "  ab", then erase(0, 2) leaves "ab".
    text.erase(begin + part.size());
    text.erase(0, begin);
}

std::string Fixer::Strip(std::string_view text, char c)
{
    std::string out;
    out.reserve(text.size());
    // `c` should be ASCII: a higher byte would be cut out of longer characters.
    for (char byte : text) {
        if (byte != c)
            out.push_back(byte);
    }
    return out;
}

std::string Fixer::CRLF(std::string_view text) { return Strip(text, '\n'); }

std::string Fixer::EscapeQuotes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char byte : text) {
        if (byte == '"' || byte == '\'' || byte == '\\')
            out.push_back('\\');
        out.push_back(byte);
    }
    return out;
}

std::string Fixer::UnescapeQuotes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size())
            ++i;
        out.push_back(text[i]);
    }
    return out;
}

std::string Fixer::EscapeCharacters(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out.push_back(text[i]);
            continue;
        }
        const char next = text[++i];
        switch (next) {
        case 'n': out.push_back('\n'); break;
        case 't': out.push_back('\t'); break;
        case 'r': out.push_back('\r'); break;
        // An unknown pair uses up both bytes, so two backslashes and an n come out unchanged, with
        // no line feed.
        default: out.push_back('\\'); out.push_back(next);
        }
    }
    return out;
}

std::string Fixer::EncodeCharacters(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char byte : text) {
        switch (byte) {
        case '\t': out.append("\\t"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        default: out.push_back(byte);
        }
    }
    return out;
}

std::string Fixer::TrimQuotes(std::string_view text)
{
    if (text.empty() || (text.front() != '"' && text.front() != '\'') || text.back() != text.front())
        return std::string(text);
    if (text.size() == 1)
        return {};
    return std::string(text.substr(1, text.size() - 2));
}

std::string Fixer::TrimBrackets(std::string_view text)
{
    // Invalid UTF-8 becomes "encoding error" here, which has no opening bracket and is returned by
    // the next test.
    std::string trimmed = Trim(text);
    if (trimmed.empty() || trimmed.front() != '[')
        return trimmed;
    BracketParser reader(trimmed);
    std::string inside = reader.Token();
    // Token must run before this: text left after the block, as in "[a] b", means the brackets
    // stay.
    if (!reader.Rest().empty())
        return trimmed;
    return inside;
}

std::string Fixer::TrimBraces(std::string_view text)
{
    if (text.empty() || text.front() != '{')
        return std::string(text);
    BraceParser reader(text);
    reader.IgnoreComments(true);
    return reader.Token();
}

std::string Fixer::TrimParens(std::string_view text)
{
    // The reader stops at the matching parenthesis, so "(a(b))c" gives "a(b)"; an unclosed
    // expression gives an empty text.
    ParenParser reader(text);
    return reader.Token();
}
