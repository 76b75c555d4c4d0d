#include "graphics/ui/QuartzDC.h"

#include "graphics/ui/QtFonts.h"
#include "graphics/ui/QtImage.h"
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
#include <limits>

namespace {

constexpr double kShadowAlphaScale = 0.333;
constexpr double kLargestBlur = 200;

double Finite(double v) { return std::isfinite(v) ? v : 0; }

double UnitInterval(double v) { return std::clamp(Finite(v), 0.0, 1.0); }

QColor ToQColor(const PColor& c, double alpha)
{
    const double a = std::clamp(std::isnan(alpha) ? 0.0 : alpha, 0.0, 1.0);
    return QColor(QRgba64::fromRgba64(
        c.color.red, c.color.green, c.color.blue, static_cast<quint16>(std::lround(a * 65535))));
}

QColor ToQColor(const PColor& c) { return ToQColor(c, c.alpha); }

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

// A coordinate of a cache key, to 1/256 of a pixel: shapes that differ by less cast the same shadow.
void AppendCoordinate(std::string& key, double value)
{
    const auto steps = static_cast<int32_t>(std::lround(std::clamp(value, -1e6, 1e6) * 256));
    key.append(reinterpret_cast<const char*>(&steps), sizeof steps);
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
        for (; !saved.empty(); saved.pop_back())
            context->restore();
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
        context->save();
        saved.push_back(state);
    }
    ++sSave;
}

