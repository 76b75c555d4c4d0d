#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Attribute;
class Node;
class Value;

// The aspect of a note that reads and changes its prototype and finds the values it
// inherits along the chain of prototypes. A chain read from a file may loop back on
// itself: every walk visits each prototype once.
class NodeInheritance {
public:
    explicit NodeInheritance(const Node* note);

    // The source of the note's prototype link; null when none or deleted.
    Node* GetPrototype() const;
    // Refused when the prototype is the current one or CanBePrototype refuses it.
    void SetPrototype(Node* prototype, bool cloneChildren) const;
    void RemovePrototype() const;
    // The note's "IsPrototype".
    bool CanBePrototype() const;
    // Whether the candidate may become the note's prototype: not the note, not a note
    // whose chain reaches the note, not one whose chain loops.
    bool CanBePrototype(const Node* candidate) const;
    // The first own value along the prototype chain (the prototype's stored object), or
    // null; the note's own value is not looked at.
    const Value* InheritFromPrototype(const Attribute* attribute) const;
    const Value* InheritFromPrototype(std::string_view name) const;
    std::string GetDefaultValueOf(std::string_view name) const;
    // The notes of the document whose prototype is this note.
    int64_t InstanceCount() const;
    // Whether "Width" or "Height" differ from their defaults.
    bool HasChangedSize() const;

private:
    Node* note_;
};
