/*
 * Supplies the hooks that ArgListParser::ReadItem calls while it builds an item, giving statements
 * their own brace, escape and quote rules.
 */
#include "foundation/lists/ActionListParser.h"

void ActionListParser::GetBraceExpression(std::string& item) { AppendBraceExpression(false, item); }

bool ActionListParser::IsEscapable(char16_t c) const
{
    return c == u';' || c == u'{' || c == u'}' || ArgListParser::IsEscapable(c);
}

void ActionListParser::HandleSingleQuote(char quote, bool&, std::string& item)
{
    AppendQuotedRun(quote, item);
}
