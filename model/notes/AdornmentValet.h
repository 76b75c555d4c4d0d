#pragma once

#include "graphics/SPoint.h"
#include "model/notes/NodeVector.h"

class Node;

// Keeps the notes lying on a smart adornment in order: sorts them by the adornment's sort
// settings and lays them out in rows inside it, below its title and subtitle; notes that
// do not fit pile up near its top-left corner. Only "Xpos" and "Ypos" change. Made on
// the stack for one arrangement.
class AdornmentValet {
public:
    // The notes are copied without the adornments among them.
    AdornmentValet(Node* adornment, const NodeVector& notes);
    virtual ~AdornmentValet() = default;

    virtual void Do();
    // Sets the note's "Xpos" and "Ypos"; nothing for a missing note.
    virtual void Place(Node* note, double x, double y) const;
    // By the adornment's comparator; the given order when it cannot sort.
    virtual void Sort();

private:
    // The height of the adornment's title and subtitle, in points.
    double HeaderHeight() const;

    Node* adornment;
    NodeVector notes;
    double width = 0;
    double height = 0;
    SPoint origin;
};
