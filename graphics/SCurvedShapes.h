#pragma once

#include "graphics/SShape.h"

// A leaf along the horizontal axis, stalk at the left and point at the right
// (mirrored when direction is true): base places its widest part, tip pulls
// its point, bend raises or lowers the point.
class SLeafShape : public SShape {
public:
    SLeafShape(const SRect& rect, double base, double tip, double bend, bool direction)
        : SShape(rect), base(base), tip(tip), direction(direction), bend(bend)
    {
    }

protected:
    void Outline(SPath& path, Target target) const override;

private:
    double base;
    double tip;
    bool direction;
    double bend;
};

// Two pointed lobes at the right corners with a notch between them whose depth
// base sets, and a rounded stalk at the left whose height follows bend
// (mirrored left to right when direction is true).
class SLotusShape : public SShape {
public:
    SLotusShape(const SRect& rect, double base, double tip, double bend, bool direction)
        : SShape(rect), base(base), tip(tip), bend(bend), direction(direction)
    {
    }

protected:
    void Outline(SPath& path, Target target) const override;

private:
    double base;
    double tip;
    double bend;
    bool direction;
};

// A band whose upper and lower edges each dip toward the middle twice, skewed
// by bend (mirrored top to bottom when direction is true).
class SBannerShape : public SShape {
public:
    SBannerShape(const SRect& rect, double base, double tip, double bend, bool direction)
        : SShape(rect), base(base), tip(tip), bend(bend), direction(direction)
    {
    }

protected:
    void Outline(SPath& path, Target target) const override;

private:
    double base;
    double tip;
    double bend;
    bool direction;
};
