#include "graphics/ui/QuartzDC.h"

#include "graphics/ui/QtColor.h"
#include "graphics/ui/QtFontBackend.h"
#include "graphics/ui/QtFonts.h"
#include "graphics/ui/QtImage.h"
#include "graphics/ui/RecentCache.h"
#include "graphics/ui/ShadowBlur.h"
#include "graphics/ui/SoftwareBlend.h"
#include "graphics/ui/TextBoxLayout.h"
#include "platform/log/Log.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr double kShadowAlphaScale = 0.333;
constexpr double kLargestBlur = 200;

double Finite(double v) { return std::isfinite(v) ? v : 0; }

double UnitInterval(double v) { return std::clamp(Finite(v), 0.0, 1.0); }

QPointF ToQ(SPoint p) { return QPointF(p.x, p.y); }

SPoint FromQ(QPointF p) { return SPoint(p.x(), p.y()); }

QRectF ToQ(const SRect& r) { return QRectF(r.Left(), r.Top(), r.Width(), r.Height()).normalized(); }

QTransform ToQ(const SPath::Transform& t) { return QTransform(t.a, t.b, t.c, t.d, t.tx, t.ty); }

SPath::Transform FromQ(const QTransform& t)
{
    SPath::Transform s;
    s.a = t.m11();
    s.b = t.m12();
    s.c = t.m21();
    s.d = t.m22();
    s.tx = t.dx();
    s.ty = t.dy();
    return s;
}

QPainterPath ToQ(const SPath& path, SPath::FillRule rule = SPath::FillRule::NonZero)
{
    QPainterPath q;
    q.setFillRule(rule == SPath::FillRule::EvenOdd ? Qt::OddEvenFill : Qt::WindingFill);
    bool closed = false;
    QPointF restart;
    for (const SPath::Element& e : path.Elements()) {
        // A path object goes on from a closed subpath's start; make that explicit.
        if (closed && e.kind != SPath::ElementKind::MoveTo && e.kind != SPath::ElementKind::Close)
            q.moveTo(restart);
        closed = false;
        switch (e.kind) {
        case SPath::ElementKind::MoveTo: q.moveTo(ToQ(e.points[0])); break;
        case SPath::ElementKind::LineTo: q.lineTo(ToQ(e.points[0])); break;
        case SPath::ElementKind::QuadTo: q.quadTo(ToQ(e.points[0]), ToQ(e.points[1])); break;
        case SPath::ElementKind::CurveTo:
            q.cubicTo(ToQ(e.points[0]), ToQ(e.points[1]), ToQ(e.points[2]));
            break;
        case SPath::ElementKind::Close:
            q.closeSubpath();
            closed = true;
            restart = ToQ(e.points[0]);
            break;
        }
    }
    return q;
}

QPainter::CompositionMode CompositionFor(CGBlendMode mode)
{
    using C = QPainter::CompositionMode;
    switch (mode) {
    case CGBlendMode::Multiply: return C::CompositionMode_Multiply;
    case CGBlendMode::Screen: return C::CompositionMode_Screen;
    case CGBlendMode::Overlay: return C::CompositionMode_Overlay;
    case CGBlendMode::Darken: return C::CompositionMode_Darken;
    case CGBlendMode::Lighten: return C::CompositionMode_Lighten;
    case CGBlendMode::ColorDodge: return C::CompositionMode_ColorDodge;
    case CGBlendMode::ColorBurn: return C::CompositionMode_ColorBurn;
    case CGBlendMode::SoftLight: return C::CompositionMode_SoftLight;
    case CGBlendMode::HardLight: return C::CompositionMode_HardLight;
    case CGBlendMode::Difference: return C::CompositionMode_Difference;
    case CGBlendMode::Exclusion: return C::CompositionMode_Exclusion;
    case CGBlendMode::Clear: return C::CompositionMode_Clear;
    case CGBlendMode::Copy: return C::CompositionMode_Source;
    case CGBlendMode::SourceIn: return C::CompositionMode_SourceIn;
    case CGBlendMode::SourceOut: return C::CompositionMode_SourceOut;
    case CGBlendMode::SourceAtop: return C::CompositionMode_SourceAtop;
    case CGBlendMode::DestinationOver: return C::CompositionMode_DestinationOver;
    case CGBlendMode::DestinationIn: return C::CompositionMode_DestinationIn;
    case CGBlendMode::DestinationOut: return C::CompositionMode_DestinationOut;
    case CGBlendMode::DestinationAtop: return C::CompositionMode_DestinationAtop;
    case CGBlendMode::XOR: return C::CompositionMode_Xor;
    case CGBlendMode::PlusLighter: return C::CompositionMode_Plus;
    default: return C::CompositionMode_SourceOver;
    }
}

Qt::PenCapStyle CapFor(CGLineCap cap)
{
    switch (cap) {
    case CGLineCap::Round: return Qt::RoundCap;
    case CGLineCap::Square: return Qt::SquareCap;
    default: return Qt::FlatCap;
    }
}

Qt::PenJoinStyle JoinFor(CGLineJoin join)
{
    switch (join) {
    case CGLineJoin::Round: return Qt::RoundJoin;
    case CGLineJoin::Bevel: return Qt::BevelJoin;
    default: return Qt::SvgMiterJoin;
    }
}

