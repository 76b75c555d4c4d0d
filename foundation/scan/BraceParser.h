#pragma once

#include "foundation/scan/Parser.h"

#include <string>
#include <string_view>

// Reads a block in braces as action code writes it: nested braces, quoted
// parts copied verbatim, "//" comments dropped, a backslash making the next
// character ordinary. It takes the opening brace itself.
class BraceParser : public Parser {
public:
    explicit BraceParser(std::string_view utf8);
    explicit BraceParser(Parser& parser);

    // The trimmed inside up to the matching "}"; records "unclosed brace" when it is missing.
    std::string Token();
    // When on, "//" is ordinary text.
    void IgnoreComments(bool on) { ignoreComments_ = on; }
    bool IgnoreComments() const { return ignoreComments_; }
    // When on, quotes are ordinary characters.
    void IgnoreQuotes(bool on) { ignoreQuotes_ = on; }
    bool IgnoreQuotes() const { return ignoreQuotes_; }

private:
    bool ignoreComments_ = false;
    bool ignoreQuotes_ = false;
};
