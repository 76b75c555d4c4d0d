#pragma once

#include "foundation/json/JsonToken.h"
#include "foundation/scan/Parser.h"

#include <cstdint>
#include <string_view>

class VylStringBuilder;

// The system's own lenient JSON reader, which the action language uses to
// capture a JSON value from the middle of a text: it reads one value and stops
// right behind it, skips what it does not recognise before a value, and takes
// a missing comma between members. Faults become error tokens; one inside an
// element or member stays there as that element or member. Text nested deeper
// than JsonReader::kMaxDepth fails the whole read.
class OldJsonParser : public Parser {
public:
    // Over the text, whitespace mode off.
    explicit OldJsonParser(std::string_view utf8);
    // Continuing the source of another scanner.
    explicit OldJsonParser(Parser& other);

    // Both read the next value of the source, leaving the source right behind it.
    virtual JsonToken Parse() { return Token(); }
    virtual JsonToken Token();

private:
    // How deep the reading of one value has gone, shared by all of its readers.
    struct Nesting {
        int32_t depth = 0;
        bool tooDeep = false;
    };
    class StringParser;
    class NumberParser;
    class ContainerParser;
    class ArrayParser;
    class ObjectParser;

    // A reader of one element, key or member value.
    OldJsonParser(Parser& other, Nesting& nesting);
    // The literal that starts with `first`: null, true, a word starting with fals, or a syntax error.
    JsonToken ReadLiteral(VylCharacter first, VylStringBuilder& literal);

    Nesting ownNesting_;
    Nesting& nesting_;
};
