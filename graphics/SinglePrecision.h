#pragma once

#include <algorithm>
#include <limits>

// A double held in single precision, for the steps of the colour and degree
// arithmetic whose rounding decides the stored channels and degrees. Values
// beyond the single-precision range, which only absurd colour or vector texts
// produce, are held at its largest magnitude, because converting them directly
// is undefined.
inline float ToSingle(double value)
{
    constexpr double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -largest, largest));
}
