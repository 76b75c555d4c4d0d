#pragma once

#include "foundation/scan/Parser.h"
#include "foundation/scan/VylStringBuilder.h"

#include <string>

// Reads the inside of a quoted string whose opening quote has been taken:
// backslash escapes resolved, a doubled quote read as one.
class QuoteParser : public Parser {
public:
    QuoteParser(Parser& parser, char quote);

    // The text up to the closing quote (consumed, not part of it); at the end of
    // input records "unterminated expression: expected <quote>" and returns what it has.
    std::string Token();
    // Appends what the escape of `c` stands for.
    void HandleBackslash(VylCharacter c, VylStringBuilder& builder);

private:
    char quote_;
};
