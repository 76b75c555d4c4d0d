#pragma once

#include "foundation/scan/Parser.h"

#include <string>
#include <string_view>

// Reads the inside of a list value in square brackets, nested lists and
// braced blocks kept whole, for the list splitter to cut at its separators.
// It takes the opening bracket itself and never records an error.
class ListParser : public Parser {
public:
    explicit ListParser(std::string_view utf8);
    explicit ListParser(Parser& parser);

    // The inside up to the matching "]" (not trimmed); an unclosed list runs to the end of input.
    std::string Token();
    // Apart from surrounding white space, the text is one bracketed list and
    // nothing after it (an unclosed list counts).
    static bool IsBracketList(std::string_view utf8);
};
