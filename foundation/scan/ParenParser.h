#pragma once

#include "foundation/scan/Parser.h"

#include <string>
#include <string_view>

// Reads the inside of a parenthesised expression, nested parentheses, quoted
// parts and escapes kept in place. It takes the opening parenthesis itself.
class ParenParser : public Parser {
public:
    explicit ParenParser(std::string_view utf8);
    explicit ParenParser(Parser& parser);

    // The inside up to the matching ")"; "" and "unclosed parenthesis" when it is missing.
    std::string Token();
    // When on, a "^" right after the closing parenthesis stays in the stream.
    void PreserveClosingTokenDelimiter(bool on) { preserveClosingDelimiter_ = on; }
    // Drops the text's last character (the closing parenthesis) and, unless
    // preserving, consumes a "^" that follows it.
    std::string CloseParentheticalExpression(std::string text);

private:
    bool preserveClosingDelimiter_ = false;
};
