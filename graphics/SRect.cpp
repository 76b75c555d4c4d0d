/*
 * Implements the arithmetic, set operations and text forms of view and map rectangles, and the
 * quick hit tests of view rectangles. Edges are derived from a stored origin and size, so the
 * setters must keep the two in step. Union and Intersect first deal with the null rectangle and
 * then work on normalised copies; Contains and Overlaps are built on Intersect. PtInRect and Pin
 * read the edges as they stand, so a negative size changes their answers.
 */
#include "graphics/SRect.h"

#include "foundation/scan/ClassicTextStream.h"
#include "foundation/scan/Concat.h"
#include "foundation/scan/NumberText.h"
#include "graphics/SLine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

template <class Rect, class Point>
BasicRect<Rect, Point>::BasicRect(double left, double top, double right, double bottom)
{
    Set(left, top, right, bottom);
}

template <class Rect, class Point>
BasicRect<Rect, Point>::BasicRect(const Point& a, const Point& b) : BasicRect(a.x, a.y, b.x, b.y)
{
}

template <class Rect, class Point> bool BasicRect<Rect, Point>::Equal(const Rect& r) const
{
    return Left() == r.Left() && Top() == r.Top() && Right() == r.Right() && Bottom() == r.Bottom();
}

template <class Rect, class Point> Rect BasicRect<Rect, Point>::operator*(double s) const
{
    return Rect(Left() * s, Top() * s, Right() * s, Bottom() * s);
}

template <class Rect, class Point> Rect BasicRect<Rect, Point>::operator*(const Point& p) const
{
    return Rect(Left() * p.x, Top() * p.y, Right() * p.x, Bottom() * p.y);
}

template <class Rect, class Point> Rect BasicRect<Rect, Point>::operator+(const Rect& r) const
{
    return Rect(Left() + r.Left(), Top() + r.Top(), Right() + r.Right(), Bottom() + r.Bottom());
}

template <class Rect, class Point>
void BasicRect<Rect, Point>::Set(double left, double top, double right, double bottom)
{
    // Right and bottom survive only as sizes: Right() recomputes left + (right - left), which can
    // differ from the value passed in by a rounding error.
    cgrect.origin = {left, top};
    cgrect.size = {right - left, bottom - top};
}

template <class Rect, class Point> double BasicRect<Rect, Point>::Diagonal() const
{
    return std::sqrt(Width() * Width() + Height() * Height());
}

template <class Rect, class Point> bool BasicRect<Rect, Point>::IsEmpty() const
{
    // Written as a negation so that a width or height that is not a number also counts as empty.
    return !(Width() > 0 && Height() > 0);
}

template <class Rect, class Point> bool BasicRect<Rect, Point>::IsNull() const
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // One infinite origin coordinate is enough; the size is not looked at.
    return cgrect.origin.x == infinity || cgrect.origin.y == infinity;
}

template <class Rect, class Point> void BasicRect<Rect, Point>::SetLeft(double v)
{
    // The width must change first, while the origin still holds the old left edge. From left 10
    // and width 20, SetLeft(15) gives width 15 and the right edge stays at 30.
    cgrect.size.width += cgrect.origin.x - v;
    cgrect.origin.x = v;
}

template <class Rect, class Point> void BasicRect<Rect, Point>::SetRight(double v)
{
    cgrect.size.width = v - cgrect.origin.x;
}

template <class Rect, class Point> void BasicRect<Rect, Point>::SetTop(double v)
{
    cgrect.size.height += cgrect.origin.y - v;
    cgrect.origin.y = v;
}

template <class Rect, class Point> void BasicRect<Rect, Point>::SetBottom(double v)
{
    cgrect.size.height = v - cgrect.origin.y;
}

template <class Rect, class Point> void BasicRect<Rect, Point>::Inset(double dx, double dy)
{
    // Each setter leaves the opposite edge alone, so the order is free. Insetting edges 0 and 10
    // by 6 gives left 6 and right 4, a width of -2.
    SetLeft(Left() + dx);
    SetRight(Right() - dx);
    SetTop(Top() + dy);
    SetBottom(Bottom() - dy);
}

template <class Rect, class Point> void BasicRect<Rect, Point>::Offset(double dx, double dy)
{
    // SetLeft changes the width for a moment and SetRight puts it back: edges 10 and 30 moved by 5
    // go through width 15 and end as 15 and 35, width 20 again.
    SetLeft(Left() + dx);
    SetRight(Right() + dx);
    SetTop(Top() + dy);
    SetBottom(Bottom() + dy);
}

