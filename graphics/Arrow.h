#pragma once

#include "graphics/SPoint.h"
#include "graphics/SPolygon.h"

#include <array>

class DC;

// An arrowhead at the end of a drawn line (links, hint pointers, the rubber
// band of a new link): a filled dart whose tip sits at the line's end and
// which points along the direction of travel into it. Callers keep it with
// the line and redraw it without recomputing its corners.
class Arrow {
public:
    // angle: the direction of travel into the tip, atan2 of the final
    // segment in view coordinates; size: the head's length unit.
    Arrow(double angle, SPoint tip, double size);
    virtual ~Arrow() = default;

    // Fills the dart tip, barb, notch, barb with the context's fill colour.
    virtual void Draw(DC* dc);
    // Strokes the two barbs' lines from the tip, each in its own saved state.
    virtual void Sketch(DC* dc);
    // A new half opening angle; the corners are computed again.
    virtual void SetTheta(double halfAngle);
    virtual double ArrowSize() const { return size; }
    // Computes the corners and the outline.
    virtual void Init();

    // P0 the tip, P1 the first barb, P2 the notch, P3 the second barb.
    const std::array<SPoint, 4>& Corners() const { return corners; }

protected:
    void EnsureReady();

    double angle;
    double theta;
    double size;
    SPoint tip;
    std::array<SPoint, 4> corners{};
    bool ready = false;
    SPolygon polygon;
};

// An arrowhead drawn as a shaded ball outlined in black in place of the dart.
class RoundArrow : public Arrow {
public:
    using Arrow::Arrow;
    void Draw(DC* dc) override;
};
