#include "foundation/json/JsonReader.h"

#include "foundation/json/JsonNumber.h"
#include "foundation/unicode/CharacterClass.h"
#include "foundation/unicode/Utf16.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char32_t kReplacement = 0xFFFD;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsSurrogateLead(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsSurrogateTrail(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool IsJson5Space(char32_t c)
{
    switch (c) {
    case U' ':
    case U'\t':
    case U'\n':
    case U'\r':
    case U'\v':
    case U'\f':
    case 0x00A0:
    case 0x2028:
    case 0x2029:
    case 0xFEFF: return true;
    default: return c >= 0x80 && u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR;
    }
}

bool IsIdentifierStart(char32_t c)
{
    if (c < 0x80)
        return c == U'$' || c == U'_' || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    switch (u_charType(static_cast<UChar32>(c))) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_LETTER_NUMBER: return true;
    default: return false;
    }
}

bool IsIdentifierPart(char32_t c)
{
    if (IsIdentifierStart(c) || (c >= U'0' && c <= U'9') || c == 0x200C || c == 0x200D)
        return true;
    if (c < 0x80)
        return false;
    switch (u_charType(static_cast<UChar32>(c))) {
    case U_NON_SPACING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_DECIMAL_DIGIT_NUMBER:
    case U_CONNECTOR_PUNCTUATION: return true;
    default: return false;
    }
}

// The offset of the first byte that is no part of well-formed UTF-8, or npos.
size_t FirstInvalidByte(std::string_view text)
{
    size_t offset = 0;
    while (offset < text.size()) {
        if (static_cast<unsigned char>(text[offset]) < 0x80) {
            ++offset;
            continue;
        }
        if (Utf16::NextCodePoint(text, offset) < 0)
            return offset;
    }
    return std::string_view::npos;
}

// One reading of one text: a recursive descent whose depth the nesting limit bounds.
class Reader {
public:
    Reader(std::string_view text, JsonSyntax syntax) : text_(text), json5_(syntax == JsonSyntax::Json5) {}

    JsonReadResult Run()
    {
        JsonReadResult result;
        if (const size_t invalid = FirstInvalidByte(text_); invalid != std::string_view::npos)
            Fail("invalid UTF-8", invalid);
        else if (ReadDocument(result.value))
            return result;
        result.value = JsonValue();
        Place(result);
        return result;
    }

private:
    bool ReadDocument(JsonValue& out)
    {
        if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            pos_ = kByteOrderMark.size();
        if (!SkipSpace() || !ReadValue(out, 0) || !SkipSpace())
            return false;
        return AtEnd() || Fail("unexpected text after the value");
    }

    bool ReadValue(JsonValue& out, int32_t depth)
    {
        if (AtEnd())
            return Fail("unexpected end of text");
        const char c = text_[pos_];
        switch (c) {
        case '{': return ReadObject(out, depth);
        case '[': return ReadArray(out, depth);
        case '"': return ReadStringValue(out, c);
        case '\'': return json5_ ? ReadStringValue(out, c) : Fail("unexpected character");
        case 't': return ReadWord("true", JsonValue::Boolean(true), out);
        case 'f': return ReadWord("false", JsonValue::Boolean(false), out);
        case 'n': return ReadWord("null", JsonValue(), out);
        default: break;
        }
        if (c == '-' || IsDigit(c))
            return ReadNumber(out);
        if (json5_ && (c == '+' || c == '.' || c == 'I' || c == 'N'))
            return ReadNumber(out);
        return Fail("unexpected character");
    }

    bool ReadArray(JsonValue& out, int32_t depth)
    {
        if (depth >= JsonReader::kMaxDepth)
            return Fail(JsonReader::TooDeepMessage());
        ++pos_;
        JsonValue::Array elements;
        if (!SkipSpace())
            return false;
        if (Take(']')) {
            out = JsonValue::MakeArray();
            return true;
        }
        for (;;) {
            elements.emplace_back();
            if (!ReadValue(elements.back(), depth + 1) || !SkipSpace())
                return false;
            if (Take(']'))
                break;
            if (!Take(','))
                return FailExpecting("expected \",\" or \"]\"");
            if (!SkipSpace())
                return false;
            if (json5_ && Take(']'))
                break;
        }
        out = JsonValue::MakeArray(std::move(elements));
        return true;
    }