int PointsOf(SPath::ElementKind kind)
{
    switch (kind) {
    case SPath::ElementKind::QuadTo: return 2;
    case SPath::ElementKind::CurveTo: return 3;
    default: return 1;
    }
}

// A number of a cache key, as its bytes.
void AppendNumber(std::string& key, double value)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// A coordinate of a cache key, to 1/256 of a pixel: shapes that differ by less look the same.
char* PutCoordinate(char* out, double value)
{
    const double scaled = std::clamp(Finite(value), -1e6, 1e6) * 256;
    const auto steps = static_cast<int32_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    std::memcpy(out, &steps, sizeof steps);
    return out + sizeof steps;
}

// The outline of a path moved by offset, as the part of a cache key that
// tells one drawn shape from another. Written in place: every shape drawn
// builds one.
void AppendOutline(std::string& key, const SPath& path, QPointF offset)
{
    const std::vector<SPath::Element>& elements = path.Elements();
    size_t length = 0;
    for (const SPath::Element& e : elements)
        length += 1 + PointsOf(e.kind) * 2 * sizeof(int32_t);
    const size_t start = key.size();
    key.resize(start + length);
    char* out = key.data() + start;
    for (const SPath::Element& e : elements) {
        *out++ = static_cast<char>('0' + static_cast<int>(e.kind));
        for (int i = 0; i < PointsOf(e.kind); ++i) {
            out = PutCoordinate(out, e.points[i].x + offset.x());
            out = PutCoordinate(out, e.points[i].y + offset.y());
        }
    }
}

// The bounds of a path's points and control points moved by shift: they hold
// the whole outline. Points that are not numbers are left out, as painting them is.
QRectF HullBounds(const SPath& path, QPointF shift)
{
    double left = std::numeric_limits<double>::infinity();
    double top = left;
    double right = -left;
    double bottom = -left;
    for (const SPath::Element& e : path.Elements()) {
        for (int i = 0; i < PointsOf(e.kind); ++i) {
            const SPoint& p = e.points[i];
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                continue;
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    }
    if (left > right)
        return QRectF();
    return QRectF(left, top, right - left, bottom - top).translated(shift);
}

// The whole pixel at or above and left of a shape's bounds, from which cached
// pictures of the shape are placed.
QPointF Anchor(const QRectF& bounds) { return QPointF(std::floor(bounds.left()), std::floor(bounds.top())); }

// A picture of a drawn shape, placed from the shape's anchor.
struct Picture {
    QImage image;
    QPointF offset;
};

// What a shape covers of each pixel, and that coverage in the colour it was
// last drawn in (a frame is drawn in one colour on every note).
struct Coverage {
    QImage mask; // 8 bits a pixel
    QPointF offset;
    QImage inked;
    QRgb ink = 0;

    const QImage& In(QRgb premultiplied);
};

// The coverage in one premultiplied colour, rounded as the raster engine
// rounds a solid fill's coverage.
const QImage& Coverage::In(QRgb premultiplied)
{
    if (!inked.isNull() && ink == premultiplied)
        return inked;
    const int w = mask.width();
    const int h = mask.height();
    if (inked.size() != mask.size()) {
        inked = QImage(mask.size(), QImage::Format_ARGB32_Premultiplied);
        inked.setDevicePixelRatio(mask.devicePixelRatio());
    }
    ink = premultiplied;
    // Each channel times the coverage in 16 bits, which the compiler can do
    // for many pixels at once: every shape drawn in a new colour comes here.
    const auto channel
        = [premultiplied](int shift) { return static_cast<uint16_t>((premultiplied >> shift) & 0xff); };
    const uint16_t a = channel(24), r = channel(16), g = channel(8), b = channel(0);
    const auto scaled = [](uint16_t value, uint16_t coverage) {
        const auto v = static_cast<uint16_t>(value * coverage);
        return static_cast<uint32_t>(static_cast<uint16_t>(v + (v >> 8) + 0x80) >> 8);
    };
    const uchar* in = mask.constBits();
    const qsizetype inStride = mask.bytesPerLine();
    uchar* out = inked.bits();
    const qsizetype outStride = inked.bytesPerLine();
    for (int y = 0; y < h; ++y) {
        const uchar* coverage = in + y * inStride;
        auto* line = reinterpret_cast<QRgb*>(out + y * outStride);
        for (int x = 0; x < w; ++x) {
            const uint16_t c = coverage[x];
            line[x] = scaled(a, c) << 24 | scaled(r, c) << 16 | scaled(g, c) << 8 | scaled(b, c);
        }
    }
    return inked;
}

// Whether pictures of a shape are worth keeping: it has a key, and is small
// enough that many fit in memory (larger ones are rasterized about as fast).
bool Keepable(const QRectF& bounds, std::string_view shapeKey)
{
    constexpr double kLargestArea = 128 * 128;
    return !shapeKey.empty() && bounds.width() * bounds.height() <= kLargestArea;
}

// Recently drawn shapes: their blurred shadows and their coverage, so that
// the many notes of one shape and size on a map are rasterized once.
RecentCache<Picture>& Shadows()
{
    static RecentCache<Picture> cache(64);
    return cache;
}

RecentCache<Coverage>& Coverages()
{
    static RecentCache<Coverage> cache(128);
    return cache;
}

// Shapes drawn once: a coverage is kept only for a shape seen again, so
// drawing one-off shapes costs no more than rasterizing them.
RecentCache<bool>& SeenShapes()
{
    static RecentCache<bool> cache(1024);
    return cache;
}

// The y flip about the box's middle that keeps glyphs upright where the
// transform turns y upward.
QTransform UprightOver(const QTransform& ctm, const QRectF& box)
{
    if (ctm.determinant() >= 0)
        return ctm;
    return QTransform(1, 0, 0, -1, 0, 2 * box.center().y()) * ctm;
}

// Painters redo work for every change of transform; most drawing keeps it.
void Place(QPainter& painter, const QTransform& transform)
{
    if (painter.worldTransform() != transform)
        painter.setWorldTransform(transform);
}

void LogMissingContext(std::string_view detail)
{
    platform::Log::Write("DC", detail.empty() ? "no CGContextRef" : "no CGContextRef " + std::string(detail));
}

bool Clips(CGTextDrawingMode mode) { return mode >= CGTextDrawingMode::FillClip; }

bool Fills(CGTextDrawingMode mode)
{
    return mode == CGTextDrawingMode::Fill || mode == CGTextDrawingMode::FillStroke
        || mode == CGTextDrawingMode::FillClip || mode == CGTextDrawingMode::FillStrokeClip;
}

bool Strokes(CGTextDrawingMode mode)
{
    return mode == CGTextDrawingMode::Stroke || mode == CGTextDrawingMode::FillStroke
        || mode == CGTextDrawingMode::StrokeClip || mode == CGTextDrawingMode::FillStrokeClip;
}

} // namespace

