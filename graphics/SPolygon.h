#pragma once

#include "graphics/SPoint.h"

#include <vector>

class DC;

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

    // The closed outline as the context's current path; nothing with fewer than
    // two vertices, so the operations below then act on whatever path the context holds.
    void Path(DC* dc) const;
    // Fills with the context's fill colour (non-zero rule).
    void Paint(DC* dc) const;
    // Strokes with the context's stroke colour and line width.
    void Frame(DC* dc) const;
    // Intersects the clip with the outline (non-zero rule).
    void Clip(DC* dc) const;

private:
    std::vector<SPoint> fpoint;
};