void QuartzDC::Restore()
{
    if (context && !saved.empty()) {
        context->restore();
        state = std::move(saved.back());
        saved.pop_back();
    }
    if (sSave-- <= 0) {
        platform::Log::Write("DC", "Restore without matching Save");
        sSave = 0;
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
    state.shadowOffset = QPointF(Finite(dx), Finite(dy));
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
        state.strokeColor = ToQColor(colour);
}

void QuartzDC::SetFillColor(PColor colour)
{
    if (context)
        state.fillColor = ToQColor(colour);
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

void QuartzDC::BeginPath() { path = SPath(); }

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
    if (context)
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
    if (invertible && !path.IsEmpty())
        StrokeUserPath(path.Transformed(FromQ(inverse)));
    path = SPath();
}

void QuartzDC::FillPath(SPath::FillRule rule)
{
    FillDevicePath(path, rule);
    path = SPath();
}

void QuartzDC::Clip(SPath::FillRule rule)
{
    if (context) {
        Place(*context, QTransform());
        // Clipping to no outline at all leaves nothing to draw into.
        if (path.IsEmpty())
            context->setClipRect(QRectF(0, 0, 0, 0), Qt::IntersectClip);
        else
            context->setClipPath(ToQ(path, rule), Qt::IntersectClip);
    }
    path = SPath();
}

void QuartzDC::ClipToRect(const SRect& r)
{
    if (!context)
        return;
    Place(*context, state.ctm);
    context->setClipRect(ToQ(r), Qt::IntersectClip);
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
    const QPainterPath shape = ToQ(devicePath, rule);
    const QRectF bounds = shape.boundingRect().adjusted(-1, -1, 1, 1);
    const QBrush brush(state.fillColor);
    // Only a plain fill's shadow is kept for reuse: its key is the outline
    // relative to a whole-pixel anchor, with the fill's opacity.
    std::string key;
    if (state.shadowOn) {
        const QPointF anchor(std::floor(bounds.left()), std::floor(bounds.top()));
        key = rule == SPath::FillRule::EvenOdd ? "E" : "N";
        AppendNumber(key, state.fillColor.alphaF());
        for (const SPath::Element& e : devicePath.Elements()) {
            key += static_cast<char>('0' + static_cast<int>(e.kind));
            for (int i = 0; i < PointsOf(e.kind); ++i) {
                AppendCoordinate(key, e.points[i].x - anchor.x());
                AppendCoordinate(key, e.points[i].y - anchor.y());
            }
        }
    }
    Paint(
        bounds,
        [&](QPainter& p, const QTransform& base) {
            Place(p, base);
            p.fillPath(shape, brush);
        },
        key);
}

void QuartzDC::StrokeUserPath(const SPath& user)
{
    if (!context)
        return;
    const QPainterPath line = ToQ(user);
    const QPen pen = MakePen();
    const double reach = state.lineWidth / 2 * std::max(1.0, state.miterLimit) + 1;
    const QRectF bounds = state.ctm.mapRect(line.boundingRect().adjusted(-reach, -reach, reach, reach))
                              .adjusted(-1, -1, 1, 1);
    const QTransform ctm = state.ctm;
    Paint(bounds, [&](QPainter& p, const QTransform& base) {
        Place(p, ctm * base);
        p.strokePath(line, pen);
    });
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
    blend.setColorAt(0, ToQColor(from));
    blend.setColorAt(1, ToQColor(to));
    // Extended beyond both ends, over everything the clip lets through.
    blend.setSpread(QGradient::PadSpread);
    const QRectF visible = Visible();
    const QTransform ctm = state.ctm;
    bool invertible = false;
    const QPolygonF area = ctm.inverted(&invertible).map(QPolygonF(visible));
    if (!invertible)
        return;
    const QBrush brush(blend);
    Paint(visible, [&](QPainter& p, const QTransform& base) {
        Place(p, ctm * base);
        p.setPen(Qt::NoPen);
        p.setBrush(brush);
        p.drawPolygon(area);
    });
}

void QuartzDC::DrawImage(const SImage& picture, const SRect& dest)
{
    const auto* bitmap = dynamic_cast<const QtImage*>(&picture);
    if (!context || !bitmap || bitmap->Image().isNull() || !(dest.Width() > 0 && dest.Height() > 0))
        return;
    const QRectF target = ToQ(dest);
    const QTransform ctm = state.ctm;
    Paint(ctm.mapRect(target).adjusted(-1, -1, 1, 1), [&](QPainter& p, const QTransform& base) {
        Place(p, ctm * base);
        p.drawImage(target, bitmap->Image());
    });
}

const QFont& QuartzDC::TextFont() const
{
    if (font)
        return *font;
    QFont f = QtFonts::FontFor(fontName, textSize);
    // One unit of the drawing is one point of type: size the font in units, not in
    // the screen's points, since a layout measures at the screen's resolution.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96;
    if (textSize > 0 && dpi > 0)
        f.setPointSizeF(textSize * 72 / dpi);
    fontKey = f.key().toStdString();
    font = f;
    return *font;
}

double QuartzDC::DrawText(std::string_view text, const SRect& box, const TextLayout& layout)
{
    if (!context || text.empty())
        return 0;
    const QRectF area = ToQ(box);
    const QFont& face = TextFont();
    const TextBox lines
        = TextBoxLayout::Shared().LayOut(text, face, fontKey, area.width(), area.height(), layout);
    const QTransform upright = UprightOver(state.ctm, area);
    const CGTextDrawingMode mode = state.textMode;
    const bool outlined = mode != CGTextDrawingMode::Fill;
    const QPainterPath glyphs = outlined ? lines.Outlines().translated(area.topLeft()) : QPainterPath();
    if (mode != CGTextDrawingMode::Invisible && mode != CGTextDrawingMode::Clip) {
        const QColor colour = ToQColor(layout.color);
        const QPen pen = MakePen();
        // Text that fits its box needs no clip of its own.
        const bool fits = lines.width <= area.width() && lines.height <= area.height();
        Paint(upright.mapRect(area).adjusted(-1, -1, 1, 1), [&](QPainter& p, const QTransform& base) {
            if (!fits)
                p.save();
            Place(p, upright * base);
            if (!fits)
                p.setClipRect(area, Qt::IntersectClip);
            if (Fills(mode) && !outlined) {
                p.setPen(colour);
                for (const QGlyphRun& run : lines.runs)
                    p.drawGlyphRun(area.topLeft(), run);
            }
            if (Fills(mode) && outlined)
                p.fillPath(glyphs, colour);
            if (Strokes(mode))
                p.strokePath(glyphs, pen);
            if (!fits)
                p.restore();
        });
    }
    if (Clips(mode)) {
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
    const TextBox lines = TextBoxLayout::Shared().LayOut(
        text, face, fontKey, width, std::numeric_limits<double>::infinity(), TextLayout());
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

void QuartzDC::Paint(const QRectF& bounds, const Painting& paint, const std::string& shadowKey)
{
    const bool software = SoftwareBlending();
    if (state.shadowOn)
        PaintShadow(bounds, paint, shadowKey, software);
    if (software) {
        Composite(RenderLayer(bounds.intersected(Visible()), paint), true);
        return;
    }
    PrepareMain();
    paint(*context, QTransform());
}

void QuartzDC::PaintShadow(
    const QRectF& bounds, const Painting& paint, const std::string& shadowKey, bool software)
{
    const double dpr = context->device()->devicePixelRatioF();
    const double sigma = state.shadowBlur / 2 * dpr;
    const int margin = static_cast<int>(std::ceil(ShadowBlur::Margin(sigma) / dpr));
    // Only the part of the shape whose shadow can land in view is blurred.
    const QRectF source = bounds.intersected(
        Visible().translated(-state.shadowOffset).adjusted(-margin, -margin, margin, margin));
    if (source.isEmpty())
        return;
    std::string key;
    const QPointF anchor(std::floor(bounds.left()), std::floor(bounds.top()));
    if (!shadowKey.empty() && source == bounds) {
        key = shadowKey;
        AppendNumber(key, sigma);
        AppendNumber(key, dpr);
        key += state.antialias ? 'a' : 'n';
        key += state.shadowColor.name(QColor::HexArgb).toStdString();
        if (const ShadowCache::Entry* hit = ShadowCache::Shared().Find(key)) {
            Composite(Layer{hit->shadow, anchor + hit->offset + state.shadowOffset}, software);
            return;
        }
    }
    Layer layer = RenderLayer(source.adjusted(-margin, -margin, margin, margin), paint);
    if (layer.image.isNull())
        return;
    Layer shadow{ShadowBlur::Shadow(layer.image, sigma, state.shadowColor), layer.origin};
    if (!key.empty())
        ShadowCache::Shared().Insert(std::move(key), ShadowCache::Entry{shadow.image, layer.origin - anchor});
    shadow.origin += state.shadowOffset;
    Composite(shadow, software);
}

QuartzDC::Layer QuartzDC::RenderLayer(const QRectF& region, const Painting& paint) const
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
    paint(p, base);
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