std::unique_ptr<DC> QuartzDC::For(QWidget* widget)
{
    if (!widget) {
        LogMissingContext("NO");
        return std::unique_ptr<DC>(new QuartzDC(nullptr, nullptr, nullptr));
    }
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(widget)) {
        LogMissingContext("yes");
        painter.reset();
    }
    std::unique_ptr<DC> dc(new QuartzDC(std::move(painter), nullptr, nullptr));
    dc->OwnsCG(false);
    return dc;
}

std::unique_ptr<DC> QuartzDC::For(QImage* image)
{
    auto painter = std::make_unique<QPainter>();
    if (!image || image->isNull() || !painter->begin(image)) {
        LogMissingContext("");
        return std::unique_ptr<DC>(new QuartzDC(nullptr, nullptr, nullptr));
    }
    return std::unique_ptr<DC>(new QuartzDC(std::move(painter), nullptr, image));
}

std::unique_ptr<DC> QuartzDC::For(QPainter* painter)
{
    if (!painter || !painter->isActive()) {
        LogMissingContext("");
        painter = nullptr;
    }
    QImage* target = painter && painter->device()->devType() == QInternal::Image
        ? static_cast<QImage*>(painter->device())
        : nullptr;
    return std::unique_ptr<DC>(new QuartzDC(nullptr, painter, target));
}

QuartzDC::QuartzDC(std::unique_ptr<QPainter> owned, QPainter* painter, QImage* image)
    : ownedPainter(std::move(owned)), image(image)
{
    context = ownedPainter ? ownedPainter.get() : painter;
    if (!context)
        return;
    state.ctm = context->worldTransform();
    // A borrowed painter gets back the state it was lent in.
    if (!ownedPainter)
        context->save();
}

QuartzDC::~QuartzDC()
{
    if (context) {
        for (; !saved.empty(); saved.pop_back()) {
            if (saved.back().clipSaved)
                context->restore();
        }
        if (!ownedPainter)
            context->restore();
        if (ownsContext && !ownedPainter)
            context->end();
    }
    context = nullptr;
}

void QuartzDC::Save()
{
    if (context) {
        saved.push_back(state);
        saved.back().clipSaved = false;
    }
    ++sSave;
}

void QuartzDC::Restore()
{
    if (context && !saved.empty()) {
        if (saved.back().clipSaved)
            context->restore();
        state = std::move(saved.back());
        saved.pop_back();
    }
    if (sSave-- <= 0) {
        platform::Log::Write("DC", "Restore without matching Save");
        sSave = 0;
    }
}

void QuartzDC::KeepClip()
{
    // Everything else a save keeps is ours and set on the painter as each
    // painting needs it; the painter itself keeps only the clip.
    if (!saved.empty() && !saved.back().clipSaved) {
        context->save();
        saved.back().clipSaved = true;
    }
}

void QuartzDC::Flush()
{
    // Raster painting reaches its surface as it happens; nothing is pending.
}

void QuartzDC::PenSize(double width)
{
    if (context)
        state.lineWidth = std::max(0.0, width);
}

