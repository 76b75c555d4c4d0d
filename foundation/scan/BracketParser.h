#pragma once

#include "foundation/scan/Parser.h"

#include <string>
#include <string_view>

// Reads a block in square brackets: nested brackets, double-quoted parts
// copied verbatim, a backslash making the next character ordinary. It takes
// the opening bracket itself.
class BracketParser : public Parser {
public:
    explicit BracketParser(std::string_view utf8);

    // The trimmed inside up to the matching "]"; "" and "unclosed bracket" when it is missing.
    std::string Token();
};
