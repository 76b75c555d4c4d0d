#pragma once

#include "graphics/DC.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QTransform>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class QGradient;
class QImage;
class QPainter;
class QWidget;

// The drawing context of every drawn view and image, drawn with QPainter.
// Our views are y-down like the surfaces they paint, so text needs no flipped
// text matrix; ForTextBox flips the y axis about YOffset for callers that lay
// out text boxes y-up, and DrawText keeps glyphs upright over the same area.
// Shadows and the blend modes QPainter lacks are emulated in software.
class QuartzDC : public DC {
public:
    // For a widget while it handles its paint event. With no widget, or a widget
    // that cannot be painted now, a context that draws nothing.
    static std::unique_ptr<DC> For(QWidget* widget);
    // For drawing into a bitmap the caller keeps; a null image draws nothing.
    static std::unique_ptr<DC> For(QImage* image);
    // Over a painter that is already painting (an item delegate's); it stays the
    // caller's unless OwnsCG(true), which ends it with this context.
    static std::unique_ptr<DC> For(QPainter* painter);
    ~QuartzDC() override;

    bool IsQuartz() const override { return true; }
    void Save() override;
    void Restore() override;
    void Flush() override;
    void OwnsCG(bool owns) override { ownsContext = owns; }
    void PenSize(double width) override;
    void Shadow(double dx, double dy, double blur, PColor colour, double opacity) override;
    void NoShadow() override;
    void SetFont(std::string_view name, double size) override;
    std::string Font() const override { return fontName; }
    double TextSize() const override { return textSize; }
    void SetStroke(PColor colour) override { stroke = colour; }
    PColor GetStroke() const override { return stroke; }
    void Opacity(double alpha) override;
    void Antialias(bool on) override;
    void Dash(double length) override;
    void LineCap(CGLineCap cap) override;
    void BlendMode(CGBlendMode mode) override;
    void ForTextBox() override;
    void Translate(SPoint by) override;
    void TextDrawingMode(CGTextDrawingMode mode) override;
    std::unique_ptr<SImage> CreateImage() override;
    double YOffset() const override { return yOffset; }
    void SetYOffset(double offset) override { yOffset = offset; }

    void SetStrokeColor(PColor colour) override;
    void SetFillColor(PColor colour) override;
    void SetLineJoin(CGLineJoin join) override;
    void SetMiterLimit(double limit) override;
    void SetLineDash(double phase, const std::vector<double>& lengths) override;

    void BeginPath() override;
    void MoveTo(SPoint p) override;
    void LineTo(SPoint p) override;
    void CurveTo(SPoint control1, SPoint control2, SPoint end) override;
    void QuadTo(SPoint control, SPoint end) override;
    void ClosePath() override;
    void AddRect(const SRect& r) override;
    void AddEllipseInRect(const SRect& r) override;
    void AddArc(SPoint centre, double radius, double startAngle, double endAngle, bool clockwise) override;
    void AddArcToPoint(SPoint corner, SPoint target, double radius) override;
    void AddPath(const SPath& path) override;
    const SPath& CurrentPath() const override;

    void StrokePath() override;
    void FillPath(SPath::FillRule rule = SPath::FillRule::NonZero) override;
    void Clip(SPath::FillRule rule = SPath::FillRule::NonZero) override;
    void ClipToRect(const SRect& r) override;
    SRect ClipBounds() const override;
    void FillRect(const SRect& r) override;
    void StrokeRect(const SRect& r) override;
    void ClearRect(const SRect& r) override;

    void Scale(double sx, double sy) override;
    void Rotate(double radians) override;
    void ConcatTransform(const SPath::Transform& t) override;
    SPath::Transform CurrentTransform() const override;

