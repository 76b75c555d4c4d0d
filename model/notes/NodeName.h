#pragma once

#include <string>
#include <string_view>

class Node;

// The names the system makes for notes: for now the name a duplicate gets.
class NodeName {
public:
    explicit NodeName(const Node* node) : node_(node) {}

    // "Idea" → "Idea copy" → "Idea copy 1" → "Idea copy 2"; a separator keeps its name.
    std::string MakeNameForDuplicate(std::string_view name) const;
    // The name with its trailing number raised by one, or " 1" appended.
    static std::string Increment(std::string_view name);

private:
    const Node* node_;
};
