#pragma once

#include <functional>
#include <string>
#include <string_view>

class Node;

// How a date that refers to a note's attribute ("$Due+2 days") reads that attribute.
// Dates cannot see notes, so the model installs a reader when it starts; until it does,
// and for a null note, every attribute reads as the empty text.
class NoteContext {
public:
    // The note's value of the named attribute (no leading "$") in its text form.
    using Reader = std::function<std::string(const Node* note, std::string_view attribute)>;

    // Installs the reader; an empty one removes it.
    static void SetReader(Reader reader);
    static std::string GetString(const Node* note, std::string_view attribute);
};
