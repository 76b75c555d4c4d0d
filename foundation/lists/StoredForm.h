#pragma once

#include <string>
#include <string_view>

// Writes list and set members into document text so that splitting the text
// at the same separator gives every member back, escapes and all. The plain
// joins of ArgList::ToString and SetList::ToString lose members that hold the
// separator, quotes or backslashes; this is the form to store instead.
class StoredForm {
public:
    // The members joined by `separator`, each written by AppendMember.
    template <class Members> static std::string Join(const Members& members, char separator)
    {
        std::string out;
        bool first = true;
        for (const std::string& member : members) {
            if (!first)
                out += separator;
            first = false;
            AppendMember(out, member, separator);
        }
        return out;
    }

    // Writes one member so that it reads back as exactly one item, whatever it
    // holds. It reads back unchanged unless the splitter cannot return it: the
    // member is empty (dropped) or has white space at either end (trimmed);
    // holds a line end outside brackets and a leading quoted run (dropped); a
    // "[" or "{" with no "]" or "}" after it (one is added); white space at
    // either end inside braces (trimmed); a NUL (dropped) or bytes that are not
    // UTF-8 (U+FFFD each); or begins with a single quote, after nothing but
    // characters from U+0800 up, that no later one closes (one is added) or
    // whose quoted part has a backslash before t r n / b f ' " or at its end
    // (the backslash is doubled).
    static void AppendMember(std::string& out, std::string_view member, char separator);
    // A text that the list reader inside brackets gives back unchanged,
    // wrapped in brackets.
    static std::string AsBracketList(std::string_view text);
};