    bool ReadObject(JsonValue& out, int32_t depth)
    {
        if (depth >= JsonReader::kMaxDepth)
            return Fail(JsonReader::TooDeepMessage());
        ++pos_;
        JsonValue::Object members;
        if (!SkipSpace())
            return false;
        if (Take('}')) {
            out = JsonValue::MakeObject();
            return true;
        }
        for (;;) {
            std::string key;
            if (!ReadKey(key) || !SkipSpace())
                return false;
            if (!Take(':'))
                return FailExpecting("expected \":\" after the key");
            if (!SkipSpace())
                return false;
            members.emplace_back(std::move(key), JsonValue());
            if (!ReadValue(members.back().second, depth + 1) || !SkipSpace())
                return false;
            if (Take('}'))
                break;
            if (!Take(','))
                return FailExpecting("expected \",\" or \"}\"");
            if (!SkipSpace())
                return false;
            if (json5_ && Take('}'))
                break;
        }
        out = JsonValue::MakeObject(std::move(members));
        return true;
    }

    bool ReadKey(std::string& key)
    {
        if (!AtEnd() && (text_[pos_] == '"' || (json5_ && text_[pos_] == '\'')))
            return ReadString(key, text_[pos_]);
        if (json5_)
            return ReadIdentifier(key);
        return Fail(AtEnd() ? "unexpected end of text" : "expected a string key");
    }

    bool ReadIdentifier(std::string& key)
    {
        const size_t start = pos_;
        while (!AtEnd()) {
            const size_t before = pos_;
            char32_t c = 0;
            if (text_[pos_] == '\\') {
                if (!Take('\\') || !Take('u') || !ReadHexUnit(c))
                    return Fail("invalid identifier escape", before);
            } else {
                c = static_cast<char32_t>(Utf16::NextCodePoint(text_, pos_));
            }
            if (!(key.empty() ? IsIdentifierStart(c) : IsIdentifierPart(c))) {
                pos_ = before;
                break;
            }
            Utf16::AppendUtf8(key, c);
        }
        return !key.empty() || Fail(AtEnd() ? "unexpected end of text" : "expected a key", start);
    }

    bool ReadStringValue(JsonValue& out, char quote)
    {
        std::string text;
        if (!ReadString(text, quote))
            return false;
        out = JsonValue::String(std::move(text));
        return true;
    }

    bool ReadString(std::string& out, char quote)
    {
        const size_t start = pos_++;
        for (;;) {
            const size_t runStart = pos_;
            while (!AtEnd() && IsPlainStringByte(text_[pos_], quote))
                ++pos_;
            out.append(text_.substr(runStart, pos_ - runStart));
            if (AtEnd())
                return Fail("unterminated string", start);
            const char c = text_[pos_];
            if (c == quote) {
                ++pos_;
                return true;
            }
            if (c == '\\') {
                if (!ReadEscape(out))
                    return false;
                continue;
            }
            if (!json5_)
                return Fail("control character in string");
            if (c == '\n' || c == '\r')
                return Fail("line break in string");
            out += c;
            ++pos_;
        }
    }

    // Bytes copied as they are: everything but the quote, the backslash and control characters.
    static bool IsPlainStringByte(char c, char quote)
    {
        return c != quote && c != '\\' && static_cast<unsigned char>(c) >= 0x20;
    }

    // At the backslash.
    bool ReadEscape(std::string& out)
    {
        const size_t start = pos_++;
        if (AtEnd())
            return Fail("unterminated string");
        const char c = text_[pos_++];
        switch (c) {
        case '"':
        case '\\':
        case '/': out += c; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': return ReadUnicodeEscape(out, start);
        default: break;
        }
        if (!json5_)
            return Fail("invalid escape", start);
        return ReadJson5Escape(c, out, start);
    }

    // The escapes JSON5 adds, after the backslash and `c`.
    bool ReadJson5Escape(char c, std::string& out, size_t start)
    {
        switch (c) {
        case '\'': out += c; return true;
        case 'v': out += '\v'; return true;
        case '\n': return true;
        case '\r': Take('\n'); return true;
        case 'x': {
            const int high = pos_ < text_.size() ? CharacterClass::HexDigitValue(text_[pos_]) : -1;
            const int low = pos_ + 1 < text_.size() ? CharacterClass::HexDigitValue(text_[pos_ + 1]) : -1;
            if (high < 0 || low < 0)
                return Fail("invalid escape", start);
            pos_ += 2;
            Utf16::AppendUtf8(out, static_cast<char32_t>(high * 16 + low));
            return true;
        }
        case '0':
            if (!AtEnd() && IsDigit(text_[pos_]))
                return Fail("invalid escape", start);
            out += '\0';
            return true;
        default: break;
        }
        if (IsDigit(c))
            return Fail("invalid escape", start);
        // Any other character stands for itself; U+2028 and U+2029 continue the line.
        --pos_;
        const size_t characterStart = pos_;
        const auto escaped = static_cast<char32_t>(Utf16::NextCodePoint(text_, pos_));
        if (escaped != 0x2028 && escaped != 0x2029)
            out.append(text_.substr(characterStart, pos_ - characterStart));
        return true;
    }

