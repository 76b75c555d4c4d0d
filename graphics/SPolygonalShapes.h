#pragma once

#include "graphics/SShape.h"

#include <vector>

// An outline of straight segments given as a list of points: one closed
// polygon added to the context's current path without beginning a new one,
// and appended to a path object as it stands. A point with a coordinate that
// is not a number gives no outline at all.
class SPointListShape : public SShape {
public:
    using SShape::SShape;

protected:
    // The polygon's corners in order.
    virtual std::vector<SPoint> Points() const = 0;
    void Outline(SPath& path, Target target) const override;
    bool BeginsNewPath() const override { return false; }
};

// A rectangle whose right end comes to a point at half height.
class SRightTagShape : public SPointListShape {
public:
    using SPointListShape::SPointListShape;

protected:
    std::vector<SPoint> Points() const override;
};

// A rectangle whose left end comes to a point at half height: the "tag" shape.
class SLeftTagShape : public SPointListShape {
public:
    using SPointListShape::SPointListShape;

protected:
    std::vector<SPoint> Points() const override;
};

// A rectangle whose bottom quarter is a right-angled point at the middle.
class SDownTagShape : public SPointListShape {
public:
    using SPointListShape::SPointListShape;

protected:
    std::vector<SPoint> Points() const override;
};

// A rectangle whose top quarter is a right-angled point at the middle.
class SUpTagShape : public SPointListShape {
public:
    using SPointListShape::SPointListShape;

protected:
    std::vector<SPoint> Points() const override;
};

// A block arrow: a horizontal shaft whose thickness follows base, ending in a
// head that fills the height, its rear corners swept back by tip; direction
// true puts the head at the right edge.
class SArrowShape : public SPointListShape {
public:
    SArrowShape(const SRect& rect, double tip, double base, bool direction)
        : SPointListShape(rect), tip(tip), base(base), direction(direction)
    {
    }

protected:
    std::vector<SPoint> Points() const override;

private:
    double tip;
    double base;
    bool direction;
};

// The rhombus through the middles of the rectangle's edges.
class SDiamondShape : public SPointListShape {
public:
    using SPointListShape::SPointListShape;

protected:
    std::vector<SPoint> Points() const override;
};

// A hexagon pointed at both ends of the rectangle's longer side: the "hex" shape.
class SBiTagShape : public SShape {
public:
    using SShape::SShape;

protected:
    void Outline(SPath& path, Target target) const override;
};
