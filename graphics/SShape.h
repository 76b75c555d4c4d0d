#pragma once

#include "graphics/SPath.h"
#include "graphics/SPoint.h"
#include "graphics/SRect.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class DC;

// The bare geometry of a named note outline inside a rectangle. The map's note
// drawing picks colours and pens and then clips, frames or fills with it; hit
// tests ask whether a point lies inside. Each shape builds its outline in one
// place, for the drawing context and the path object alike.
class SShape {
public:
    explicit SShape(const SRect& rect) : rect(rect) {}
    virtual ~SShape() = default;

    // The outline for a shape name, compared byte for byte; none for a name
    // the factory does not make.
    static std::unique_ptr<SShape> Create(std::string_view name, const SRect& rect);
    // A path of moves, lines and curves with its last subpath closed unless it
    // already ends closed; none for an empty path.
    static std::optional<SPath> QuartzPath(const SPath& bezier);

    // Adds the outline to the context's current path.
    void Path(DC* dc) const;
    // Appends the outline to a path object.
    void Path(SPath& path) const;
    // The outline intersected with the context's clip.
    void Clip(DC* dc) const;
    // The outline stroked with the context's pen.
    void Frame(DC* dc) const;
    // The outline filled with the context's fill colour, non-zero winding.
    void Fill(DC* dc) const;
    // Inside the path-object outline, even-odd rule.
    bool HitBy(const SPoint& p) const;
    // The name alignment that suits the outline: "center" or "left".
    virtual std::string NameAlignment() const { return "center"; }

protected:
    // The drawing context and the path object differ for a few outlines in how
    // they end (a close element) and in a corner radius.
    enum class Target : uint8_t { Context, PathObject };

    // Appends the outline in rectangle coordinates.
    virtual void Outline(SPath& path, Target target) const = 0;
    // Whether the context form starts a new current path or adds to it.
    virtual bool BeginsNewPath() const { return true; }

    SRect rect;

private:
    // The context form, built on first use: a shape never changes after
    // construction and is drawn on the main thread only.
    mutable std::optional<SPath> contextOutline;
};

// The plain rectangle; names are set flush left in it.
class SRectangleShape : public SShape {
public:
    using SShape::SShape;
    std::string NameAlignment() const override { return "left"; }

protected:
    void Outline(SPath& path, Target target) const override;
};

// The ellipse inscribed in the rectangle.
class SOvalShape : public SShape {
public:
    using SShape::SShape;

protected:
    void Outline(SPath& path, Target target) const override;
};

// A triangle with its apex at the left or right middle of the rectangle:
// chevron flags and the leaf direction widgets.
class STriangleShape : public SShape {
public:
    STriangleShape(const SRect& rect, bool pointsRight) : SShape(rect), pointsRight(pointsRight) {}

protected:
    void Outline(SPath& path, Target target) const override;
    bool BeginsNewPath() const override { return false; }

private:
    bool pointsRight;
};

// A triangle with its apex at the top or bottom middle of the rectangle: the
// map's prototype marker.
class SVerticalTriangleShape : public SShape {
public:
    SVerticalTriangleShape(const SRect& rect, bool pointsUp) : SShape(rect), pointsUp(pointsUp) {}

protected:
    void Outline(SPath& path, Target target) const override;
    bool BeginsNewPath() const override { return false; }

private:
    bool pointsUp;
};
