#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>

// The soft drop shadow painters have no native form of: the coverage of what
// was drawn, blurred by an approximate Gaussian and tinted with the shadow colour.
namespace ShadowBlur {

// A shadow cut to the pixels it darkens, and where they lie in the layer it was cast from.
struct Cast {
    QImage image;
    QPoint offset; // in pixels of the layer
};

// The tinted, blurred coverage of layer (a premultiplied ARGB image) with a
// Gaussian of sigma pixels; the layer must leave room around its ink for the
// spread. A layer without ink casts a null image.
Cast Shadow(const QImage& layer, double sigma, const QColor& colour);

// The smallest rectangle holding every value of at least `least` in a w x h
// plane of 8-bit values, lines `stride` bytes apart; empty when there is none.
QRect Covered(const uint8_t* plane, qsizetype stride, int w, int h, int least = 1);

// The margin, in pixels, that a blur of sigma spreads ink into.
int Margin(double sigma);

} // namespace ShadowBlur
