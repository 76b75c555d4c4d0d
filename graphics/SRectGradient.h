#pragma once

#include "graphics/PColor.h"
#include "graphics/SRect.h"

#include <memory>
#include <string_view>

class DC;

// The painter of a rectangle's named fill pattern ("Pattern" of notes,
// adornments, containers and backgrounds): solid, stripes, or a blend between
// two colours. This root class paints the rectangle in the first colour.
class SRectGradient {
public:
    explicit SRectGradient(const SRect& rect) : rect(rect) {}
    virtual ~SRectGradient() = default;

    // The painter for a pattern name (case matters), or none for an unknown name.
    static std::unique_ptr<SRectGradient> Create(const SRect& rect, std::string_view name);

    virtual void Draw(DC* dc, PColor first, PColor second) const;

protected:
    SRect rect;
};

// A vertical blend, first colour at the top.
class SRectPlainGradient : public SRectGradient {
public:
    using SRectGradient::SRectGradient;
    void Draw(DC* dc, PColor first, PColor second) const override;
};

// A radial blend from near the upper left outward.
class SRectRadialGradient : public SRectGradient {
public:
    using SRectGradient::SRectGradient;
    void Draw(DC* dc, PColor first, PColor second) const override;
};

// First to second colour over the upper half, back to the first over the lower half.
class SRectCylinderGradient : public SRectGradient {
public:
    using SRectGradient::SRectGradient;
    void Draw(DC* dc, PColor first, PColor second) const override;
};

// From the top-left corner to the bottom-right corner.
class SRectDiagonalGradient : public SRectGradient {
public:
    using SRectGradient::SRectGradient;
    void Draw(DC* dc, PColor first, PColor second) const override;
};

// Opaque one-point horizontal stripes, alternating from the second colour.
class SRectLineFill : public SRectGradient {
public:
    using SRectGradient::SRectGradient;
    void Draw(DC* dc, PColor first, PColor second) const override;
};
