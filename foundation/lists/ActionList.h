#pragma once

#include "foundation/lists/ArgList.h"

#include <string_view>

// The statements of a piece of action code, in order: split at the separator
// and at line ends, with "//" comments removed. Everything else is ArgList's.
class ActionList : public ArgList {
public:
    ActionList(std::string_view text, char separator, bool allowEmpty = false);
    ~ActionList() override = default;

    using ArgList::Add;
    using ArgList::Set;
    // Replaces the statements by those of the text.
    void Set(std::string_view text, char separator);
    // Appends the statements of the text, which is split as it is (not trimmed,
    // no bracketed-list check).
    void Add(std::string_view text, char separator);

protected:
    ActionList(std::string_view text, char separator, bool allowEmpty, Comments comments);
};

// An action list whose text is split with comments switched off, so that two
// slashes are ordinary text.
class ActionListNoComments : public ActionList {
public:
    ActionListNoComments(std::string_view text, char separator, bool allowEmpty = false);
    ~ActionListNoComments() override = default;
};
