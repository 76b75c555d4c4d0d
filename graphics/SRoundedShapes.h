#pragma once

#include "graphics/SShape.h"

// A rectangle whose corners are rounded with half the shorter side, so that
// the shorter sides become half circles.
class SLozengeShape : public SShape {
public:
    using SShape::SShape;

protected:
    void Outline(SPath& path, Target target) const override;
};

// A rectangle with small rounded corners: a sixteenth of the shorter side
// when drawn, a tenth in the path object that hit tests use.
class SRoundedRectShape : public SShape {
public:
    using SShape::SShape;

protected:
    void Outline(SPath& path, Target target) const override;
};

// The agent body: top corners rounded with the radius (at most half the
// height), bottom corners square; the plain rectangle for radius 0.
class SAgentShape : public SShape {
public:
    SAgentShape(const SRect& rect, double radius) : SShape(rect), radius(radius) {}
    std::string NameAlignment() const override { return "left"; }

protected:
    void Outline(SPath& path, Target target) const override;

private:
    double radius;
};

// The container body: top corners square, bottom corners rounded with the
// radius (at most half the height); the plain rectangle for radius 0.
class SContainerShape : public SShape {
public:
    SContainerShape(const SRect& rect, double radius) : SShape(rect), radius(radius) {}
    std::string NameAlignment() const override { return "left"; }

protected:
    void Outline(SPath& path, Target target) const override;

private:
    double radius;
};

// A tab of the tab strip: a trapezoid whose sides lean in by 15 degrees,
// rounded at the top, reaching 1 below the rectangle; drawn and hit-tested.
class STabShape : public SShape {
public:
    using SShape::SShape;

protected:
    void Outline(SPath& path, Target target) const override;
};

// Four elliptical arcs, two large and two small, joined into a cloud.
class SCloudShape : public SShape {
public:
    using SShape::SShape;

protected:
    void Outline(SPath& path, Target target) const override;
};

// A speech bubble: an ellipse in the upper four fifths with a pointed tail
// below; direction true mirrors it left to right.
class SBubbleShape : public SShape {
public:
    SBubbleShape(const SRect& rect, bool direction) : SShape(rect), direction(direction) {}

protected:
    void Outline(SPath& path, Target target) const override;

private:
    bool direction;
};
