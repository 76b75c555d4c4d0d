#pragma once

#include "foundation/scan/Parser.h"

#include <string>
#include <string_view>

// Cuts list text into items at a separator, never inside quoted runs,
// parentheses, brackets or braces, and hands each item back trimmed. Every
// list- and set-valued text of the system goes through here; the statement
// splitter (ActionListParser) changes only the hooks. The item under
// construction is kept as UTF-8, so that the text of nested constructs and
// the finished item need no conversion.
class ArgListParser : public Parser {
public:
    ArgListParser(std::string_view text, char separator);

    // The next item, trimmed and possibly empty. Callers ask while good().
    std::string Token();

    bool AllowComments() const { return allowComments_; }
    void AllowComments(bool on) { allowComments_ = on; }

protected:
    // The content of a quoted run closed by `quote`, escapes resolved.
    virtual std::string GetTheQuote(char quote);
    // Each of these reads a construct whose opening character is next in the
    // stream and appends it, with its opening and closing characters, to the item.
    virtual void GetParentheticalExpression(std::string& item);
    virtual void GetStringExpression(std::string& item);
    virtual void GetBraceExpression(std::string& item);
    virtual void GetBracketExpression(std::string& item);
    // Whether a backslash before `c` yields `c` alone.
    virtual bool IsEscapable(char16_t c) const;
    virtual bool TreatsNewlineAsDelimiter() const { return false; }
    // In list text a single quote opens a quoted run only at the item's start;
    // elsewhere it is an apostrophe.
    virtual void HandleSingleQuote(char quote, bool& atStart, std::string& item);
    virtual bool ProcessingComments() const { return false; }
    // Discards characters through the next line end (LF, CR or U+2028).
    void SkipComment();

    // Appends the braced block; "//" comments inside are dropped unless `ignoreComments`.
    void AppendBraceExpression(bool ignoreComments, std::string& item);
    // The quote, the run's content and the quote again.
    void AppendQuotedRun(char quote, std::string& item);

private:
    // Reads the item up to its end; true when a delimiter ended it (a separator,
    // a line end or a comment), false at the end of the text.
    bool ReadItem(std::string& item);
    void AppendEscape(std::string& item);
    void TakeError(const Parser& reader);

    char16_t separator_;
    // The characters that end a run of ordinary item text: the separator and every one the table acts on.
    AsciiStops stops_;
    bool allowComments_ = true;
};
