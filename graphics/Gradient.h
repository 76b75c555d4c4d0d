#pragma once

#include "graphics/PColor.h"
#include "graphics/SPoint.h"
#include "graphics/SRect.h"

class DC;

// A two-colour blend painted over a rectangle and clipped to it: axial between
// two points, or radial from near the rectangle's upper left outward. Pattern
// fills, controls and plots draw their blends with it.
class Gradient {
public:
    Gradient(PColor from, PColor to, SRect frame, SPoint start, SPoint end);
    virtual ~Gradient() = default;

    virtual void Draw(DC* dc);
    virtual void Radial(bool on) { radial = on; }
    virtual bool Radial() { return radial; }

    // White at the rectangle's top middle to grey 4 at its bottom middle.
    static void ForControl(DC* dc, const SRect& rect);
    // The same colours, radial.
    static void RadialForControl(DC* dc, const SRect& rect);

private:
    PColor from;
    PColor to;
    SRect frame;
    SPoint start;
    SPoint end;
    bool radial = false;
};