    // After "\u": one UTF-16 unit, or a surrogate pair written as two escapes.
    bool ReadUnicodeEscape(std::string& out, size_t start)
    {
        char32_t unit = 0;
        if (!ReadHexUnit(unit))
            return Fail("invalid \\u escape", start);
        if (IsSurrogateLead(unit) && text_.substr(pos_, 2) == "\\u") {
            const size_t second = pos_;
            pos_ += 2;
            char32_t trail = 0;
            if (ReadHexUnit(trail) && IsSurrogateTrail(trail)) {
                Utf16::AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (trail - 0xDC00));
                return true;
            }
            pos_ = second;
        }
        const bool lone = IsSurrogateLead(unit) || IsSurrogateTrail(unit);
        Utf16::AppendUtf8(out, lone ? kReplacement : unit);
        return true;
    }

    // Four hexadecimal digits.
    bool ReadHexUnit(char32_t& unit)
    {
        if (pos_ + 4 > text_.size())
            return false;
        unit = 0;
        for (size_t i = 0; i < 4; ++i) {
            const int digit = CharacterClass::HexDigitValue(text_[pos_ + i]);
            if (digit < 0)
                return false;
            unit = unit * 16 + static_cast<char32_t>(digit);
        }
        pos_ += 4;
        return true;
    }

    bool ReadWord(std::string_view word, JsonValue value, JsonValue& out)
    {
        if (text_.substr(pos_, word.size()) != word)
            return Fail("unexpected character");
        pos_ += word.size();
        out = std::move(value);
        return true;
    }

    bool ReadNumber(JsonValue& out)
    {
        const size_t start = pos_;
        bool negative = false;
        if (Take('-'))
            negative = true;
        else if (json5_)
            Take('+');
        if (json5_) {
            const double infinity = std::numeric_limits<double>::infinity();
            if (TakeWord("Infinity")) {
                out = JsonValue::Number(negative ? -infinity : infinity);
                return true;
            }
            if (TakeWord("NaN")) {
                out = JsonValue::Number(std::numeric_limits<double>::quiet_NaN());
                return true;
            }
            if (text_.substr(pos_, 2) == "0x" || text_.substr(pos_, 2) == "0X")
                return ReadHexNumber(negative, start, out);
        }
        bool integral = true;
        if (!ReadDecimal(integral))
            return Fail("invalid number", start);
        const std::string_view number = text_.substr(start, pos_ - start);
        out = integral ? IntegerOrDouble(number) : JsonValue::Number(JsonNumber::LeadingDouble(number));
        return true;
    }

    // The digits, fraction and exponent of a decimal number, after its sign.
    bool ReadDecimal(bool& integral)
    {
        const size_t digitsStart = pos_;
        if (Take('0')) {
            if (json5_ && !AtEnd() && IsDigit(text_[pos_]))
                return false;
        } else {
            SkipDigits();
        }
        const bool hasInteger = pos_ > digitsStart;
        if (!hasInteger && !json5_)
            return false;
        if (Take('.')) {
            integral = false;
            const size_t fraction = pos_;
            SkipDigits();
            // JSON5 takes "5." and ".5", never a lone ".".
            if (pos_ == fraction && (!json5_ || !hasInteger))
                return false;
        } else if (!hasInteger) {
            return false;
        }
        if (Take('e') || Take('E')) {
            integral = false;
            if (!Take('+'))
                Take('-');
            const size_t exponent = pos_;
            SkipDigits();
            if (pos_ == exponent)
                return false;
        }
        return true;
    }

    bool ReadHexNumber(bool negative, size_t start, JsonValue& out)
    {
        pos_ += 2;
        const size_t digitsStart = pos_;
        uint64_t value = 0;
        double approximate = 0;
        bool overflow = false;
        while (!AtEnd() && CharacterClass::HexDigitValue(text_[pos_]) >= 0) {
            const auto digit = static_cast<uint64_t>(CharacterClass::HexDigitValue(text_[pos_++]));
            overflow = overflow || value > (std::numeric_limits<uint64_t>::max() >> 4);
            value = value * 16 + digit;
            approximate = approximate * 16 + static_cast<double>(digit);
        }
        if (pos_ == digitsStart)
            return Fail("invalid number", start);
        constexpr uint64_t kMagnitudeOfMinimum = uint64_t{1} << 63;
        if (!overflow && value < kMagnitudeOfMinimum) {
            const auto signedValue = static_cast<int64_t>(value);
            out = JsonValue::Integer(negative ? -signedValue : signedValue);
        } else if (!overflow && negative && value == kMagnitudeOfMinimum) {
            out = JsonValue::Integer(std::numeric_limits<int64_t>::min());
        } else {
            out = JsonValue::Number(negative ? -approximate : approximate);
        }
        return true;
    }

    static JsonValue IntegerOrDouble(std::string_view number)
    {
        std::string_view digits = number;
        if (!digits.empty() && digits.front() == '+')
            digits.remove_prefix(1);
        int64_t value = 0;
        const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (parsed.ec == std::errc())
            return JsonValue::Integer(value);
        return JsonValue::Number(JsonNumber::LeadingDouble(number));
    }

    // White space, and in JSON5 comments; false when a block comment is not closed.
    bool SkipSpace()
    {
        while (!AtEnd()) {
            const char c = text_[pos_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++pos_;
                continue;
            }
            if (!json5_)
                return true;
            if (c == '/' && pos_ + 1 < text_.size() && (text_[pos_ + 1] == '/' || text_[pos_ + 1] == '*')) {
                if (!SkipComment())
                    return false;
                continue;
            }
            size_t next = pos_;
            const int32_t codePoint = Utf16::NextCodePoint(text_, next);
            if (!IsJson5Space(static_cast<char32_t>(codePoint)))
                return true;
            pos_ = next;
        }
        return true;
    }

    // At "//" or "/*".
    bool SkipComment()
    {
        const size_t start = pos_;
        pos_ += 2;
        if (text_[start + 1] == '*') {
            const size_t end = text_.find("*/", pos_);
            if (end == std::string_view::npos)
                return Fail("unterminated comment", start);
            pos_ = end + 2;
            return true;
        }
        while (!AtEnd()) {
            size_t next = pos_;
            const int32_t c = Utf16::NextCodePoint(text_, next);
            if (c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029)
                return true;
            pos_ = next;
        }
        return true;
    }

    void SkipDigits()
    {
        while (!AtEnd() && IsDigit(text_[pos_]))
            ++pos_;
    }

    bool Take(char c)
    {
        if (AtEnd() || text_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }

    bool TakeWord(std::string_view word)
    {
        if (text_.substr(pos_, word.size()) != word)
            return false;
        pos_ += word.size();
        return true;
    }

    bool AtEnd() const { return pos_ >= text_.size(); }

    bool Fail(std::string message) { return Fail(std::move(message), pos_); }
    // A fault where `what` should have come, or the text ended.
    bool FailExpecting(std::string what)
    {
        return Fail(AtEnd() ? "unexpected end of text" : std::move(what));
    }
    bool Fail(std::string message, size_t at)
    {
        error_ = std::move(message);
        errorAt_ = at;
        return false;
    }

    // The fault's line and column, counted in characters up to it; counted wide
    // and capped, since a text from outside may hold more lines than int32_t counts.
    void Place(JsonReadResult& result) const
    {
        size_t line = 1;
        size_t column = 1;
        size_t offset = 0;
        while (offset < errorAt_ && offset < text_.size()) {
            const char c = text_[offset];
            if (c == '\n' || (c == '\r' && (offset + 1 >= text_.size() || text_[offset + 1] != '\n'))) {
                ++line;
                column = 1;
                ++offset;
                continue;
            }
            if (Utf16::NextCodePoint(text_, offset) < 0)
                ++offset;
            if (c != '\r')
                ++column;
        }
        constexpr size_t kLargest = std::numeric_limits<int32_t>::max();
        result.line = static_cast<int32_t>(std::min(line, kLargest));
        result.column = static_cast<int32_t>(std::min(column, kLargest));
        result.error = error_ + " at line " + JsonNumber::Integer(result.line) + ", column "
            + JsonNumber::Integer(result.column);
    }

    std::string_view text_;
    bool json5_;
    size_t pos_ = 0;
    std::string error_;
    size_t errorAt_ = 0;
};

} // namespace

JsonReadResult JsonReader::Read(std::string_view text, JsonSyntax syntax)
{
    return Reader(text, syntax).Run();
}

std::string JsonReader::TooDeepMessage()
{
    return "nesting deeper than " + JsonNumber::Integer(kMaxDepth) + " levels";
}