template <class Rect, class Point> void BasicRect<Rect, Point>::ScaleBy(double s)
{
    cgrect.origin.x *= s;
    cgrect.origin.y *= s;
    cgrect.size.width *= s;
    cgrect.size.height *= s;
}

template <class Rect, class Point> Point BasicRect<Rect, Point>::Center() const
{
    return Point(cgrect.origin.x + Width() * 0.5, cgrect.origin.y + Height() * 0.5);
}

template <class Rect, class Point> Point BasicRect<Rect, Point>::MidLeft() const
{
    return Point(cgrect.origin.x, cgrect.origin.y + Height() * 0.5);
}

template <class Rect, class Point> Point BasicRect<Rect, Point>::MidRight() const
{
    return Point(cgrect.origin.x + Width(), cgrect.origin.y + Height() * 0.5);
}

template <class Rect, class Point> Point BasicRect<Rect, Point>::MidTop() const
{
    return Point(cgrect.origin.x + Width() * 0.5, cgrect.origin.y);
}

template <class Rect, class Point> Point BasicRect<Rect, Point>::MidBottom() const
{
    return Point(cgrect.origin.x + Width() * 0.5, cgrect.origin.y + Height());
}

template <class Rect, class Point> Point BasicRect<Rect, Point>::RandomPoint() const
{
    // Each thread draws from its own engine, so views laid out on worker threads never share
    // one; the draws are whole numbers up to the range, as the points always were.
    constexpr std::int32_t range = std::numeric_limits<std::int32_t>::max();
    thread_local std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<std::int32_t> draw(0, range);
    // Two separate statements fix the order, so the first draw always sets x; as arguments of one
    // call they could be evaluated either way round.
    const double r1 = draw(engine);
    const double r2 = draw(engine);
    // A draw of 0 gives the left or top edge and a draw of range the opposite one, so points on
    // the border can occur.
    return Point(Left() + r1 * Width() / range, Top() + r2 * Height() / range);
}

template <class Rect, class Point> bool BasicRect<Rect, Point>::PtInRect(const Point& p) const
{
    // A negative width or height makes the pair of comparisons impossible, so such a rectangle
    // holds no point; one of zero size still holds its own position.
    return Left() <= p.x && p.x <= Right() && Top() <= p.y && p.y <= Bottom();
}

template <class Rect, class Point> Rect BasicRect<Rect, Point>::NullRect()
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Built from the stored form directly, because going through the edges would compute infinity
    // minus infinity and leave a size that is not a number.
    return Rect(RectRecord{{infinity, infinity}, {0, 0}});
}

template <class Rect, class Point> Rect BasicRect<Rect, Point>::Normalized() const
{
    RectRecord r = cgrect;
    if (r.size.width < 0) {
        // The origin moves by the signed width before the sign is flipped: left 10 with width -4
        // becomes left 6 with width 4.
        r.origin.x += r.size.width;
        r.size.width = -r.size.width;
    }
    if (r.size.height < 0) {
        r.origin.y += r.size.height;
        r.size.height = -r.size.height;
    }
    return Rect(r);
}

template <class Rect, class Point> Rect BasicRect<Rect, Point>::Union(const Rect& other) const
{
    // Null operands are settled before the edges are compared, since their infinite right or
    // bottom edge would win the max below.
    if (IsNull())
        return other.IsNull() ? NullRect() : other.Normalized();
    if (other.IsNull())
        return Normalized();
    const Rect a = Normalized();
    const Rect b = other.Normalized();
    return Rect(std::min(a.Left(), b.Left()), std::min(a.Top(), b.Top()), std::max(a.Right(), b.Right()),
        std::max(a.Bottom(), b.Bottom()));
}

template <class Rect, class Point> Rect BasicRect<Rect, Point>::Union(const Point& p) const
{
    // A rectangle of zero size at p is not null, so the union grows just far enough to reach the
    // point.
    return Union(Rect(p, p));
}

template <class Rect, class Point> Rect BasicRect<Rect, Point>::Intersect(const Rect& other) const
{
    if (IsNull() || other.IsNull())
        return NullRect();
    const Rect a = Normalized();
    const Rect b = other.Normalized();
    const double left = std::max(a.Left(), b.Left());
    const double right = std::min(a.Right(), b.Right());
    const double top = std::max(a.Top(), b.Top());
    const double bottom = std::min(a.Bottom(), b.Bottom());
    // Strict comparisons keep rectangles that only touch: spans 0 to 10 and 10 to 20 meet in a
    // part of zero width at 10, not in the null rectangle.
    if (right < left || bottom < top)
        return NullRect();
    return Rect(left, top, right, bottom);
}

