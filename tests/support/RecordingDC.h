/*
 * Turns drawing calls into lines of text that a test reads back afterwards. The overrides hand
 * their arguments to Record(), which writes each one with the Put() overload for its type and
 * appends the finished line to the list. Beside the list a few members keep state for the getters.
 * Save() and Restore() cover the clip bounds alone; font, stroke and y offset stay as last set.
 */
#pragma once

#include "graphics/DC.h"
#include "graphics/SImage.h"

#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// A drawing context with no surface that writes down every call it receives,
// one line each ("FillPath", "AddEllipseInRect 3 3 13 13", "SetFillColor
// #ff0000 1"), so a test can check what a drawing function asked for. It
// keeps the few values a caller reads back (font, stroke, y offset, and the
// clip bounds: a large area narrowed by ClipToRect until the matching Restore;
// transforms and path clips leave them alone).
class RecordingDC : public DC {
public:
    const std::vector<std::string>& Calls() const { return calls; }
    // The calls whose line starts with the prefix, in order.
    std::vector<std::string> CallsStartingWith(std::string_view prefix) const
    {
        // A search from position 0 matches at the start of the line or not at all. The prefix may
        // end inside a name: "SetStroke" also finds "SetStrokeColor" lines, while "SetStroke "
        // with a space does not.
        std::vector<std::string> found;
        for (const std::string& call : calls)
            if (call.rfind(prefix, 0) == 0)
                found.push_back(call);
        return found;
    }
    // Forgets the lines but not the state: clip bounds, saved clips, font, stroke and y offset
    // carry on.
    void ClearCalls() { calls.clear(); }

    bool IsQuartz() const override { return true; }
    void Save() override
    {
        savedClips.push_back(clipBounds);
        Record("Save");
    }
    void Restore() override
    {
        // A Restore() without a matching Save() leaves the clip as it is, yet is still recorded,
        // so a test can see the imbalance.
        if (!savedClips.empty()) {
            clipBounds = savedClips.back();
            savedClips.pop_back();
        }
        Record("Restore");
    }
    void Flush() override { Record("Flush"); }
    void OwnsCG(bool owns) override { Record("OwnsCG", owns); }
    void PenSize(double width) override { Record("PenSize", width); }
    void Shadow(double dx, double dy, double blur, PColor colour, double opacity) override
    {
        Record("Shadow", dx, dy, blur, colour, opacity);
    }
    void NoShadow() override { Record("NoShadow"); }
    void SetFont(std::string_view name, double size) override
    {
        font = name;
        textSize = size;
        Record("SetFont", std::string(name), size);
    }
    std::string Font() const override { return font; }
    double TextSize() const override { return textSize; }
    void SetStroke(PColor colour) override
    {
        stroke = colour;
        Record("SetStroke", colour);
    }
    PColor GetStroke() const override { return stroke; }
    void Opacity(double alpha) override { Record("Opacity", alpha); }
    void Antialias(bool on) override { Record("Antialias", on); }
    void Dash(double length) override { Record("Dash", length); }
    void LineCap(CGLineCap cap) override { Record("LineCap", static_cast<int>(cap)); }
    void BlendMode(CGBlendMode mode) override { Record("BlendMode", static_cast<int>(mode)); }
    void ForTextBox() override { Record("ForTextBox"); }
    void Translate(SPoint by) override { Record("Translate", by); }
    void TextDrawingMode(CGTextDrawingMode mode) override
    {
        Record("TextDrawingMode", static_cast<int>(mode));
    }
    // Callers get no image and must cope with null; the request leaves no line.
    std::unique_ptr<SImage> CreateImage() override { return nullptr; }
    double YOffset() const override { return yOffset; }
    // Leaves no line either; a test sees the offset through YOffset().
    void SetYOffset(double offset) override { yOffset = offset; }

    void SetStrokeColor(PColor colour) override { Record("SetStrokeColor", colour); }
    void SetFillColor(PColor colour) override { Record("SetFillColor", colour); }
    void SetLineJoin(CGLineJoin join) override { Record("SetLineJoin", static_cast<int>(join)); }
    void SetMiterLimit(double limit) override { Record("SetMiterLimit", limit); }
    void SetLineDash(double phase, const std::vector<double>& lengths) override
    {
        // Writes the phase and the number of lengths, not the lengths: phase 0 with {4, 2} gives
        // "SetLineDash 0 2".
        Record("SetLineDash", phase, static_cast<int>(lengths.size()));
    }

    void BeginPath() override { Record("BeginPath"); }
    void MoveTo(SPoint p) override { Record("MoveTo", p); }
    void LineTo(SPoint p) override { Record("LineTo", p); }
    void CurveTo(SPoint control1, SPoint control2, SPoint end) override
    {
        Record("CurveTo", control1, control2, end);
    }
    void QuadTo(SPoint control, SPoint end) override { Record("QuadTo", control, end); }
    void ClosePath() override { Record("ClosePath"); }
    void AddRect(const SRect& r) override { Record("AddRect", r); }
    void AddEllipseInRect(const SRect& r) override { Record("AddEllipseInRect", r); }
    void AddArc(SPoint centre, double radius, double startAngle, double endAngle, bool clockwise) override
    {
        Record("AddArc", centre, radius, startAngle, endAngle, clockwise);
    }
    void AddArcToPoint(SPoint corner, SPoint target, double radius) override
    {
        Record("AddArcToPoint", corner, target, radius);
    }
    void AddPath(const SPath&) override { Record("AddPath"); }
    const SPath& CurrentPath() const override { return path; }

