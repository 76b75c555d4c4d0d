/*
 * Reads JSON text by recursive descent into JsonToken trees. Token looks for the first character
 * that can start a value, puts it back where a specialised reader takes over, and returns that
 * reader's result; the container readers come back to Token for each element, key and member
 * value. All levels of one read share a Nesting record, whose depth is held to
 * JsonReader::kMaxDepth and whose tooDeep flag makes every enclosing container give up. Other
 * failures are error tokens, which a container stores like any other value.
 */
#include "foundation/json/OldJsonParser.h"

#include "foundation/json/JsonReader.h"
#include "foundation/scan/VylStringBuilder.h"

#include <cstdint>
#include <locale>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kEndOfData = "Unexpected end of data";

// Four characters taken as a hexadecimal number the way a stream reads an
// unsigned 16-bit number: leading blanks skipped, stopping at the first
// character that is no digit, 0 when there is none.
char16_t HexUnit(const std::string& digits)
{
    std::istringstream stream(digits);
    // The classic locale keeps the program's global locale from changing how digits are read.
    stream.imbue(std::locale::classic());
    uint16_t unit = 0;
    // The text 00e9 gives 233, and 12g4 stops at the g and gives hexadecimal 12, which is 18.
    stream >> std::hex >> unit;
    return static_cast<char16_t>(unit);
}

JsonToken TooDeep() { return JsonToken(JsonToken::kError, JsonReader::TooDeepMessage()); }

// Counts one level of nesting for the length of a container's reading.
class NestingLevel {
public:
    // The prefix increment yields the caller's variable itself, so the destructor lowers that same
    // count on every way out, early error returns included.
    explicit NestingLevel(int32_t& depth) : depth_(++depth) {}
    ~NestingLevel() { --depth_; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;

private:
    int32_t& depth_;
};

} // namespace

class OldJsonParser::StringParser : public Parser {
public:
    explicit StringParser(Parser& other) : Parser(other) {}

    // At the opening double quote.
    JsonToken Parse()
    {
        VylStringBuilder builder;
        // Token put the opening quote back, so the first quote met only sets this flag and the
        // second ends the string. Two quotes in a row give an empty string.
        bool opened = false;
        for (;;) {
            if (!good())
                return Unterminated();
            const VylCharacter c = GetRaw();
            // Checked again because the read itself may have run into the end, and its character
            // must not be used then.
            if (!good())
                return Unterminated();
            // Composed characters are sorted out first and go in whole, before any comparison with
            // a quote or backslash.
            if (c.isComposed()) {
                builder.addCharacter(c);
            } else if (c.is(u'\\')) {
                AppendEscape(builder);
            } else if (c.is(u'"')) {
                if (opened)
                    return JsonToken(JsonToken::kString, std::move(builder).stringValue());
                opened = true;
            } else {
                builder.addCharacter(c);
            }
        }
    }

private:
    static JsonToken Unterminated() { return JsonToken(JsonToken::kError, "error: unterminated string"); }

    void AppendEscape(VylStringBuilder& builder)
    {
        const VylCharacter c = GetRaw();
        // A composed character becomes 0, which matches no case, and so is kept with its
        // backslash.
        switch (c.isComposed() ? 0 : c.character()) {
        case u'b': builder.add(8); return;
        case u'f': builder.add(12); return;
        case u'n': builder.add(10); return;
        case u'r': builder.add(13); return;
        case u't': builder.add(9); return;
        case u'"': builder.add(u'"'); return;
        case u'/': builder.add(u'/'); return;
        // Each escape adds one 16-bit unit, so a surrogate pair arrives as two separate additions.
        case u'u': builder.add(ReadHexUnit()); return;
        default: break;
        }
        // An escape not listed above keeps its backslash. That includes a doubled backslash, which
        // stays two characters in the token's text until StringValue resolves the pair to one.
        builder.add(u'\\');
        builder.addCharacter(c);
    }

    char16_t ReadHexUnit()
    {
        std::string digits;
        for (int i = 0; i < 4; ++i)
            Get().AppendTo(digits);
        return HexUnit(digits);
    }
};

class OldJsonParser::NumberParser : public Parser {
public:
    explicit NumberParser(Parser& other) : Parser(other) {}

    // At the number's first character.
    JsonToken Parse()
    {
        VylStringBuilder builder;
        while (good()) {
            const VylCharacter c = Get();
            if (c.isComposed()) {
                builder.addCharacter(c);
                continue;
            }
            if (!good())
                break;
            // Any run of these characters is collected without checking its grammar; the JsonToken
            // constructor then takes the text's leading number.
            if (!c.isDigit() && !c.is(u'-') && !c.is(u'+') && !c.is(u'e') && !c.is(u'E') && !c.is(u'.')) {
                // The character that ends the number belongs to the caller: in [12,3] the comma
                // goes back so that the array reader finds it.
                PutBack(c);
                break;
            }
            builder.addCharacter(c);
        }
        return JsonToken(JsonToken::kNumber, std::move(builder).stringValue());
    }
};

// What the array and object readers share: the count of nesting levels that stops
// text nested too deeply, and the reading of their elements one level down.
class OldJsonParser::ContainerParser : public Parser {
public:
    ContainerParser(Parser& other, Nesting& nesting) : Parser(other), nesting_(nesting) {}

protected:
    // Whether one more level fits; when it does not, the whole read is marked too deep.
    bool CanNest()
    {
        // Asked before NestingLevel raises the count, so exactly kMaxDepth containers can be open
        // at once and the next one is refused.
        if (nesting_.depth < JsonReader::kMaxDepth)
            return true;
        nesting_.tooDeep = true;
        return false;
    }
    // The next value, one level down; false when its reading went too deep.
    bool ReadNested(JsonToken& value)
    {
        // The inner reader gets the shared record, not one of its own, so its Token does not reset
        // the depth. An ordinary error token still counts as read and gives true.
        value = OldJsonParser(*this, nesting_).Token();
        return !nesting_.tooDeep;
    }

