#include "graphics/SPolygon.h"

void SPolygon::Offset(double dx, double dy)
{
    for (SPoint& p : fpoint)
        p = p + SPoint(dx, dy);
}

SPolygon SPolygon::operator*(SPoint s) const
{
    SPolygon scaled;
    for (const SPoint& p : fpoint)
        scaled.Add(p * s);
    return scaled;
}
