#pragma once

#include "foundation/lists/ArgListParser.h"

// Cuts action code into statements: like the list splitter, but line ends
// also end a statement, "//" comments are removed (inside braces too), a
// single quote always opens a quoted run, and ";", "{" and "}" can be escaped.
class ActionListParser : public ArgListParser {
public:
    using ArgListParser::ArgListParser;

protected:
    void GetBraceExpression(std::string& item) override;
    bool IsEscapable(char16_t c) const override;
    bool TreatsNewlineAsDelimiter() const override { return true; }
    void HandleSingleQuote(char quote, bool& atStart, std::string& item) override;
    bool ProcessingComments() const override { return true; }
};
