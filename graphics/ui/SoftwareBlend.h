#pragma once

#include "graphics/DC.h"

#include <QImage>
#include <QPoint>

// The blend modes QPainter has no composition mode for (hue, saturation,
// colour, luminosity: badges drawn with the luminosity blend), composited pixel
// by pixel onto a bitmap.
namespace SoftwareBlend {

bool Handles(CGBlendMode mode);
bool Supports(QImage::Format format);
// Composites layer (premultiplied ARGB, already clipped) onto target with its
// top left at origin, in target pixels, at the given opacity.
void Composite(QImage& target, const QImage& layer, QPoint origin, CGBlendMode mode, double opacity);

} // namespace SoftwareBlend
