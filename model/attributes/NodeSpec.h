#pragma once

#include "model/attributes/AbstractSpec.h"

#include <string>

class Node;
class PDialog;

// The description of an ordinary note about to be made: its name, its prototype and the
// values of its actions, sorting, colour, shown attributes and kind flags. The maker
// applies it to the fresh note with Set, inside the maker's own change batch.
class NodeSpec : public AbstractSpec {
public:
    ~NodeSpec() override = default;

    // Names the note, writes the values it would not inherit anyway and gives it the
    // prototype (none included).
    void Set(Node* note) const;
    // The note becomes the prototype; the dialog is not used.
    virtual void DoChoosePrototype(PDialog* dialog, Node* note);

    std::string name;
    std::string OnAdd;
    std::string DisplayExpression;
    std::string Rule;
    std::string Color = "normal";
    std::string Sort;
    std::string SortTransform;
    std::string SortAlsoTransform;
    bool SortBackward = false;
    std::string SortAlso;
    bool SortBackwardAlso = false;
    // Attribute names separated by ";"; "*default" stands for the document's own list.
    std::string DisplayedAttributes = "*default";
    bool Separator = false;
    bool IsTemplate = false;

private:
    void SetColor(Node* note) const;
    void SetDisplayedAttributes(Node* note) const;
};
