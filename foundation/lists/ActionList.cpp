/*
 * Turns action code into a list of statements: an ActionListParser cuts the text, and ArgList's
 * AppendTokens stores what it yields. Construction goes through Set, which clears the list and
 * then adds, so Add alone extends an existing list.
 */
#include "foundation/lists/ActionList.h"

#include "foundation/lists/ActionListParser.h"

ActionList::ActionList(std::string_view text, char separator, bool allowEmpty)
    : ActionList(text, separator, allowEmpty, Comments::On)
{
}

ActionList::ActionList(std::string_view text, char separator, bool allowEmpty, Comments comments)
    : ArgList(allowEmpty, comments)
{
    Set(text, separator);
}

void ActionList::Set(std::string_view text, char separator)
{
    Clear();
    Add(text, separator);
}

void ActionList::Add(std::string_view text, char separator)
{
    ActionListParser parser(text, separator);
    AppendTokens(parser);
}

ActionListNoComments::ActionListNoComments(std::string_view text, char separator, bool allowEmpty)
    : ActionList(text, separator, allowEmpty, Comments::Off)
{
}