void QuartzDC::Shadow(double dx, double dy, double blur, PColor colour, double opacity)
{
    if (!context)
        return;
    constexpr double scale = 65536;
    const double alpha = UnitInterval(opacity * kShadowAlphaScale);
    state.shadowColor = QColor::fromRgbF(static_cast<float>(colour.color.red / scale),
        static_cast<float>(colour.color.green / scale), static_cast<float>(colour.color.blue / scale),
        static_cast<float>(alpha));
    // Shadow offsets count y upward whatever the view's direction.
    state.shadowOffset = QPointF(Finite(dx), -Finite(dy));
    // Beyond this the blur shows nothing more, and the scratch bitmap stays small.
    state.shadowBlur = std::clamp(Finite(blur), 0.0, kLargestBlur);
    state.shadowOn = alpha > 0;
}

void QuartzDC::NoShadow()
{
    if (!context)
        return;
    state.shadowOn = false;
    state.shadowOffset = QPointF();
    state.shadowBlur = 0;
    state.shadowColor = QColor(0, 0, 0, 0);
}

void QuartzDC::SetFont(std::string_view name, double size)
{
    fontName = std::string(name);
    textSize = size;
    font.reset();
}

void QuartzDC::Opacity(double alpha)
{
    if (context)
        state.alpha = UnitInterval(alpha);
}

void QuartzDC::Antialias(bool on)
{
    if (context)
        state.antialias = on;
}

void QuartzDC::Dash(double length)
{
    if (length == 0)
        SetLineDash(0, {});
    else
        SetLineDash(0, {length, length});
}

void QuartzDC::LineCap(CGLineCap cap)
{
    if (context)
        state.cap = cap;
}

void QuartzDC::BlendMode(CGBlendMode mode)
{
    if (context)
        state.blend = mode;
}

void QuartzDC::ForTextBox()
{
    Translate(SPoint(0, yOffset));
    Scale(1, -1);
}

void QuartzDC::Translate(SPoint by)
{
    if (context)
        state.ctm = QTransform::fromTranslate(by.x, by.y) * state.ctm;
}

void QuartzDC::TextDrawingMode(CGTextDrawingMode mode)
{
    if (context)
        state.textMode = mode;
}

std::unique_ptr<SImage> QuartzDC::CreateImage()
{
    if (!context || !image)
        return nullptr;
    return std::make_unique<QtImage>(image->copy());
}

void QuartzDC::SetStrokeColor(PColor colour)
{
    if (context)
        state.strokeColor = QtColor::ToQColor(colour);
}

void QuartzDC::SetFillColor(PColor colour)
{
    if (context)
        state.fillColor = QtColor::ToQColor(colour);
}

void QuartzDC::SetLineJoin(CGLineJoin join)
{
    if (context)
        state.join = join;
}

void QuartzDC::SetMiterLimit(double limit)
{
    if (context)
        state.miterLimit = limit;
}

void QuartzDC::SetLineDash(double phase, const std::vector<double>& lengths)
{
    if (!context)
        return;
    double total = 0;
    for (double length : lengths) {
        // A pattern with a negative or unreadable length strokes solid.
        if (!(length >= 0)) {
            total = 0;
            break;
        }
        total += length;
    }
    state.dashPhase = phase;
    state.dashLengths = total > 0 ? lengths : std::vector<double>{};
}

// The current path.

void QuartzDC::BeginPath() { path.Clear(); }

void QuartzDC::MoveTo(SPoint p)
{
    if (context)
        path.MoveTo(FromQ(state.ctm.map(ToQ(p))));
}

void QuartzDC::LineTo(SPoint p)
{
    if (context)
        path.LineTo(FromQ(state.ctm.map(ToQ(p))));
}

void QuartzDC::CurveTo(SPoint control1, SPoint control2, SPoint end)
{
    if (!context)
        return;
    const QTransform& m = state.ctm;
    path.CurveTo(FromQ(m.map(ToQ(control1))), FromQ(m.map(ToQ(control2))), FromQ(m.map(ToQ(end))));
}

void QuartzDC::QuadTo(SPoint control, SPoint end)
{
    if (context)
        path.QuadTo(FromQ(state.ctm.map(ToQ(control))), FromQ(state.ctm.map(ToQ(end))));
}

void QuartzDC::ClosePath()
{
    if (context)
        path.Close();
}

void QuartzDC::AddRect(const SRect& r)
{
    if (!context)
        return;
    SPath user;
    user.AddRect(r);
    AppendMapped(user, 0);
}

void QuartzDC::AddEllipseInRect(const SRect& r)
{
    if (!context)
        return;
    SPath user;
    user.AddEllipseInRect(r);
    AppendMapped(user, 0);
}

void QuartzDC::AddArc(SPoint centre, double radius, double startAngle, double endAngle, bool clockwise)
{
    if (!context)
        return;
    SPath user;
    const bool joined = StartAtCurrentPoint(user);
    user.AddArc(centre, radius, startAngle, endAngle, clockwise);
    AppendMapped(user, joined ? 1 : 0);
}

void QuartzDC::AddArcToPoint(SPoint corner, SPoint target, double radius)
{
    if (!context)
        return;
    SPath user;
    const bool joined = StartAtCurrentPoint(user);
    user.AddArcToPoint(corner, target, radius);
    AppendMapped(user, joined ? 1 : 0);
}

