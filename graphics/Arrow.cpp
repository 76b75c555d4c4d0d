/*
 * Computes an arrowhead's four corners from its tip, angle and size, and paints it as a dart, two
 * lines or a ball. The constructor only stores values; the first drawing call runs Init through
 * EnsureReady, and later ones reuse the corners.
 */
#include "graphics/Arrow.h"

#include "graphics/Gradient.h"
#include "graphics/PColor.h"
#include "graphics/SLine.h"
#include "graphics/SRect.h"
#include "graphics/StDC.h"

#include <cmath>
#include <numbers>

namespace {

// Small heads open wider, so they stay visible.
double DefaultTheta(double size) { return size < 6 ? std::numbers::pi / 6 : std::numbers::pi / 12; }

} // namespace

Arrow::Arrow(double angle, SPoint tip, double size)
    : angle(angle), theta(DefaultTheta(size)), size(size), tip(tip)
{
}

void Arrow::Init()
{
    // Negative, so the barbs fall behind the tip. With angle 0, tip (0, 0) and size 10, the barbs
    // are near (-11.6, 3.1) and (-11.6, -3.1) and the notch is at (-10, 0).
    const double k = -1.2 * size;
    corners[0] = tip;
    corners[1] = SPoint(tip.x + std::cos(angle - theta) * k, tip.y + std::sin(angle - theta) * k);
    corners[2] = SPoint(tip.x - std::cos(angle) * size, tip.y - std::sin(angle) * size);
    corners[3] = SPoint(tip.x + std::cos(angle + theta) * k, tip.y + std::sin(angle + theta) * k);
    // SetTheta runs Init again; without this the old outline's points would stay in the polygon.
    polygon.clear();
    for (const SPoint& p : corners)
        polygon.Add(p);
    ready = true;
}

void Arrow::EnsureReady()
{
    if (!ready)
        Init();
}

void Arrow::Draw(DC* dc)
{
    EnsureReady();
    if (!dc)
        return;
    polygon.Paint(dc);
}

void Arrow::Sketch(DC* dc)
{
    EnsureReady();
    if (!dc)
        return;
    SLine::Draw(dc, corners[0], corners[1]);
    SLine::Draw(dc, corners[0], corners[3]);
}

void Arrow::SetTheta(double halfAngle)
{
    theta = halfAngle;
    ready = false;
    Init();
}

void RoundArrow::Draw(DC* dc)
{
    EnsureReady();
    if (!dc)
        return;
    // A ball between the tip and the middle of the first barb and the notch.
    const SPoint middle = (corners[1] + corners[2]) / 2;
    // The centre is halfway between tip and middle, so the circle passes through both.
    const SPoint centre = (corners[0] + middle) / 2;
    const double r = centre.DistanceTo(middle);
    SRect square(centre, centre);
    square.Inflate(r, r);
    StDrawingState state(dc);
    // Clipping comes first to keep the gradient inside the ball; the outline goes on last, over
    // the shading.
    square.ClipOval(dc);
    Gradient::RadialForControl(dc, square);
    PColor::Black().Stroke(dc);
    square.FrameOval(dc);
}
