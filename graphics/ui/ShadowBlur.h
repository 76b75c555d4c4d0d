#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>

// The soft drop shadow painters have no native form of: the coverage of what
// was drawn, blurred by an approximate Gaussian and tinted with the shadow colour.
namespace ShadowBlur {

// The tinted, blurred coverage of layer (a premultiplied ARGB image) with a
// Gaussian of sigma pixels; the layer must leave room around its ink for the spread.
QImage Shadow(const QImage& layer, double sigma, const QColor& colour);

// The margin, in pixels, that a blur of sigma spreads ink into.
int Margin(double sigma);

} // namespace ShadowBlur
