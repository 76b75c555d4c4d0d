#pragma once

#include "graphics/SShape.h"

// The outlines of cubic curves whose control points a note's own values move:
// base, tip and bend are the note's proportions, used as they are, and
// direction mirrors the outline.
class SCurvedShape : public SShape {
public:
    SCurvedShape(const SRect& rect, double base, double tip, double bend, bool direction)
        : SShape(rect), base(base), tip(tip), bend(bend), direction(direction)
    {
    }

protected:
    double base;
    double tip;
    double bend;
    bool direction;
};

// A leaf along the horizontal axis, stalk at the left and point at the right
// (mirrored when direction is true): base places its widest part, tip pulls
// its point, bend raises or lowers the point.
class SLeafShape : public SCurvedShape {
public:
    using SCurvedShape::SCurvedShape;

protected:
    void Outline(SPath& path, Target target) const override;
};

// Two pointed lobes at the right corners with a notch between them whose depth
// base sets, and a rounded stalk at the left whose height follows bend
// (mirrored left to right when direction is true).
class SLotusShape : public SCurvedShape {
public:
    using SCurvedShape::SCurvedShape;

protected:
    void Outline(SPath& path, Target target) const override;
};

// A band whose upper and lower edges each dip toward the middle twice, skewed
// by bend (mirrored top to bottom when direction is true).
class SBannerShape : public SCurvedShape {
public:
    using SCurvedShape::SCurvedShape;

protected:
    void Outline(SPath& path, Target target) const override;
};
