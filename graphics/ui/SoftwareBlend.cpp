/*
 * Blends a layer onto a bitmap in modes that mix hue, saturation and luminosity across the three
 * channels at once. SoftwareBlend::Composite walks the pixels both images share; each is made
 * premultiplied, goes through the pixel Composite and Blend, and returns to the target's format.
 * The colour helpers work on unpremultiplied channels, nominally 0 to 1. Callers ask Handles and
 * Supports first, as the compositing checks neither.
 */
#include "graphics/ui/SoftwareBlend.h"

#include <algorithm>
#include <array>

namespace {

using RGB = std::array<double, 3>;

double Lum(const RGB& c) { return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]; }

RGB ClipColor(RGB c)
{
    // Pulls channels outside 0 to 1 towards the luminosity, which stays the same. SetLum of {1, 0,
    // 0} to 0.5 first adds 0.2, giving {1.2, 0.2, 0.2}; distances from 0.5 then shrink by 0.5 /
    // 0.7, to about {1, 0.29, 0.29}.
    const double l = Lum(c);
    const double n = std::min({c[0], c[1], c[2]});
    const double x = std::max({c[0], c[1], c[2]});
    for (double& v : c) {
        if (n < 0)
            v = l + (v - l) * l / (l - n);
        if (x > 1)
            v = l + (v - l) * (1 - l) / (x - l);
    }
    return c;
}

RGB SetLum(RGB c, double l)
{
    const double d = l - Lum(c);
    for (double& v : c)
        v += d;
    return ClipColor(c);
}

double Sat(const RGB& c) { return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}); }

RGB SetSat(RGB c, double s)
{
    std::array<int, 3> order{0, 1, 2};
    std::sort(order.begin(), order.end(), [&](int a, int b) { return c[a] < c[b]; });
    double& lo = c[order[0]];
    double& mid = c[order[1]];
    double& hi = c[order[2]];
    if (hi > lo) {
        // mid comes before hi and lo are overwritten, as all three refer into c. With s = 0.5,
        // {0.2, 0.6, 0.4} becomes {0, 0.5, 0.25}; a grey has no spread to stretch and becomes all
        // 0.
        mid = (mid - lo) * s / (hi - lo);
        hi = s;
    } else {
        mid = hi = 0;
    }
    lo = 0;
    return c;
}

RGB Blend(CGBlendMode mode, const RGB& backdrop, const RGB& source)
{
    switch (mode) {
    case CGBlendMode::Hue: return SetLum(SetSat(source, Sat(backdrop)), Lum(backdrop));
    case CGBlendMode::Saturation: return SetLum(SetSat(backdrop, Sat(source)), Lum(backdrop));
    case CGBlendMode::Color: return SetLum(source, Lum(backdrop));
    default: return SetLum(backdrop, Lum(source));
    }
}

RGB Unpremultiplied(QRgb p)
{
    const double a = qAlpha(p);
    if (a == 0)
        return {0, 0, 0};
    return {qRed(p) / a, qGreen(p) / a, qBlue(p) / a};
}

int Byte(double v) { return std::clamp(static_cast<int>(v * 255 + 0.5), 0, 255); }

QRgb Composite(QRgb backdrop, QRgb source, CGBlendMode mode, double opacity)
{
    const double as = qAlpha(source) / 255.0 * opacity;
    if (as <= 0)
        return backdrop;
    const double ab = qAlpha(backdrop) / 255.0;
    const RGB cs = Unpremultiplied(source);
    const RGB cb = Unpremultiplied(backdrop);
    const RGB mixed = Blend(mode, cb, cs);
    const double ar = as + ab - as * ab;
    std::array<int, 3> out{};
    // The weights stand for source alone, backdrop alone and both overlapping. They add up to ar,
    // so the sum is already premultiplied.
    for (int i = 0; i < 3; ++i)
        out[i] = Byte((1 - ab) * as * cs[i] + (1 - as) * ab * cb[i] + as * ab * mixed[i]);
    return qRgba(out[0], out[1], out[2], Byte(ar));
}

QRgb ToPremultiplied(QRgb p, QImage::Format format)
{
    // The pixel counts as opaque whatever its top byte holds; the result is then opaque too, and
    // FromPremultiplied leaves its channels as they are.
    if (format == QImage::Format_RGB32)
        return p | 0xff000000u;
    return format == QImage::Format_ARGB32 ? qPremultiply(p) : p;
}

QRgb FromPremultiplied(QRgb p, QImage::Format format)
{
    return format == QImage::Format_ARGB32_Premultiplied ? p : qUnpremultiply(p);
}

} // namespace

bool SoftwareBlend::Handles(CGBlendMode mode)
{
    return mode == CGBlendMode::Hue || mode == CGBlendMode::Saturation || mode == CGBlendMode::Color
        || mode == CGBlendMode::Luminosity;
}

bool SoftwareBlend::Supports(QImage::Format format)
{
    return format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_ARGB32
        || format == QImage::Format_RGB32;
}

void SoftwareBlend::Composite(
    QImage& target, const QImage& layer, QPoint origin, CGBlendMode mode, double opacity)
{
    const QImage::Format format = target.format();
    // Clipping to the target keeps both pixel indexes in range when the layer sticks out or origin
    // is negative.
    const QRect area = QRect(origin, layer.size()).intersected(target.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(target.scanLine(y));
        const auto* source = reinterpret_cast<const QRgb*>(layer.constScanLine(y - origin.y()));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb s = source[x - origin.x()];
            if (qAlpha(s) == 0)
                continue;
            const QRgb b = ToPremultiplied(line[x], format);
            line[x] = FromPremultiplied(::Composite(b, s, mode, opacity), format);
        }
    }
}
