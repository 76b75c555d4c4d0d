#pragma once

#include <cmath>

// The plain point record of view-local coordinates, which the map keeps apart
// from other coordinates. Operations that take one use an SPoint with the same
// x and y.
struct LocalPoint {
    double x = 0;
    double y = 0;
};

// The arithmetic shared by the point values of each coordinate space. Every
// operation answers a new point of the same space; nothing changes in place.
template <class Point> class BasicPoint {
public:
    constexpr BasicPoint() = default;
    constexpr BasicPoint(double x, double y) : x(x), y(y) {}

    Point operator+(const Point& b) const { return Point(x + b.x, y + b.y); }
    Point operator-(const Point& b) const { return Point(x - b.x, y - b.y); }
    Point operator-() const { return Point(-x, -y); }
    Point operator*(double s) const { return Point(x * s, y * s); }
    // Component by component.
    Point operator*(const Point& b) const { return Point(x * b.x, y * b.y); }
    Point operator/(double s) const { return Point(x / s, y / s); }
    // Component by component.
    Point operator/(const Point& b) const { return Point(x / b.x, y / b.y); }

    double DistanceTo(const Point& b) const
    {
        return std::sqrt((x - b.x) * (x - b.x) + (y - b.y) * (y - b.y));
    }
    // The length as a vector.
    double Distance() const { return std::sqrt(x * x + y * y); }
    // atan2(y, x), in radians.
    double Angle() const { return std::atan2(y, x); }
    // Closer than 0.01.
    bool IsCloseTo(const Point& b) const { return DistanceTo(b) < 0.01; }

    double x = 0;
    double y = 0;

protected:
    ~BasicPoint() = default;
};

// A point or two-dimensional vector in view coordinates, y growing downward:
// the point of every drawn view, layout policy, shape and hit test.
class SPoint : public BasicPoint<SPoint> {
public:
    using BasicPoint::BasicPoint;
    constexpr SPoint(const LocalPoint& p) : BasicPoint(p.x, p.y) {}
};

// A point in map coordinates (map units), kept apart from view points so the
// two cannot be mixed by accident.
class MapPoint : public BasicPoint<MapPoint> {
public:
    using BasicPoint::BasicPoint;
};
