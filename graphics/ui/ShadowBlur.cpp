/*
 * Turns a layer's alpha into a soft shadow: Shadow copies the alpha into a plane of bytes, blurs
 * it with three box passes, cuts it to the part that still shows and tints that. The blur works
 * between the plane and a scratch buffer of the same size, and each BoxBlur leaves its result in
 * the plane for the next one. Pixels outside the layer count as clear.
 */
#include "graphics/ui/ShadowBlur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The three box widths whose repeated blur approximates a Gaussian of sigma.
std::vector<int> BoxRadii(double sigma)
{
    constexpr int passes = 3;
    // Three boxes of width w have the variance 3 * (w * w - 1) / 12, set here to sigma squared.
    // For sigma 4 the ideal is sqrt(65), about 8.06, so lower is 7 and upper 9; m is 1.5, rounded
    // to 2, and the widths 7, 7, 9 give radii 3, 3, 4.
    const double ideal = std::sqrt(12 * sigma * sigma / passes + 1);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m
        = (12 * sigma * sigma - passes * lower * lower - 4 * passes * lower - 3 * passes) / (-4 * lower - 4);
    const int lowerCount = static_cast<int>(std::round(m));
    std::vector<int> radii;
    for (int i = 0; i < passes; ++i)
        radii.push_back(((i < lowerCount ? lower : upper) - 1) / 2);
    return radii;
}

// One box pass along lines of `count` values spaced `step` apart; outside is 0.
void BoxLine(const uint8_t* in, uint8_t* out, int count, int step, int radius)
{
    // The sum slides along the line, holding the values from i - radius to i + radius. in and out
    // must not be the same buffer: the value that leaves is read after its place in out has been
    // written. Dividing by the full width even at the ends makes the shadow fade there.
    const int width = 2 * radius + 1;
    int sum = 0;
    for (int i = 0; i <= radius && i < count; ++i)
        sum += in[i * step];
    for (int i = 0; i < count; ++i) {
        out[i * step] = static_cast<uint8_t>((sum + width / 2) / width);
        const int enter = i + radius + 1;
        const int leave = i - radius;
        if (enter < count)
            sum += in[enter * step];
        if (leave >= 0)
            sum -= in[leave * step];
    }
}

void BoxBlur(std::vector<uint8_t>& plane, std::vector<uint8_t>& scratch, int w, int h, int radius)
{
    if (radius <= 0)
        return;
    for (int y = 0; y < h; ++y)
        BoxLine(plane.data() + y * w, scratch.data() + y * w, w, 1, radius);
    for (int x = 0; x < w; ++x)
        BoxLine(scratch.data() + x, plane.data() + x, h, w, radius);
}

} // namespace

QRect ShadowBlur::Covered(const uint8_t* plane, qsizetype stride, int w, int h, int least)
{
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const uint8_t* line = plane + y * stride;
        int first = 0;
        while (first < w && line[first] < least)
            ++first;
        if (first == w)
            continue;
        int last = w - 1;
        // Needs no lower bound, since line[first] has already passed the same test.
        while (line[last] < least)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

int ShadowBlur::Margin(double sigma) { return sigma > 0 ? static_cast<int>(std::ceil(3 * sigma)) + 1 : 1; }

ShadowBlur::Cast ShadowBlur::Shadow(const QImage& layer, double sigma, const QColor& colour)
{
    const QImage source = layer.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = source.width();
    const int h = source.height();
    std::vector<uint8_t> plane(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < w; ++x)
            plane[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(qAlpha(line[x]));
    }
    if (sigma >= 0.5) {
        std::vector<uint8_t> scratch(plane.size());
        for (int radius : BoxRadii(sigma))
            BoxBlur(plane, scratch, w, h, radius);
    }
    const QRgb tint = colour.rgba();
    const int a = qAlpha(tint);
    const int r = qRed(tint) * a / 255;
    const int g = qGreen(tint) * a / 255;
    const int b = qBlue(tint) * a / 255;
    // Also keeps the threshold below from dividing by 0. That threshold is 255 / a rounded up: for
    // a = 128 it is 2, as 128 * 1 / 255 gives 0 and 128 * 2 / 255 gives 1.
    if (a == 0)
        return {};
    // The layer's margin is wider than the blur reaches: compositing the clear
    // rim of every shadow would cost more than the shadow itself. Where the
    // tinted alpha rounds to 0, so does every channel.
    const QRect inked = Covered(plane.data(), w, w, h, (255 + a - 1) / a);
    if (inked.isEmpty())
        return {};
    QImage shadow(inked.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(layer.devicePixelRatio());
    for (int y = 0; y < inked.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        const uint8_t* coverage = plane.data() + static_cast<size_t>(y + inked.top()) * w + inked.left();
        for (int x = 0; x < inked.width(); ++x) {
            const int c = coverage[x];
            // The tint is already multiplied by a, so scaling all four channels by c keeps the
            // pixel premultiplied.
            line[x] = qRgba(r * c / 255, g * c / 255, b * c / 255, a * c / 255);
        }
    }
    return Cast{shadow, inked.topLeft()};
}
