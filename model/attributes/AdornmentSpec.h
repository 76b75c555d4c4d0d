#pragma once

#include "model/attributes/AbstractSpec.h"

#include <cstdint>
#include <string>
#include <string_view>

class Node;

// The description of an adornment about to be made, a background shape on a map: its
// name and name style, its actions, its agent query and sorting, its lock and stickiness,
// and the size the adornment command gives it. The maker applies it with Set to the
// adornment it made; an adornment kind is the maker's business, so any note will do.
class AdornmentSpec : public AbstractSpec {
public:
    ~AdornmentSpec() override = default;

    // Writes the values in one change batch of its own, then gives the prototype.
    virtual void Set(Node* note) const;
    // Whether neither the note nor its prototypes hold a value differing from the default.
    virtual bool UsesDefaultValue(const Node* note, std::string_view name) const;
    // 1 "Center", -1 "Right", -2 "Left", any other value "Normal".
    virtual std::string AlignmentString() const;

    std::string Color = "normal";
    std::string name;
    std::string NameColor = "automatic";
    std::string OnAdd;
    std::string Rule;
    // 0 leaves the alignment to the default.
    int32_t NameAlignment = 0;
    bool Lock = false;
    bool Sticky = false;
    // Not written by Set: the size the adornment command gives the new adornment.
    double Width = 5;
    double Height = 5;
    std::string AgentQuery;
    int32_t AgentPriority = 1;
    std::string Sort;
    std::string SortTransform = "normal";
    std::string SortAlsoTransform = "normal";
    bool SortBackward = false;
    std::string SortAlso;
    bool SortBackwardAlso = false;
    bool AgentCaseSensitive = true;
};
