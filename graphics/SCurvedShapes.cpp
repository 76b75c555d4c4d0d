/*
 * Builds three outlines from cubic curves around the origin and then moves them onto the
 * rectangle. Each Outline computes its control points from base, tip and bend, ends where it
 * began, and leaves placing, mirroring and closing to AddAboutCentre. The leaf is drawn in a unit
 * space and scaled up; the other two use real half sizes and scale by 1 or -1 only.
 */
#include "graphics/SCurvedShapes.h"

namespace {

// Appends a shape built about the rectangle's centre, scaled by (sx, sy); the
// drawing context's form ends closed.
void AddAboutCentre(SPath& path, SPath& local, const SRect& rect, double sx, double sy, bool context)
{
    if (context)
        local.Close();
    // Scaling comes before the translation, so a negative factor mirrors the shape about the
    // rectangle's own centre.
    const SPoint c = rect.Center();
    path.AddPath(local, SPath::Transform::Scale(sx, sy).Then(SPath::Transform::Translation(c.x, c.y)));
}

} // namespace

void SLeafShape::Outline(SPath& path, Target target) const
{
    // In the scaled space the rectangle runs from -1 to 1 both ways, -1 at the top.
    const double stalk = base * 0.5 - 1;
    // With base 0.5 the widest part is at -0.5 and stalk is -0.75. In a rectangle 200 wide that is
    // 50 left of the centre, or 50 right of it when mirrored.
    const double widest = base - 1;
    SPath leaf;
    leaf.MoveTo(SPoint(-1, 0));
    leaf.CurveTo(SPoint(stalk, -0.5), SPoint(stalk, -1), SPoint(widest, -1));
    leaf.CurveTo(SPoint(widest + tip, -0.95), SPoint(tip, 0), SPoint(1, bend));
    leaf.CurveTo(SPoint(tip, 0), SPoint(widest + tip, 1), SPoint(widest, 1));
    leaf.CurveTo(SPoint(stalk, 1), SPoint(stalk, 0.5), SPoint(-1, 0));
    const double hw = rect.Width() * 0.5;
    AddAboutCentre(path, leaf, rect, direction ? -hw : hw, rect.Height() * 0.5, target == Target::Context);
}

void SLotusShape::Outline(SPath& path, Target target) const
{
    const double hw = rect.Width() * 0.5, hh = rect.Height() * 0.5;
    // The stalk is 2q high, centred at bend * (hh - q), so a bend from -1 to 1 keeps it inside the
    // rectangle. With hh 50 and bend 0.5, q is 10 and the stalk runs from 10 to 30.
    const double q = hh / 5;
    const SPoint stalkTop(q - hw, bend * (hh - q) - q);
    // Halfway between the notch and the right edge: base 0.2 and hw 100 put the notch at 20 and
    // this at 60.
    const SPoint notchControl((base + 1) * 0.5 * hw, 0);
    SPath lotus;
    lotus.MoveTo(stalkTop);
    lotus.CurveTo(SPoint(0.2 * hw, -0.05 * hh), SPoint(0, -(1 - tip) * hh), SPoint(hw, -hh));
    lotus.CurveTo(SPoint(tip * hw, -tip * hh), notchControl, SPoint(base * hw, 0));
    lotus.CurveTo(notchControl, SPoint(tip * hw, tip * hh), SPoint(hw, hh));
    lotus.CurveTo(
        SPoint(0, (1 - tip) * hh), SPoint(0.2 * hw, 0.05 * hh), SPoint(q - hw, bend * (hh - q) + q));
    lotus.CurveTo(SPoint(-hw, bend * hh), SPoint(-hw, bend * hh), stalkTop);
    AddAboutCentre(path, lotus, rect, direction ? -1 : 1, 1, target == Target::Context);
}

void SBannerShape::Outline(SPath& path, Target target) const
{
    const double hw = rect.Width() * 0.5, hh = rect.Height() * 0.5;
    // Height of the dips: tip 0 gives half of hh, tip 1 all of it.
    const double e = (tip * 0.5 + 0.5) * hh;
    // Shifts the dips at e one way and those at -e the other. With base 0.8, bend 0.4 and hw 100
    // they lie at -35 and 45, and at 35 and -45.
    const double skew = bend * 0.125;
    const double inner = base * 0.5;
    SPath banner;
    auto curve = [&banner](SPoint control, SPoint end) { banner.CurveTo(control, control, end); };
    banner.MoveTo(SPoint(-hw, 0));
    curve(SPoint(-hw, hh), SPoint((skew - inner) * hw, e));
    curve(SPoint(0, hh), SPoint((inner + skew) * hw, e));
    curve(SPoint(hw, hh), SPoint(hw, 0));
    curve(SPoint(hw, -hh), SPoint((inner - skew) * hw, -e));
    curve(SPoint(0, -hh), SPoint((-skew - inner) * hw, -e));
    curve(SPoint(-hw, -hh), SPoint(-hw, 0));
    AddAboutCentre(path, banner, rect, 1, direction ? -1 : 1, target == Target::Context);
}
