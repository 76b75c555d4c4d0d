#pragma once

#include "graphics/SPoint.h"

#include <vector>

// A closed polygon of points, filled, framed or used as a clip: arrowheads,
// plot areas and bars, tab and flag shapes, link widgets. The closing edge
// from the last vertex back to the first is implied.
class SPolygon {
public:
    void Add(double x, double y) { fpoint.emplace_back(x, y); }
    void Add(SPoint p) { fpoint.push_back(p); }
    void clear() { fpoint.clear(); }
    void Offset(double dx, double dy);
    // A new polygon with every vertex multiplied component by component by s.
    SPolygon operator*(SPoint s) const;
    // The vertices in drawing order.
    const std::vector<SPoint>& Vertices() const { return fpoint; }

private:
    std::vector<SPoint> fpoint;
};
