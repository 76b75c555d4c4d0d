/*
 * Checks that a line is one complete JSON object and picks out the text of its top-level "id"
 * without building a document. Scan() first makes sure of the UTF-8, then Scanner moves a single
 * position through the text. Each grammar method starts at the first character of its item and, on
 * success, leaves the position just behind the last. A false from any of them passes straight up,
 * and Message() then returns an untouched result.
 */
#include "mcp-bridge/JsonId.h"

#include "mcp-bridge/Utf8.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    // Setting bit 0x20 turns "A" to "F" into lower case, so "F" and "f" both give 15. The
    // character must have passed IsHexDigit() before.
    return (c | 0x20) - 'a' + 10;
}

// The id's text as it will stand inside an error reply: one line, no white
// space between its tokens.
std::string WithoutSpaceOutsideStrings(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // This line needs the escaped state left by the previous character, so it comes before
            // the update. In "a\"b" the inner quote follows a backslash and does not end the
            // string; after two backslashes the state is clear again and a quote does end it.
            inString = escaped || c != '"';
            escaped = !escaped && c == '\\';
        } else if (IsSpace(c)) {
            continue;
        } else {
            inString = c == '"';
        }
        out.push_back(c);
    }
    return out;
}

// A recursive descent over one JSON text that only checks it and remembers
// where the top-level "id" value stands.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    MessageId Message()
    {
        MessageId result;
        SkipSpace();
        if (!At('{') || !Object(1))
            return result;
        SkipSpace();
        // Text after the object, such as a second object on the same line, makes the whole line
        // invalid.
        if (pos_ != text_.size())
            return result;
        result.isObject = true;
        // An explicit "id":null is stored as the text null, which stays distinct from having no
        // id. The stored text is a copy and does not depend on the scanned line.
        if (idFound_)
            result.id = WithoutSpaceOutsideStrings(idText_);
        return result;
    }

private:
    bool At(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

    bool Take(char c)
    {
        if (!At(c))
            return false;
        ++pos_;
        return true;
    }

    void SkipSpace()
    {
        while (pos_ < text_.size() && IsSpace(text_[pos_]))
            ++pos_;
    }

    bool Value(int32_t depth)
    {
        if (pos_ >= text_.size())
            return false;
        switch (text_[pos_]) {
        case '{': return Object(depth + 1);
        case '[': return Array(depth + 1);
        case '"': return String(nullptr);
        case 't': return Word("true");
        case 'f': return Word("false");
        case 'n': return Word("null");
        // Whatever starts no other value goes to Number(), which refuses it unless it begins with
        // a digit or a minus sign.
        default: return Number();
        }
    }

    // At "{"; depth counts this object. Only the outermost object's members are
    // looked at for "id"; of repeated ones the last counts.
    bool Object(int32_t depth)
    {
        // Objects and arrays call each other through Value(), so this limit also bounds the stack
        // that a deeply nested line can use.
        if (depth > JsonId::kMaxDepth)
            return false;
        ++pos_;
        SkipSpace();
        if (Take('}'))
            return true;
        for (;;) {
            std::string key;
            SkipSpace();
            // Keys are decoded only at depth 1; deeper ones are merely checked.
            if (!At('"') || !String(depth == 1 ? &key : nullptr))
                return false;
            SkipSpace();
            if (!Take(':'))
                return false;
            SkipSpace();
            const size_t start = pos_;
            if (!Value(depth))
                return false;
            if (depth == 1 && key == "id") {
                idFound_ = true;
                // The position is right behind the value, so the blanks before the comma or brace
                // are left out.
                idText_ = text_.substr(start, pos_ - start);
            }
            SkipSpace();
            if (Take('}'))
                return true;
            // A comma leads back to the key check, so {"a":1,} is refused.
            if (!Take(','))
                return false;
        }
    }

    bool Array(int32_t depth)
    {
        if (depth > JsonId::kMaxDepth)
            return false;
        ++pos_;
        SkipSpace();
        // An empty array is accepted only here. After a comma Value() must find an element, so
        // [1,] fails.
        if (Take(']'))
            return true;
        for (;;) {
            SkipSpace();
            if (!Value(depth))
                return false;
            SkipSpace();
            if (Take(']'))
                return true;
            if (!Take(','))
                return false;
        }
    }

    // At the opening quote. With a key to fill, the decoded text goes there;
    // characters beyond ASCII written as escapes become a byte no key of
    // interest holds, which is all a comparison with "id" needs.
    bool String(std::string* key)
    {
        ++pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"')
                return true;
            // JSON allows control characters in a string only as escapes, so a raw tab ends the
            // scan.
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c != '\\') {
                if (key)
                    key->push_back(c);
                continue;
            }
            if (!Escape(key))
                return false;
        }
        return false;
    }

    bool Escape(std::string* key)
    {
        if (pos_ >= text_.size())
            return false;
        const char c = text_[pos_++];
        static constexpr std::string_view kSimple = "\"\\/bfnrt";
        static constexpr std::string_view kMeaning = "\"\\/\b\f\n\r\t";
        // The two tables match by position: "n" is at index 5 in the first, and index 5 of the
        // second is the line feed.
        if (const size_t at = kSimple.find(c); at != std::string_view::npos) {
            if (key)
                key->push_back(kMeaning[at]);
            return true;
        }
        // The position never exceeds the size, so the subtraction cannot wrap.
        if (c != 'u' || text_.size() - pos_ < 4)
            return false;
        int codeUnit = 0;
        for (int k = 0; k < 4; ++k) {
            const char digit = text_[pos_++];
            if (!IsHexDigit(digit))
                return false;
            codeUnit = codeUnit * 16 + HexValue(digit);
        }
        if (key)
            key->push_back(codeUnit < 0x80 ? static_cast<char>(codeUnit) : '\xFF');
        return true;
    }

    bool Word(std::string_view word)
    {
        // substr() stops at the end of the text, so a cut-off "nul" simply differs. In "truex" the
        // word matches and the caller then fails on the "x".
        if (text_.substr(pos_, word.size()) != word)
            return false;
        pos_ += word.size();
        return true;
    }

    bool Digits()
    {
        const size_t start = pos_;
        while (pos_ < text_.size() && IsDigit(text_[pos_]))
            ++pos_;
        return pos_ > start;
    }

    // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
    bool Number()
    {
        Take('-');
        if (Take('0')) {
            // A leading zero must stand alone: "0" and "0.5" pass, "01" does not.
            if (pos_ < text_.size() && IsDigit(text_[pos_]))
                return false;
        } else if (!Digits()) {
            return false;
        }
        if (Take('.') && !Digits())
            return false;
        if (Take('e') || Take('E')) {
            // The sign is optional, and a minus is tried only when there was no plus, so "1e+-5"
            // fails in Digits().
            if (!Take('+'))
                Take('-');
            return Digits();
        }
        return true;
    }

    std::string_view text_;
    size_t pos_ = 0;
    bool idFound_ = false;
    std::string_view idText_;
};

} // namespace

MessageId JsonId::Scan(std::string_view line)
{
    if (!Utf8::IsValid(line))
        return {};
    return Scanner(line).Message();
}