bool QuartzDC::StartAtCurrentPoint(SPath& user) const
{
    // Arcs are built in user space from the current point, so the joining line
    // and the arc both follow the transform.
    bool invertible = false;
    const QTransform inverse = state.ctm.inverted(&invertible);
    const std::optional<SPoint> current = path.CurrentPoint();
    if (!current || !invertible)
        return false;
    user.MoveTo(FromQ(inverse.map(ToQ(*current))));
    return true;
}

void QuartzDC::AddPath(const SPath& other)
{
    if (!context)
        return;
    // Most outlines start a path under an unchanged transform: take them whole.
    if (path.IsEmpty() && state.ctm.isIdentity())
        path = other;
    else
        AppendMapped(other, 0);
}

void QuartzDC::AppendMapped(const SPath& user, size_t from)
{
    const auto map = [this](SPoint p) { return FromQ(state.ctm.map(ToQ(p))); };
    const std::vector<SPath::Element>& elements = user.Elements();
    for (size_t i = from; i < elements.size(); ++i) {
        const SPath::Element& e = elements[i];
        switch (e.kind) {
        case SPath::ElementKind::MoveTo: path.MoveTo(map(e.points[0])); break;
        case SPath::ElementKind::LineTo: path.LineTo(map(e.points[0])); break;
        case SPath::ElementKind::QuadTo: path.QuadTo(map(e.points[0]), map(e.points[1])); break;
        case SPath::ElementKind::CurveTo:
            path.CurveTo(map(e.points[0]), map(e.points[1]), map(e.points[2]));
            break;
        case SPath::ElementKind::Close: path.Close(); break;
        }
    }
}

const SPath& QuartzDC::CurrentPath() const
{
    bool invertible = false;
    const QTransform inverse = state.ctm.inverted(&invertible);
    userPath = invertible ? path.Transformed(FromQ(inverse)) : SPath();
    return userPath;
}

// Painting.

void QuartzDC::StrokePath()
{
    bool invertible = false;
    const QTransform inverse = state.ctm.inverted(&invertible);
    if (state.ctm.isIdentity())
        StrokeUserPath(path);
    else if (invertible && !path.IsEmpty())
        StrokeUserPath(path.Transformed(FromQ(inverse)));
    path.Clear();
}

void QuartzDC::FillPath(SPath::FillRule rule)
{
    FillDevicePath(path, rule);
    path.Clear();
}

void QuartzDC::Clip(SPath::FillRule rule)
{
    if (context) {
        KeepClip();
        Place(*context, QTransform());
        // Clipping to no outline at all leaves nothing to draw into.
        if (path.IsEmpty())
            context->setClipRect(QRectF(0, 0, 0, 0), Qt::IntersectClip);
        else
            context->setClipPath(ToQ(path, rule), Qt::IntersectClip);
    }
    path.Clear();
}

void QuartzDC::ClipToRect(const SRect& r)
{
    if (!context)
        return;
    KeepClip();
    Place(*context, state.ctm);
    context->setClipRect(ToQ(r), Qt::IntersectClip);
}

SRect QuartzDC::ClipBounds() const
{
    if (!context)
        return SRect();
    bool invertible = false;
    const QTransform toUser = state.ctm.inverted(&invertible);
    if (!invertible)
        return SRect();
    const QRectF bounds = toUser.mapRect(Visible());
    return SRect(bounds.left(), bounds.top(), bounds.right(), bounds.bottom());
}

void QuartzDC::FillRect(const SRect& r)
{
    if (!context)
        return;
    SPath user;
    user.AddRect(r);
    FillDevicePath(user.Transformed(FromQ(state.ctm)), SPath::FillRule::NonZero);
}

void QuartzDC::StrokeRect(const SRect& r)
{
    if (!context)
        return;
    SPath user;
    user.AddRect(r);
    StrokeUserPath(user);
}

void QuartzDC::ClearRect(const SRect& r)
{
    if (!context)
        return;
    Place(*context, state.ctm);
    context->setOpacity(1);
    context->setCompositionMode(QPainter::CompositionMode_Clear);
    context->fillRect(ToQ(r), Qt::transparent);
}

void QuartzDC::FillDevicePath(const SPath& devicePath, SPath::FillRule rule)
{
    if (!context || devicePath.IsEmpty())
        return;
    const QRectF bounds = HullBounds(devicePath, QPointF()).adjusted(-1, -1, 1, 1);
    shapeKey.assign(rule == SPath::FillRule::EvenOdd ? "FE" : "FN");
    AppendOutline(shapeKey, devicePath, -Anchor(bounds));
    // Built only when the fill is rasterized, not when its coverage is reused.
    std::optional<QPainterPath> shape;
    Paint(
        bounds,
        [&](QPainter& p, const QTransform& base, const QColor& ink) {
            if (!shape)
                shape = ToQ(devicePath, rule);
            Place(p, base);
            p.fillPath(*shape, ink);
        },
        state.fillColor, shapeKey);
}