    Nesting& nesting_;
};

class OldJsonParser::ArrayParser : public ContainerParser {
public:
    using ContainerParser::ContainerParser;

    // At the left bracket.
    JsonToken Parse()
    {
        if (!CanNest())
            return TooDeep();
        const NestingLevel level(nesting_.depth);
        SkipWhitespace();
        // Takes the bracket that Token put back.
        Get();
        std::vector<JsonToken> elements;
        while (good()) {
            SkipWhitespace();
            // Tested before each element, so [] gives no elements and [1,] gives one.
            if (Peek().is(u']')) {
                Get();
                break;
            }
            if (!ReadNested(elements.emplace_back()))
                return TooDeep();
            SkipWhitespace();
            if (Peek().is(u',')) {
                Get();
                continue;
            }
            // Only a comma or the closing bracket may follow an element; the bracket is left for
            // the test at the top of the loop to take.
            if (!Peek().is(u']'))
                return JsonToken(JsonToken::kError, "missing comma in array");
        }
        JsonToken array(JsonToken::kArray, "array");
        array.arrayVal = std::move(elements);
        return array;
    }
};

class OldJsonParser::ObjectParser : public ContainerParser {
public:
    using ContainerParser::ContainerParser;

    // At the left brace.
    JsonToken Parse()
    {
        if (!CanNest())
            return TooDeep();
        const NestingLevel level(nesting_.depth);
        SkipWhitespace();
        Get();
        JsonToken::Members members;
        for (;;) {
            SkipWhitespace();
            // Text that ends after a member, whatever the member, leaves the object unclosed.
            if (!good() || Peek().isNone() || Peek().invalid())
                return JsonToken(JsonToken::kError, "unclosed object: expected \"}\" ");
            if (Peek().is(u'}')) {
                Get();
                break;
            }
            JsonToken key;
            // Keys go through Token like any value, so {1:2} gives a member with the key "1".
            if (!ReadNested(key))
                return TooDeep();
            SkipWhitespace();
            if (!Get().is(u':'))
                return JsonToken(JsonToken::kError, "expected \":\" ");
            SkipWhitespace();
            JsonToken member;
            if (!ReadNested(member))
                return TooDeep();
            // Value() resolves the backslash sequences left in a string key. For a repeated key
            // the last value wins, and the map orders members by key, not by their place in the
            // text.
            members.insert_or_assign(key.Value(), std::move(member));
            SkipWhitespace();
            // The comma is taken when present but not demanded, unlike in arrays: {"a":1 "b":2}
            // gives both members.
            if (Peek().is(u','))
                Get();
        }
        JsonToken object(JsonToken::kObject, "object");
        object.objectVal = std::move(members);
        return object;
    }
};

// With no record passed in, nesting_ refers to this object's own, which is how Token recognises
// the outermost reader.
OldJsonParser::OldJsonParser(std::string_view utf8) : Parser(utf8), nesting_(ownNesting_) {}

OldJsonParser::OldJsonParser(Parser& other) : Parser(other), nesting_(ownNesting_) {}

OldJsonParser::OldJsonParser(Parser& other, Nesting& nesting) : Parser(other), nesting_(nesting) {}

JsonToken OldJsonParser::Token()
{
    // A reader of its own starts every value afresh, even after a read that went too deep.
    if (&nesting_ == &ownNesting_)
        ownNesting_ = Nesting();
    VylStringBuilder literal;
    SkipWhitespace();
    // A character that starts no value is passed over and the next one tried, until a value begins
    // or the text ends.
    for (;;) {
        if (!good())
            return JsonToken(JsonToken::kError, kEndOfData);
        const VylCharacter c = Get();
        if (!good())
            return JsonToken(JsonToken::kError, kEndOfData);
        if (c.isComposed()) {
            // Kept so that a literal after it no longer matches and ReadLiteral reports a syntax
            // error; the other kinds ignore it.
            literal.addCharacter(c);
            continue;
        }
        if (c.is(u'"')) {
            PutBack(c);
            return StringParser(*this).Parse();
        }
        if (c.is(u'-') || c.isDigit()) {
            PutBack(c);
            return NumberParser(*this).Parse();
        }
        if (c.is(u'[')) {
            PutBack(c);
            return ArrayParser(*this, nesting_).Parse();
        }
        if (c.is(u'{')) {
            PutBack(c);
            return ObjectParser(*this, nesting_).Parse();
        }
        if (c.is(u'f') || c.is(u'n') || c.is(u't'))
            return ReadLiteral(c, literal);
    }
}

JsonToken OldJsonParser::ReadLiteral(VylCharacter first, VylStringBuilder& literal)
{
    literal.addCharacter(first);
    // Three more characters make four, which settles null and true; false shows up as "fals" and
    // takes a fifth.
    for (int i = 0; i < 3; ++i)
        literal.addCharacter(Get());
    // Copied, not moved out, because the fifth character is still to be added to the builder.
    std::string text = literal.stringValue();
    if (text == "null")
        return JsonToken(JsonToken::kNull, "null");
    if (text == "true")
        return JsonToken(JsonToken::kTrue, "true");
    if (text == "fals") {
        literal.addCharacter(Get());
        return JsonToken(JsonToken::kFalse, std::move(literal).stringValue());
    }
    // The message carries the four characters read, so nulx gives "nulx: syntax error".
    return JsonToken(JsonToken::kError, text + ": syntax error");
}
