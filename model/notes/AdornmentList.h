#pragma once

#include "model/notes/NodeVector.h"

#include <cstdint>

class Node;

// The adornment questions about one note: the adornments among its children, the smart
// and geographic ones, and the adornments it lies on (siblings whose map rectangles its
// own overlaps). Made on the stack around one question.
class AdornmentList {
public:
    explicit AdornmentList(const Node* note) : note_(note) {}
    virtual ~AdornmentList() = default;

    // The note's children (its original's, for an alias) that are adornments, eldest first.
    virtual NodeVector Adornments() const;
    virtual int32_t AdornmentCount() const;
    // Adornments with an agent query and a priority of 0 or more.
    virtual NodeVector SmartAdornments() const;
    // Adornments with a longitude or latitude other than 0.
    virtual NodeVector GeographicAdornments() const;
    // The first child adornment that the note overlaps; none for the top note.
    virtual Node* FindAdornment() const;
    // The adornments the note lies on, the youngest sibling first. An adornment lies only
    // on adornments that come after it among its siblings.
    virtual NodeVector OnAdornments() const;
    virtual NodeVector OnGeographicAdornments() const;
    // Whether the note lies on that sibling: same parent, no separator, neither hidden,
    // and overlapping rectangles.
    virtual bool OnAdornment(const Node* adornment) const;
    // Whether the rectangles overlap (touching is not overlapping); false when either
    // note is hidden.
    virtual bool Overlaps(const Node* other) const;

private:
    const Node* note_;
};