void QuartzDC::StrokeUserPath(const SPath& user)
{
    if (!context || user.IsEmpty())
        return;
    const double reach = state.lineWidth / 2 * std::max(1.0, state.miterLimit) + 1;
    const QTransform ctm = state.ctm;
    const bool moved = ctm.type() <= QTransform::TxTranslate;
    const QPointF shift(ctm.dx(), ctm.dy());
    const QRectF bounds
        = (moved ? HullBounds(user, shift).adjusted(-reach, -reach, reach, reach)
                 : ctm.mapRect(HullBounds(user, QPointF()).adjusted(-reach, -reach, reach, reach)))
              .adjusted(-1, -1, 1, 1);
    // A stroke's coverage is reused only where the transform just moves it, so
    // that the pen keys it in device units. The pen is what the state makes of it.
    shapeKey.clear();
    if (moved) {
        shapeKey += 'S';
        AppendNumber(shapeKey, state.lineWidth);
        shapeKey += static_cast<char>(state.cap);
        shapeKey += static_cast<char>(state.join);
        AppendNumber(shapeKey, state.miterLimit);
        for (double length : state.dashLengths)
            AppendNumber(shapeKey, length);
        AppendNumber(shapeKey, state.dashPhase);
        AppendOutline(shapeKey, user, shift - Anchor(bounds));
    }
    // Built only when the stroke is rasterized, not when its coverage is reused.
    std::optional<QPainterPath> line;
    Paint(
        bounds,
        [&](QPainter& p, const QTransform& base, const QColor& ink) {
            if (!line)
                line = ToQ(user);
            QPen inked = MakePen();
            inked.setColor(ink);
            Place(p, ctm * base);
            p.strokePath(*line, inked);
        },
        state.strokeColor, shapeKey);
}

QPen QuartzDC::MakePen() const
{
    // A width of 0 is the thinnest line the surface can show.
    QPen pen(QBrush(state.strokeColor), state.lineWidth);
    pen.setCapStyle(CapFor(state.cap));
    pen.setJoinStyle(JoinFor(state.join));
    // Qt measures the miter from the join point in widths, half the ratio of the tip to the width.
    pen.setMiterLimit(state.miterLimit / 2);
    if (!state.dashLengths.empty()) {
        const double unit = state.lineWidth > 0 ? state.lineWidth : 1;
        QList<qreal> pattern;
        for (double length : state.dashLengths)
            pattern.append(std::max(length / unit, 1e-3));
        if (pattern.size() % 2 == 1)
            pattern.append(pattern);
        pen.setDashPattern(pattern);
        pen.setDashOffset(state.dashPhase / unit);
    }
    return pen;
}

void QuartzDC::Scale(double sx, double sy)
{
    if (context)
        state.ctm = QTransform::fromScale(sx, sy) * state.ctm;
}

void QuartzDC::Rotate(double radians)
{
    if (context)
        state.ctm = QTransform().rotateRadians(radians) * state.ctm;
}

void QuartzDC::ConcatTransform(const SPath::Transform& t)
{
    if (context)
        state.ctm = ToQ(t) * state.ctm;
}

SPath::Transform QuartzDC::CurrentTransform() const { return FromQ(state.ctm); }

void QuartzDC::DrawLinearGradient(PColor from, PColor to, SPoint start, SPoint end)
{
    if (!context || (start.x == end.x && start.y == end.y))
        return;
    QLinearGradient blend(ToQ(start), ToQ(end));
    FillVisible(blend, from, to);
}

void QuartzDC::DrawRadialGradient(
    PColor from, PColor to, SPoint startCentre, double startRadius, SPoint endCentre, double endRadius)
{
    if (!context || !(std::max(startRadius, endRadius) > 0))
        return;
    // Qt's colour at 0 lies on the focal circle, at 1 on the centre circle.
    QRadialGradient blend(ToQ(endCentre), endRadius, ToQ(startCentre), std::max(0.0, startRadius));
    FillVisible(blend, from, to);
}

void QuartzDC::FillVisible(QGradient& blend, PColor from, PColor to)
{
    blend.setColorAt(0, QtColor::ToQColor(from));
    blend.setColorAt(1, QtColor::ToQColor(to));
    // Extended beyond both ends, over everything the clip lets through.
    blend.setSpread(QGradient::PadSpread);
    const QRectF visible = Visible();
    const QTransform ctm = state.ctm;
    bool invertible = false;
    const QPolygonF area = ctm.inverted(&invertible).map(QPolygonF(visible));
    if (!invertible)
        return;
    const QBrush brush(blend);
    Paint(
        visible,
        [&](QPainter& p, const QTransform& base, const QColor&) {
            Place(p, ctm * base);
            p.setPen(Qt::NoPen);
            p.setBrush(brush);
            p.drawPolygon(area);
        },
        QColor());
}

void QuartzDC::DrawImage(const SImage& picture, const SRect& dest)
{
    const auto* bitmap = dynamic_cast<const QtImage*>(&picture);
    if (!context || !bitmap || bitmap->Image().isNull() || !(dest.Width() > 0 && dest.Height() > 0))
        return;
    const QRectF target = ToQ(dest);
    const QTransform ctm = state.ctm;
    Paint(
        ctm.mapRect(target).adjusted(-1, -1, 1, 1),
        [&](QPainter& p, const QTransform& base, const QColor&) {
            Place(p, ctm * base);
            p.drawImage(target, bitmap->Image());
        },
        QColor());
}

