/*
 * Converts between PColor and QColor, rescaling only the opacity, a fraction in one and 16 bits in
 * the other.
 */
#include "graphics/ui/QtColor.h"

#include <algorithm>
#include <cmath>

QColor QtColor::ToQColor(const PColor& colour)
{
    // Clamping would let NaN through to the rounding. An opacity of 0.5 becomes 32768.
    const double alpha = std::isnan(colour.alpha) ? 0.0 : std::clamp(colour.alpha, 0.0, 1.0);
    return QColor(QRgba64::fromRgba64(colour.color.red, colour.color.green, colour.color.blue,
        static_cast<quint16>(std::lround(alpha * 65535))));
}

PColor QtColor::FromQColor(const QColor& colour)
{
    const QRgba64 channels = colour.rgba64();
    return PColor(channels.red(), channels.green(), channels.blue(), channels.alpha() / 65535.0);
}
