#pragma once

#include "foundation/scan/Parser.h"

#include <string>

// Reads the text up to the first ")" without nesting or quote handling. It
// takes the opening parenthesis itself.
class StoryParser : public Parser {
public:
    explicit StoryParser(Parser& parser);

    // "" and "unclosed parenthesis" when no ")" follows.
    std::string Token();
};
