#pragma once

#include "graphics/PColor.h"
#include "graphics/SPath.h"
#include "graphics/SPoint.h"
#include "graphics/SRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SImage;

// The 2-D graphics enumerations the drawing code passes through; their values
// are those stored in documents and settings.
enum class CGLineCap : int32_t { Butt = 0, Round = 1, Square = 2 };
enum class CGLineJoin : int32_t { Miter = 0, Round = 1, Bevel = 2 };
enum class CGTextDrawingMode : int32_t {
    Fill = 0,
    Stroke = 1,
    FillStroke = 2,
    Invisible = 3,
    FillClip = 4,
    StrokeClip = 5,
    FillStrokeClip = 6,
    Clip = 7
};
enum class CGBlendMode : int32_t {
    Normal = 0,
    Multiply,
    Screen,
    Overlay,
    Darken,
    Lighten,
    ColorDodge,
    ColorBurn,
    SoftLight,
    HardLight,
    Difference,
    Exclusion,
    Hue,
    Saturation,
    Color,
    Luminosity,
    Clear,
    Copy,
    SourceIn,
    SourceOut,
    SourceAtop,
    DestinationOver,
    DestinationIn,
    DestinationOut,
    DestinationAtop,
    XOR,
    PlusDarker,
    PlusLighter
};

// How DrawText lays a text into its rectangle.
struct TextLayout {
    enum class Alignment : uint8_t { Left, Center, Right, Justified };
    enum class Truncation : uint8_t { None, Head, Middle, Tail };
    Alignment alignment = Alignment::Left;
    bool wrap = true; // break lines at the rectangle's width
    Truncation truncation = Truncation::None; // how a line that does not fit is shortened;
                                              // a truncated text is not wrapped: one line per paragraph
    PColor color; // opaque black by default
    bool strikethrough = false; // a single line through the middle of each line's letters
    double lineSpacing = 0; // extra leading between lines, in points; none unless finite and positive
};

// The drawing interface of every drawn view, outline, colour, gradient, image
// and fill. The state operations come first; then the current path, painting,
// clipping, transforms, gradients, images and text that primitives reach
// directly. All operations are safe on a context with no drawing surface: they
// do nothing.
class DC {
public:
    virtual ~DC() = default;

    virtual bool IsQuartz() const = 0;
    virtual bool IsQuickdraw() const { return false; }

    virtual void Save() = 0;
    virtual void Restore() = 0;
    virtual void Flush() = 0;
    virtual void OwnsCG(bool owns) = 0;
    // Below 0 counts as 0, the thinnest line the surface shows.
    virtual void PenSize(double width) = 0;
    // A drop shadow under everything drawn next, offset and blurred in surface
    // units whatever the transform, with y counted upward as platform shadows
    // always are (a shadow below its shape has a negative dy); its alpha is
    // opacity x 0.333, not the colour's.
    virtual void Shadow(double dx, double dy, double blur, PColor colour, double opacity) = 0;
    virtual void NoShadow() = 0;
    virtual void SetFont(std::string_view name, double size) = 0;
    virtual std::string Font() const = 0;
    virtual double TextSize() const = 0;
    virtual void SetStroke(PColor colour) = 0;
    virtual PColor GetStroke() const = 0;
    virtual void Opacity(double alpha) = 0;
    virtual void Antialias(bool on) = 0;
    virtual void Dash(double length) = 0;
    virtual void LineCap(CGLineCap cap) = 0;
    virtual void BlendMode(CGBlendMode mode) = 0;
    // Flips the y axis about the line y = YOffset, for text boxes laid out y-up;
    // DrawText keeps glyphs upright in any flip.
    virtual void ForTextBox() = 0;
    virtual void Translate(SPoint by) = 0;
    virtual void TextDrawingMode(CGTextDrawingMode mode) = 0;
    // A snapshot of a bitmap surface; null for other surfaces.
    virtual std::unique_ptr<SImage> CreateImage() = 0;
    virtual double YOffset() const = 0;
    virtual void SetYOffset(double offset) = 0;

    // Pen and paint colours of the platform context (distinct from SetStroke,
    // which only remembers a colour for callers that ask GetStroke).
    virtual void SetStrokeColor(PColor colour) = 0;
    virtual void SetFillColor(PColor colour) = 0;
    virtual void SetLineJoin(CGLineJoin join) = 0;
    virtual void SetMiterLimit(double limit) = 0;
    virtual void SetLineDash(double phase, const std::vector<double>& lengths) = 0;

    // The current path, consumed by the next stroke, fill or clip.
    virtual void BeginPath() = 0;
    virtual void MoveTo(SPoint p) = 0;
    virtual void LineTo(SPoint p) = 0;
    virtual void CurveTo(SPoint control1, SPoint control2, SPoint end) = 0;
    virtual void QuadTo(SPoint control, SPoint end) = 0;
    virtual void ClosePath() = 0;
    virtual void AddRect(const SRect& r) = 0;
    virtual void AddEllipseInRect(const SRect& r) = 0;
    virtual void AddArc(SPoint centre, double radius, double startAngle, double endAngle, bool clockwise) = 0;
    virtual void AddArcToPoint(SPoint corner, SPoint target, double radius) = 0;
    virtual void AddPath(const SPath& path) = 0;
    virtual const SPath& CurrentPath() const = 0;

    virtual void StrokePath() = 0;
    virtual void FillPath(SPath::FillRule rule = SPath::FillRule::NonZero) = 0;
    // Intersects the clip with the current path and clears the path; with no
    // current path nothing stays drawable.
    virtual void Clip(SPath::FillRule rule = SPath::FillRule::NonZero) = 0;
    virtual void ClipToRect(const SRect& r) = 0;
    // The bounding box of what the clip lets through, in user space; empty for
    // a context with no surface.
    virtual SRect ClipBounds() const = 0;
    virtual void FillRect(const SRect& r) = 0;
    virtual void StrokeRect(const SRect& r) = 0;
    virtual void ClearRect(const SRect& r) = 0;

    virtual void Scale(double sx, double sy) = 0;
    virtual void Rotate(double radians) = 0;
    virtual void ConcatTransform(const SPath::Transform& t) = 0;
    virtual SPath::Transform CurrentTransform() const = 0;

    // Two-stop blends, extended beyond both ends, painted within the clip.
    virtual void DrawLinearGradient(PColor from, PColor to, SPoint start, SPoint end) = 0;
    virtual void DrawRadialGradient(
        PColor from, PColor to, SPoint startCentre, double startRadius, SPoint endCentre, double endRadius)
        = 0;

    // The image scaled into dest, at the context's opacity and blend mode.
    virtual void DrawImage(const SImage& image, const SRect& dest) = 0;

    // UTF-8 text in the current font, laid into box; answers the height used.
    virtual double DrawText(std::string_view text, const SRect& box, const TextLayout& layout) = 0;
    // The size the text takes in the current font, wrapped at width when width > 0.
    virtual SPoint MeasureText(std::string_view text, double width) const = 0;

    // Saves minus restores over every context of the process; only used to
    // detect a restore without a matching save.
    static int32_t sSave;
};
