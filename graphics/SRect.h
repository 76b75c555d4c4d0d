#pragma once

#include "graphics/SPoint.h"

#include <string>
#include <string_view>

class SLine;
class SBezier;
class DC;
class PColor;
class PStyle;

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

    // Drawing through a context, with its current colours and line width; the
    // rectangle itself never changes.
    void Frame(DC* dc) const;
    void Fill(DC* dc) const;
    void Paint(DC* dc) const { Fill(dc); }
    // In colour with its own opacity, or with alpha in its place; nothing without a context.
    void Fill(DC* dc, const PColor& colour) const;
    void Fill(DC* dc, const PColor& colour, double alpha) const;
    // Intersects the clip with the rectangle.
    void Clip(DC* dc) const;

    // Each path operation leaves its outline as the context's current path;
    // Frame strokes it, Paint fills it (non-zero rule), Clip clips to it.
    void RoundedPath(DC* dc, double radius) const;
    void FrameRounded(DC* dc, double radius) const;
    void PaintRounded(DC* dc, double radius) const;
    void ClipRounded(DC* dc, double radius) const;
    // The ellipse inscribed in the rectangle.
    void OvalPath(DC* dc) const;
    void FrameOval(DC* dc) const;
    void PaintOval(DC* dc) const;
    void ClipOval(DC* dc) const;
    void DiamondPath(DC* dc) const;
    void FrameDiamond(DC* dc) const;
    void PaintDiamond(DC* dc) const;
    void ClipDiamond(DC* dc) const;
    // A rectangle whose left side comes to a point at the middle of the left edge.
    void LeftTagPath(DC* dc) const;
    void FrameLeftTag(DC* dc) const;
    void PaintLeftTag(DC* dc) const;
    void ClipLeftTag(DC* dc) const;
    // A circular slice of radius width/2 about the centre, angles in radians.
    void ArcPath(DC* dc, double startAngle, double endAngle, bool clockwise) const;
    void FrameArc(DC* dc, double startAngle, double endAngle, bool clockwise) const;
    void PaintArc(DC* dc, double startAngle, double endAngle, bool clockwise) const;
    void ClipArc(DC* dc, double startAngle, double endAngle, bool clockwise) const;
    // The open arc of the slice.
    void RingPath(DC* dc, double startAngle, double endAngle, bool clockwise) const;
    void FrameRing(DC* dc, double startAngle, double endAngle, bool clockwise) const;

    // A raised edge: left and top lightened by depth, right and bottom darkened.
    void Bevel(DC* dc, const PColor& colour, double depth) const;
    // The text wrapped inside the rectangle in the style's font, colour and alignment.
    void Draw(DC* dc, std::string_view text, const PStyle& style) const;
    // The text as one line truncated at its tail, its top raised by the font's
    // descent plus one; the count has no effect.
    void DrawTextLine(DC* dc, std::string_view text, int count, const PStyle& style) const;
    // Paints the named pattern (solid, lines, gradient, radial, diagonal, cylinder);
    // false, drawing nothing, for a name that names none.
    bool GradientFill(DC* dc, std::string_view pattern, const PColor& first, const PColor& second) const;
    // A V inside the oval in the debugging colour.
    void TestPattern(DC* dc) const;
};

// A rectangle in map coordinates (map units), such as a note's place on its
// container's map.
class MapRect : public BasicRect<MapRect, MapPoint> {
public:
    using BasicRect::BasicRect;
};
