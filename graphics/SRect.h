#pragma once

#include "graphics/SPoint.h"

#include <string>
#include <string_view>

class SLine;
class SBezier;

// The stored form of a rectangle, laid out as the platform's rectangle record:
// the origin (left and top edges) and the size, which may be zero or negative.
struct RectRecord {
    struct Origin {
        double x = 0;
        double y = 0;
    };
    struct Extent {
        double width = 0;
        double height = 0;
    };
    Origin origin;
    Extent size;
};

// The rectangle operations shared by the rectangles of each coordinate space.
// A rectangle is never normalised on its own: a right edge left of the left
// edge is a negative width. Only Union and Intersect normalise, and they treat
// the null rectangle (origin at +infinity, size 0) as holding nothing at all.
template <class Rect, class Point> class BasicRect {
public:
    BasicRect() = default;
    explicit BasicRect(const RectRecord& r) : cgrect(r) {}
    BasicRect(double left, double top, double right, double bottom);
    // From a to b; b need not lie right of or below a.
    BasicRect(const Point& a, const Point& b);

    // Exact equality of the four edges; a coordinate that is not a number is unequal.
    bool Equal(const Rect& r) const;
    friend bool operator==(const Rect& a, const Rect& b) { return a.Equal(b); }
    bool operator!() const { return IsEmpty(); }
    // The edges multiplied by s.
    Rect operator*(double s) const;
    // The horizontal edges multiplied by p.x, the vertical ones by p.y.
    Rect operator*(const Point& p) const;
    // Edge by edge sum.
    Rect operator+(const Rect& r) const;

    void Set(double left, double top, double right, double bottom);
    double Left() const { return cgrect.origin.x; }
    double Top() const { return cgrect.origin.y; }
    double Right() const { return cgrect.origin.x + cgrect.size.width; }
    double Bottom() const { return cgrect.origin.y + cgrect.size.height; }
    double Width() const { return cgrect.size.width; }
    double Height() const { return cgrect.size.height; }
    // (width, height).
    Point Size() const { return Point(Width(), Height()); }
    double Diagonal() const;
    // Empty unless both width and height are positive.
    bool IsEmpty() const;
    bool IsNull() const;
    bool IsHorizontal() const { return Height() <= Width(); }

    // Moves the left edge and keeps the right one.
    void SetLeft(double v);
    // Keeps the left edge.
    void SetRight(double v);
    // Moves the top edge and keeps the bottom one.
    void SetTop(double v);
    // Keeps the top edge.
    void SetBottom(double v);
    void SetWidth(double w) { cgrect.size.width = w; }
    void SetHeight(double h) { cgrect.size.height = h; }
    // Positive values shrink by dx on the left and right and dy at the top and
    // bottom; there is no clamping.
    void Inset(double dx, double dy);
    void Inflate(double dx, double dy) { Inset(-dx, -dy); }
    void Offset(double dx, double dy);
    void Offset(const Point& d) { Offset(d.x, d.y); }
    // Origin and size multiplied by s.
    void ScaleBy(double s);

    Point Center() const;
    Point MidLeft() const;
    Point MidRight() const;
    Point MidTop() const;
    Point MidBottom() const;
    Point TopLeft() const { return Point(Left(), Top()); }
    Point TopRight() const { return Point(Right(), Top()); }
    Point BotRight() const { return Point(Right(), Bottom()); }
    Point BotLeft() const { return Point(Left(), Bottom()); }
    // A point inside from two successive draws of the C library's rand.
    Point RandomPoint() const;

    // All four edges belong to the rectangle.
    bool PtInRect(const Point& p) const;
    bool HitBy(const Point& p) const { return PtInRect(p); }
    // The smallest rectangle holding both; zero-size rectangles count as points.
    Rect Union(const Rect& r) const;
    Rect Union(const Point& p) const;
    // The common part; the null rectangle when they do not even touch.
    Rect Intersect(const Rect& r) const;
    bool Contains(const Rect& r) const;
    // A common part of positive width and height.
    bool Overlaps(const Rect& r) const;
    // p clamped into the rectangle; the left and top edges win for a negative size.
    Point Pin(const Point& p) const;

    // The stored record, in the platform rectangle's layout.
    const RectRecord& AsCGRect() const { return cgrect; }
    // Aligned to whole units: left edge to the nearest, width rounded up, top
    // edge rounded down, bottom edge rounded up.
    Rect IntegralNSRect() const;
    // "Rect[" and a blank before each of the left, top, right and bottom edges, then "]".
    std::string ToString() const;
    // "[left,top,width,height]".
    std::string DebugString() const;
    // Reads the text form back as a word, four edges and a word separated by
    // white space; edges that cannot be read are 0. The word is not examined.
    static Rect FromString(std::string_view text);

protected:
    ~BasicRect() = default;
    static Rect NullRect();
    Rect Normalized() const;

    RectRecord cgrect;
};

// A rectangle in view coordinates, y growing downward: the rectangle of every
// drawn view, layout policy, shape and hit test.
class SRect : public BasicRect<SRect, SPoint> {
public:
    using BasicRect::BasicRect;

    // Cheap tests of whether a line may pass through the rectangle, made
    // before exact hit tests; a true answer may be a false alarm. The test
    // with a polyline looks only at the straight line through its first two
    // points.
    bool CouldBeHitBy(const SLine& line) const;
    bool CouldBeHitBy(const SBezier& curve) const;
};

// A rectangle in map coordinates (map units), such as a note's place on its
// container's map.
class MapRect : public BasicRect<MapRect, MapPoint> {
public:
    using BasicRect::BasicRect;
};