const QFont& QuartzDC::TextFont() const
{
    if (font)
        return *font;
    // Callers pass on whatever size a document holds: the size is made one Qt can take.
    const double size = QtFontBackend::UsableSize(textSize);
    QFont f = QtFonts::FontFor(fontName, size);
    // One unit of the drawing is one point of type: size the font in units, not in
    // the screen's points, since a layout measures at the screen's resolution.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96;
    if (dpi > 0)
        f.setPointSizeF(size * 72 / dpi);
    font = f;
    return *font;
}

double QuartzDC::DrawText(std::string_view text, const SRect& box, const TextLayout& layout)
{
    if (!context || text.empty())
        return 0;
    const QRectF area = ToQ(box);
    const QFont& face = TextFont();
    const TextBox& lines = TextBoxLayout::Shared().LayOut(text, face, area.width(), area.height(), layout);
    const QTransform upright = UprightOver(state.ctm, area);
    const CGTextDrawingMode mode = state.textMode;
    const bool outlined = mode != CGTextDrawingMode::Fill;
    const QPainterPath glyphs = outlined ? lines.Outlines().translated(area.topLeft()) : QPainterPath();
    if (mode != CGTextDrawingMode::Invisible && mode != CGTextDrawingMode::Clip) {
        const QPen pen = Strokes(mode) ? MakePen() : QPen();
        // Text that fits its box needs no clip of its own.
        const bool fits = lines.width <= area.width() && lines.height <= area.height();
        const auto paint = [&](QPainter& p, const QTransform& base, const QColor& colour) {
            if (!fits)
                p.save();
            Place(p, upright * base);
            if (!fits)
                p.setClipRect(area, Qt::IntersectClip);
            if (Fills(mode) && !outlined) {
                // One pen serves every text of a colour, so the painter sees no change.
                if (textPen.color() != colour)
                    textPen = QPen(colour);
                p.setPen(textPen);
                for (const QGlyphRun& run : lines.runs)
                    p.drawGlyphRun(area.topLeft(), run);
                for (const QRectF& strike : lines.strikes)
                    p.fillRect(strike.translated(area.topLeft()), colour);
            }
            if (Fills(mode) && outlined)
                p.fillPath(glyphs, colour);
            if (Strokes(mode))
                p.strokePath(glyphs, pen);
            if (!fits)
                p.restore();
        };
        Paint(upright.mapRect(area).adjusted(-1, -1, 1, 1), paint, QtColor::ToQColor(layout.color));
    }
    if (Clips(mode)) {
        KeepClip();
        Place(*context, upright);
        context->setClipPath(glyphs, Qt::IntersectClip);
    }
    return std::min(lines.height, area.height());
}

SPoint QuartzDC::MeasureText(std::string_view text, double width) const
{
    if (text.empty())
        return SPoint(0, 0);
    const QFont& face = TextFont();
    const TextBox& lines = TextBoxLayout::Shared().LayOut(
        text, face, width, std::numeric_limits<double>::infinity(), TextLayout());
    return SPoint(lines.width, lines.height);
}

// The painting pipeline: shadows and software blends go through layers.

QRectF QuartzDC::Visible() const
{
    const QPaintDevice* device = context->device();
    QRectF visible(0, 0, device->width(), device->height());
    if (context->hasClipping()) {
        Place(*context, QTransform());
        visible = visible.intersected(context->clipBoundingRect());
    }
    return visible;
}

bool QuartzDC::SoftwareBlending() const
{
    if (!SoftwareBlend::Handles(state.blend))
        return false;
    if (image && SoftwareBlend::Supports(image->format()))
        return true;
    static bool noted = false;
    if (!noted) {
        noted = true;
        platform::Log::Write(
            "DC", "hue, saturation, colour and luminosity blends drawn as normal on this surface");
    }
    return false;
}

void QuartzDC::PrepareMain()
{
    // Set only what changed: each change makes the painter update its engine.
    if (context->opacity() != state.alpha)
        context->setOpacity(state.alpha);
    const QPainter::CompositionMode mode = CompositionFor(state.blend);
    if (context->compositionMode() != mode)
        context->setCompositionMode(mode);
    const QPainter::RenderHints hints
        = QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform;
    if (context->testRenderHint(QPainter::Antialiasing) != state.antialias)
        context->setRenderHints(hints, state.antialias);
}

void QuartzDC::Paint(
    const QRectF& bounds, const Painting& paint, const QColor& ink, std::string_view shapeKey)
{
    const bool software = SoftwareBlending();
    if (state.shadowOn)
        PaintShadow(bounds, paint, ink, shapeKey, software);
    if (software) {
        Composite(RenderLayer(bounds.intersected(Visible()), paint, ink), true);
        return;
    }
    if (PaintCoverage(bounds, paint, ink, shapeKey))
        return;
    PrepareMain();
    paint(*context, QTransform(), ink);
}