    void DrawLinearGradient(PColor from, PColor to, SPoint start, SPoint end) override;
    void DrawRadialGradient(PColor from, PColor to, SPoint startCentre, double startRadius, SPoint endCentre,
        double endRadius) override;
    void DrawImage(const SImage& image, const SRect& dest) override;
    double DrawText(std::string_view text, const SRect& box, const TextLayout& layout) override;
    SPoint MeasureText(std::string_view text, double width) const override;

private:
    // What a save keeps and a restore brings back, besides the clip the painter keeps.
    struct GState {
        QTransform ctm;
        double lineWidth = 1;
        double dashPhase = 0;
        std::vector<double> dashLengths;
        CGLineCap cap = CGLineCap::Butt;
        CGLineJoin join = CGLineJoin::Miter;
        double miterLimit = 10;
        QColor strokeColor = Qt::black;
        QColor fillColor = Qt::black;
        double alpha = 1;
        CGBlendMode blend = CGBlendMode::Normal;
        bool antialias = true;
        CGTextDrawingMode textMode = CGTextDrawingMode::Fill;
        bool shadowOn = false;
        QPointF shadowOffset;
        double shadowBlur = 0;
        QColor shadowColor;
        // Of a saved state: whether the painter was saved with it, which it
        // is only once the clip changes.
        bool clipSaved = false;
    };
    // Draws in device coordinates mapped by `base` onto the painter given, in
    // `ink` where it paints in one colour (a shape's coverage is painted in white).
    // It refers to the caller's function, which outlives the painting: every
    // shape drawn passes one, and a copy would cost an allocation each time.
    class Painting {
    public:
        template <class F>
        requires(!std::is_same_v<F, Painting>) Painting(const F& paint)
            : target(&paint), call([](const void* f, QPainter& p, const QTransform& base, const QColor& ink) {
                  (*static_cast<const F*>(f))(p, base, ink);
              })
        {
        }
        void operator()(QPainter& p, const QTransform& base, const QColor& ink) const
        {
            call(target, p, base, ink);
        }

    private:
        const void* target;
        void (*call)(const void*, QPainter&, const QTransform&, const QColor&);
    };
    struct Layer {
        QImage image;
        QPointF origin;
    };

    QuartzDC(std::unique_ptr<QPainter> owned, QPainter* painter, QImage* image);

    // Paints within bounds (device pixels). shapeKey, when given, names the
    // outline and pen of a one-colour painting relative to its anchor pixel, so
    // that its shadow and coverage can be reused wherever it recurs.
    void Paint(
        const QRectF& bounds, const Painting& paint, const QColor& ink, std::string_view shapeKey = {});
    void PaintShadow(const QRectF& bounds, const Painting& paint, const QColor& ink,
        std::string_view shapeKey, bool software);
    bool PaintCoverage(
        const QRectF& bounds, const Painting& paint, const QColor& ink, std::string_view shapeKey);
    void Composite(const Layer& layer, bool software);
    Layer RenderLayer(const QRectF& region, const Painting& paint, const QColor& ink) const;
    QRectF Visible() const;
    bool SoftwareBlending() const;
    void PrepareMain();
    // Saves the painter's clip with the innermost saved state, before the clip changes.
    void KeepClip();
    QPen MakePen() const;
    void FillDevicePath(const SPath& devicePath, SPath::FillRule rule);
    void StrokeUserPath(const SPath& userPath);
    void AppendMapped(const SPath& user, size_t from);
    bool StartAtCurrentPoint(SPath& user) const;
    void FillVisible(QGradient& blend, PColor from, PColor to);
    const QFont& TextFont() const;

    QPainter* context = nullptr;
    std::unique_ptr<QPainter> ownedPainter;
    QImage* image = nullptr;
    bool ownsContext = false;
    std::string fontName;
    double textSize = 12;
    PColor stroke;
    double yOffset = 0;
    GState state;
    std::vector<GState> saved;
    SPath path; // in device coordinates, as the transform stood when each part was added
    mutable SPath userPath;
    mutable std::optional<QFont> font;
    // Kept between paintings so that building a cache key allocates nothing:
    // the outline of the shape being painted, and a key looked up with it.
    std::string shapeKey;
    std::string cacheKey;
    QPen textPen;
};
