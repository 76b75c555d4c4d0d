#pragma once

#include <string>
#include <string_view>

class Node;

// The note aspect for names: the names the system makes for notes (for now the name a
// duplicate gets), whether a note is untitled, and what follows a rename.
class NodeName {
public:
    explicit NodeName(const Node* node) : node_(node) {}

    // "Idea" → "Idea copy" → "Idea copy 1" → "Idea copy 2"; a separator keeps its name.
    std::string MakeNameForDuplicate(std::string_view name) const;
    // The name with its trailing number raised by one, or " 1" appended.
    static std::string Increment(std::string_view name);
    // True when the name is empty or is the default name.
    bool IsUntitled() const;
    // Follows a change of the note's name: the document's name index learns of it.
    // Nothing for a missing or invalid note.
    void Renamed(std::string_view newName) const;

private:
    const Node* node_;
};