void QuartzDC::PaintShadow(
    const QRectF& bounds, const Painting& paint, const QColor& ink, std::string_view shapeKey, bool software)
{
    const double dpr = context->device()->devicePixelRatioF();
    const double sigma = state.shadowBlur / 2 * dpr;
    const int margin = static_cast<int>(std::ceil(ShadowBlur::Margin(sigma) / dpr));
    // Only the part of the shape whose shadow can land in view is blurred.
    const QRectF source = bounds.intersected(
        Visible().translated(-state.shadowOffset).adjusted(-margin, -margin, margin, margin));
    if (source.isEmpty())
        return;
    // Only the shadow of a whole shape of one colour is kept for reuse.
    const bool keep = Keepable(bounds, shapeKey) && source == bounds;
    const QPointF anchor = Anchor(bounds);
    if (keep) {
        cacheKey.assign(shapeKey);
        AppendNumber(cacheKey, ink.alphaF());
        AppendNumber(cacheKey, sigma);
        AppendNumber(cacheKey, dpr);
        cacheKey += state.antialias ? 'a' : 'n';
        const quint64 shade = state.shadowColor.rgba64();
        cacheKey.append(reinterpret_cast<const char*>(&shade), sizeof shade);
        if (const Picture* hit = Shadows().Find(std::string_view(cacheKey))) {
            Composite(Layer{hit->image, anchor + hit->offset + state.shadowOffset}, software);
            return;
        }
    }
    const Layer layer = RenderLayer(source.adjusted(-margin, -margin, margin, margin), paint, ink);
    if (layer.image.isNull())
        return;
    const ShadowBlur::Cast cast = ShadowBlur::Shadow(layer.image, sigma, state.shadowColor);
    if (cast.image.isNull())
        return;
    const QPointF origin = layer.origin + QPointF(cast.offset) / dpr;
    if (keep)
        Shadows().Insert(cacheKey, Picture{cast.image, origin - anchor});
    Composite(Layer{cast.image, origin + state.shadowOffset}, software);
}

bool QuartzDC::PaintCoverage(
    const QRectF& bounds, const Painting& paint, const QColor& ink, std::string_view shapeKey)
{
    // Only a plain paint over what is there looks the same drawn from its coverage.
    if (!Keepable(bounds, shapeKey) || state.blend != CGBlendMode::Normal)
        return false;
    // Drawn from whole pixels only: a fractional pixel ratio would resample it.
    const double dpr = context->device()->devicePixelRatioF();
    if (dpr != std::floor(dpr))
        return false;
    cacheKey.assign(shapeKey);
    AppendNumber(cacheKey, dpr);
    cacheKey += state.antialias ? 'a' : 'n';
    const std::string_view key = cacheKey;
    const QPointF anchor = Anchor(bounds);
    Coverage* coverage = Coverages().Find(key);
    if (!coverage) {
        if (!SeenShapes().Find(key)) {
            SeenShapes().Insert(std::string(key), true);
            return false;
        }
        const Layer layer = RenderLayer(bounds, paint, Qt::white);
        if (layer.image.isNull())
            return false;
        // A stroke's layer leaves room for the longest miter: keep only what it covers.
        const QImage mask = layer.image.convertToFormat(QImage::Format_Alpha8);
        const QRect covered
            = ShadowBlur::Covered(mask.constBits(), mask.bytesPerLine(), mask.width(), mask.height());
        const QImage kept = covered.isEmpty() ? QImage() : mask.copy(covered);
        coverage = &Coverages().Insert(std::string(key),
            Coverage{kept, layer.origin + QPointF(covered.topLeft()) / dpr - anchor, QImage(), 0});
    }
    Composite(Layer{coverage->In(ink.rgba64().premultiplied().toArgb32()), anchor + coverage->offset}, false);
    return true;
}

QuartzDC::Layer QuartzDC::RenderLayer(const QRectF& region, const Painting& paint, const QColor& ink) const
{
    // Outlines with unreadable coordinates have no pixels to render.
    if (!(region.width() > 0 && region.height() > 0) || !std::isfinite(region.left() + region.top())
        || !std::isfinite(region.width() + region.height()))
        return {};
    const QRect area = region.toAlignedRect();
    if (area.isEmpty())
        return {};
    const double dpr = context->device()->devicePixelRatioF();
    QImage layer(area.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing, state.antialias);
    p.setRenderHint(QPainter::TextAntialiasing, state.antialias);
    p.setRenderHint(QPainter::SmoothPixmapTransform, state.antialias);
    const QTransform base = QTransform::fromTranslate(-area.left(), -area.top());
    paint(p, base, ink);
    p.end();
    return Layer{layer, area.topLeft()};
}

void QuartzDC::Composite(const Layer& layer, bool software)
{
    if (layer.image.isNull())
        return;
    if (software) {
        QImage pixels = layer.image;
        if (context->hasClipping()) {
            Place(*context, QTransform());
            QImage clipped(pixels.size(), QImage::Format_ARGB32_Premultiplied);
            clipped.setDevicePixelRatio(pixels.devicePixelRatio());
            clipped.fill(Qt::transparent);
            QPainter p(&clipped);
            p.setClipPath(context->clipPath().translated(-layer.origin));
            p.drawImage(QPointF(0, 0), pixels);
            p.end();
            pixels = clipped;
        }
        const QPoint origin = (layer.origin * pixels.devicePixelRatio()).toPoint();
        SoftwareBlend::Composite(*image, pixels, origin, state.blend, state.alpha);
        return;
    }
    PrepareMain();
    Place(*context, QTransform());
    context->drawImage(layer.origin, layer.image);
}
