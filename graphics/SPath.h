#pragma once

#include "graphics/SPoint.h"
#include "graphics/SRect.h"

#include <cstdint>
#include <optional>
#include <vector>

// A path object built without any drawing back end: note outlines, arrowheads
// and rectangle outlines append their geometry here, hit tests run on it in
// core code, and the drawing context turns it into its own path when painting.
// Arcs are stored as cubic Bézier segments, as a 2-D graphics path keeps them.
class SPath {
public:
    enum class ElementKind : uint8_t { MoveTo, LineTo, QuadTo, CurveTo, Close };
    enum class FillRule : uint8_t { NonZero, EvenOdd };

    // points[0] is the end point of MoveTo, LineTo and Close (the subpath's
    // start); QuadTo uses control, end; CurveTo uses control1, control2, end.
    struct Element {
        ElementKind kind = ElementKind::MoveTo;
        SPoint points[3];
    };

    // An affine map (a, b, c, d, tx, ty): x' = a*x + c*y + tx, y' = b*x + d*y + ty.
    struct Transform {
        double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        static Transform Translation(double dx, double dy);
        static Transform Scale(double sx, double sy);
        static Transform Rotation(double radians);
        Transform Then(const Transform& next) const;
        SPoint Apply(const SPoint& p) const;
    };

    void MoveTo(const SPoint& p);
    // Starts a subpath at p when the path has no current point.
    void LineTo(const SPoint& p);
    void QuadTo(const SPoint& control, const SPoint& end);
    void CurveTo(const SPoint& control1, const SPoint& control2, const SPoint& end);
    void Close();

    // A closed rectangle subpath: top-left, top-right, bottom-right, bottom-left.
    void AddRect(const SRect& r);
    // A closed ellipse inscribed in r, four cubic quarters starting at the right middle
    // and running through decreasing angles, as the platform path adds it.
    void AddEllipseInRect(const SRect& r);
    // The arc centre + radius*(cos a, sin a) from start to end; clockwise false means
    // increasing angles (clockwise on a y-down screen). A line joins the current
    // point, if any, to the arc's start; otherwise the arc starts a subpath.
    void AddArc(const SPoint& centre, double radius, double startAngle, double endAngle, bool clockwise);
    // The arc-to-point primitive: a line from the current point to the first
    // tangent point, then an arc of the radius tangent to (current→corner) and
    // (corner→target); the current point ends at the second tangent point.
    void AddArcToPoint(const SPoint& corner, const SPoint& target, double radius);
    // Appends other's elements, each point mapped through the transform.
    void AddPath(const SPath& other, const Transform& transform);
    void AddPath(const SPath& other) { AddPath(other, Transform()); }

    // Empties the path, keeping its storage for the next outline.
    void Clear();

    bool IsEmpty() const { return elements.empty(); }
    std::optional<SPoint> CurrentPoint() const;
    const std::vector<Element>& Elements() const { return elements; }
    SPath Transformed(const Transform& transform) const;

    // Point-in-path with curves flattened; every subpath counts as closed.
    bool Contains(const SPoint& p, FillRule rule) const;
    // The bounds of every point of the flattened path; an empty rectangle for an empty path.
    SRect BoundingBox() const;
    // Each subpath as a polyline, curves flattened to within `tolerance`.
    std::vector<std::vector<SPoint>> Flattened(double tolerance = 0.1) const;

    friend bool operator==(const SPath& a, const SPath& b);

private:
    // Cubic pieces of the elliptical arc from startAngle through sweep (negative:
    // decreasing angles), continuing from the current point.
    void AppendArc(const SPoint& centre, double rx, double ry, double startAngle, double sweep);

    std::vector<Element> elements;
    std::optional<SPoint> subpathStart;
};