template <class Rect, class Point> bool BasicRect<Rect, Point>::Contains(const Rect& r) const
{
    // The intersection comes back normalised, so a finite r with a negative width or height is not
    // contained, even where its area lies inside.
    return Intersect(r).Equal(r);
}

template <class Rect, class Point> bool BasicRect<Rect, Point>::Overlaps(const Rect& r) const
{
    // Sharing just an edge or corner gives an empty common part, and the null rectangle has size
    // 0, so both answer false.
    return !Intersect(r).IsEmpty();
}

template <class Rect, class Point> Point BasicRect<Rect, Point>::Pin(const Point& p) const
{
    double x = p.x;
    double y = p.y;
    // The right edge is tested before the left so that the left has the last word: with left 10
    // and right 4, x = 7 goes to 4 and then to 10.
    if (x > Right())
        x = Right();
    if (x < Left())
        x = Left();
    if (y > Bottom())
        y = Bottom();
    if (y < Top())
        y = Top();
    return Point(x, y);
}

template <class Rect, class Point> Rect BasicRect<Rect, Point>::IntegralNSRect() const
{
    const double left = std::round(Left());
    // The width is rounded by itself, so it does not depend on where the left edge falls: left 0.6
    // and width 10.2 give edges 1 and 12. Vertically the edges are rounded instead, and top 0.6
    // with height 10.2 gives 0 and 11.
    const double width = std::ceil(Width());
    const double top = std::floor(Top());
    const double bottom = std::ceil(Bottom());
    return Rect(left, top, left + width, bottom);
}

template <class Rect, class Point> std::string BasicRect<Rect, Point>::ToString() const
{
    std::string text = "Rect[";
    for (double edge : {Left(), Top(), Right(), Bottom()}) {
        // The blank before the first edge lets FromString read "Rect[" as a word of its own.
        text += ' ';
        text += NumberText::General(edge);
    }
    text += ']';
    return text;
}

template <class Rect, class Point> std::string BasicRect<Rect, Point>::DebugString() const
{
    return Concat({"[", NumberText::General(Left()), ",", NumberText::General(Top()), ",",
        NumberText::General(Width()), ",", NumberText::General(Height()), "]"});
}

template <class Rect, class Point> Rect BasicRect<Rect, Point>::FromString(std::string_view text)
{
    ClassicTextStream scanner(text);
    std::string tag;
    scanner.ReadWord(tag);
    double edges[4] = {};
    for (double& edge : edges)
        scanner.Read(edge);
    return Rect(edges[0], edges[1], edges[2], edges[3]);
}

// The member bodies are visible only in this source file, so code elsewhere links against these
// two instantiations; another coordinate space needs its own line here.
template class BasicRect<SRect, SPoint>;
template class BasicRect<MapRect, MapPoint>;

bool SRect::CouldBeHitBy(const SLine& line) const
{
    if (line.Points() < 2)
        return false;
    const SPoint p0 = line.GetPoint(0);
    const SPoint p1 = line.GetPoint(1);
    if (HitBy(p0) || HitBy(p1))
        return true;
    // The line is treated as endless from here on. A vertical one gets an infinite slope: it fails
    // the two side tests and is decided by the bottom and top tests, where dividing by m gives 0
    // and leaves p0.x. If both points coincide outside the rectangle, m is not a number and every
    // test fails.
    const double m = (p1.y - p0.y) / (p1.x - p0.x);
    const auto strictlyBetween = [](double v, double low, double high) { return low < v && v < high; };
    if (strictlyBetween((Left() - p0.x) * m + p0.y, Top(), Bottom()))
        return true;
    if (strictlyBetween((Right() - p0.x) * m + p0.y, Top(), Bottom()))
        return true;
    // A horizontal line is accepted at any height, which also keeps the divisions below away from
    // zero.
    if (m == 0)
        return true;
    if (strictlyBetween((Bottom() - p0.y) / m + p0.x, Left(), Right()))
        return true;
    return strictlyBetween((Top() - p0.y) / m + p0.x, Left(), Right());
}

bool SRect::CouldBeHitBy(const SBezier& curve) const
{
    for (int32_t i = 0; i < curve.Points(); ++i) {
        if (HitBy(curve.GetPoint(i)))
            return true;
    }
    return false;
}
