/*
 * Moves, scales and draws a polygon. Paint, Frame and Clip each rebuild the outline through Path
 * and then apply it, so they replace whatever path the context held once there are two vertices.
 */
#include "graphics/SPolygon.h"

#include "graphics/DC.h"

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

void SPolygon::Path(DC* dc) const
{
    if (!dc || fpoint.size() < 2)
        return;
    dc->BeginPath();
    dc->MoveTo(fpoint.front());
    // Vertex 0 is already placed by MoveTo.
    for (size_t i = 1; i < fpoint.size(); ++i)
        dc->LineTo(fpoint[i]);
    dc->ClosePath();
}

void SPolygon::Paint(DC* dc) const
{
    if (!dc)
        return;
    Path(dc);
    dc->FillPath();
}

void SPolygon::Frame(DC* dc) const
{
    if (!dc)
        return;
    Path(dc);
    dc->StrokePath();
}

void SPolygon::Clip(DC* dc) const
{
    if (!dc)
        return;
    Path(dc);
    dc->Clip();
}
