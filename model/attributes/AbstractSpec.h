#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

class Hypertext;
class Node;
class PDialog;

// The common part of the small value objects that describe a note about to be made: the
// prototype it is to have and the inheritance-aware writing with which a maker applies
// the description to the fresh note. A value is written only where it differs from what
// the note would inherit anyway, and an own value that merely repeats the inherited one
// is removed. Copied whole; the prototype is referred to, not owned.
class AbstractSpec {
public:
    AbstractSpec() = default;
    AbstractSpec(const AbstractSpec&) = default;
    AbstractSpec& operator=(const AbstractSpec&) = default;
    virtual ~AbstractSpec() = default;

    virtual void SetIfNotInherited(Node* note, std::string_view name, std::string_view text) const;
    virtual void SetIfNotInherited(Node* note, std::string_view name, bool flag) const;
    // A literal would otherwise choose the flag form.
    void SetIfNotInherited(Node* note, std::string_view name, const char* text) const
    {
        SetIfNotInherited(note, name, std::string_view(text));
    }
    virtual void SetIfNotInheritedInt(Node* note, std::string_view name, int64_t number) const;
    // False for the empty text, "false" and "False"; true for every other text.
    virtual bool ToBoolean(std::string_view text) const;
    // Whether the note stores a value of its own that differs from the default.
    virtual bool HasImmediate(const Node* note, std::string_view name) const;
    // The dialog and the item are not used: the text, or the flag, becomes the
    // prototype's value of the attribute; without a prototype it stays.
    virtual void AdaptToPrototype(
        PDialog* dialog, const Node* prototype, std::string_view name, std::string& text, int item) const;
    virtual void AdaptToPrototype(
        PDialog* dialog, const Node* prototype, std::string_view name, bool& flag, int item) const;
    // With a prototype, the text becomes one character, code 1 when the prototype's flag
    // is true and 0 otherwise, and the dialog's popup of the item shows that entry.
    virtual void AdaptPopupToPrototype(
        PDialog* dialog, const Node* prototype, std::string_view name, std::string& text, int item) const;
    virtual Node* Root(Hypertext* document) const;
    // Nothing without a note; the prototype's children are cloned into the note.
    static void SetPrototype(Node* note, Node* prototype);

    // The prototype the new note is to have, and the source of inherited values.
    Node* prototype = nullptr;
    // The value for "IsPrototype".
    bool isPrototype = false;

protected:
    using TextField = std::pair<std::string_view, std::string_view>;
    using FlagField = std::pair<std::string_view, bool>;

    // The inheritance-aware write of each field, in the order given.
    void SetTextsIfNotInherited(Node* note, std::initializer_list<TextField> fields) const;
    void SetFlagsIfNotInherited(Node* note, std::initializer_list<FlagField> fields) const;

private:
    // What the note would show without an own value: the prototype's value, else the
    // attribute's default; a note outside any document counts false and 0.
    std::string InheritedText(const Node* note, std::string_view name) const;
    bool InheritedFlag(const Node* note, std::string_view name) const;
    int64_t InheritedInteger(const Node* note, std::string_view name) const;
};