    void StrokePath() override { Record("StrokePath"); }
    void FillPath(SPath::FillRule rule) override { Record("FillPath", static_cast<int>(rule)); }
    void Clip(SPath::FillRule rule) override { Record("Clip", static_cast<int>(rule)); }
    void ClipToRect(const SRect& r) override
    {
        // The line holds the rectangle asked for, while ClipBounds() gives what is left after
        // narrowing.
        clipBounds = clipBounds.Intersect(r);
        Record("ClipToRect", r);
    }
    SRect ClipBounds() const override { return clipBounds; }
    void FillRect(const SRect& r) override { Record("FillRect", r); }
    void StrokeRect(const SRect& r) override { Record("StrokeRect", r); }
    void ClearRect(const SRect& r) override { Record("ClearRect", r); }

    void Scale(double sx, double sy) override { Record("Scale", sx, sy); }
    void Rotate(double radians) override { Record("Rotate", radians); }
    void ConcatTransform(const SPath::Transform&) override { Record("ConcatTransform"); }
    // Stays at the default whatever Translate(), Scale(), Rotate() or ConcatTransform() were
    // given, and recorded coordinates are the caller's own numbers, not transformed ones.
    SPath::Transform CurrentTransform() const override { return {}; }

    void DrawLinearGradient(PColor from, PColor to, SPoint start, SPoint end) override
    {
        Record("DrawLinearGradient", from, to, start, end);
    }
    void DrawRadialGradient(PColor from, PColor to, SPoint startCentre, double startRadius, SPoint endCentre,
        double endRadius) override
    {
        Record("DrawRadialGradient", from, to, startCentre, startRadius, endCentre, endRadius);
    }
    // The image itself is not written, so lines for two images differ by destination only.
    void DrawImage(const SImage&, const SRect& dest) override { Record("DrawImage", dest); }
    double DrawText(std::string_view text, const SRect& box, const TextLayout& layout) override
    {
        // The text goes in as it is, without quotes, followed by the four edges of the box and the
        // colour; the rest of the layout is not written.
        Record("DrawText", std::string(text), box, layout.color);
        // A fixed result, like the default point from MeasureText(), so code that places things by
        // text size sees no size here.
        return 0;
    }
    SPoint MeasureText(std::string_view, double) const override { return {}; }

private:
    // The fold writes the arguments from left to right, each with a space before it. An argument
    // of a new type needs its own Put() overload.
    template <class... Args> void Record(std::string_view name, const Args&... args)
    {
        std::ostringstream line;
        // A new stream takes the global locale, which a test may have switched. Under a German one
        // 0.5 would come out as "0,5" and the expected lines would no longer match.
        line.imbue(std::locale::classic());
        line << name;
        (Put(line, args), ...);
        calls.push_back(line.str());
    }
    // Uses the stream's default of six significant digits: 3.0 gives "3" and 100.1234 gives
    // "100.123", so smaller differences do not show.
    static void Put(std::ostringstream& line, double v) { line << ' ' << v; }
    // Enumerations come here too, cast to int by the callers, and show as their numbers.
    static void Put(std::ostringstream& line, int v) { line << ' ' << v; }
    static void Put(std::ostringstream& line, bool v) { line << ' ' << (v ? "true" : "false"); }
    // Text must arrive as std::string. A bare character pointer would choose the bool overload,
    // since that conversion ranks above building a string, and be written as "true".
    static void Put(std::ostringstream& line, const std::string& v) { line << ' ' << v; }
    static void Put(std::ostringstream& line, const SPoint& p) { line << ' ' << p.x << ' ' << p.y; }
    // Writes edges, not a size: a 10 by 10 rectangle at 3 3 gives "3 3 13 13".
    static void Put(std::ostringstream& line, const SRect& r)
    {
        line << ' ' << r.Left() << ' ' << r.Top() << ' ' << r.Right() << ' ' << r.Bottom();
    }
    static void Put(std::ostringstream& line, const PColor& c)
    {
        line << ' ' << c.AsString() << ' ' << c.alpha;
    }

    std::vector<std::string> calls;
    std::string font;
    double textSize = 0;
    PColor stroke;
    double yOffset = 0;
    // Never filled, since the path calls are just written down; CurrentPath() returns it as it was
    // made.
    SPath path;
    SRect clipBounds{-1e7, -1e7, 1e7, 1e7};
    // One entry for each Save() not yet matched by a Restore(), the latest at the back.
    std::vector<SRect> savedClips;
};
