/*
 * Resizes pictures by area averaging and flattens transparency onto white. Scaling first works
 * out, separately for columns and rows, which source pixels lie under each destination pixel and
 * with what share. It then adds up the weighted channels one destination row at a time and rounds
 * once at the end. Both operations return a new picture and leave the source unchanged.
 */
#include "graphics/imagecodec/DecodedImage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The share of one destination pixel that a source pixel covers along one axis.
struct Coverage {
    int32_t source;
    double weight;
};

// For each of the destination's pixels along an axis, the source pixels under
// it and their shares (which sum to 1): first[i] .. first[i + 1] in spans.
struct AxisCoverage {
    std::vector<size_t> first;
    std::vector<Coverage> spans;
};

// Going from 3 pixels to 2, step is 1.5: destination 0 takes source 0 with share 1 / 1.5 = 2/3 and
// source 1 with 0.5 / 1.5 = 1/3. When enlarging, step is below 1 and a destination pixel may lie
// wholly within one source pixel.
AxisCoverage Cover(int32_t sourceCount, int32_t destinationCount)
{
    AxisCoverage axis;
    axis.first.reserve(size_t(destinationCount) + 1);
    const double step = double(sourceCount) / destinationCount;
    for (int32_t i = 0; i < destinationCount; ++i) {
        axis.first.push_back(axis.spans.size());
        const double low = i * step;
        // The cap keeps a product rounded slightly upwards from reaching a source pixel past the
        // last one.
        const double high = std::min(double(sourceCount), (i + 1) * step);
        const auto end = std::min(sourceCount, int32_t(std::ceil(high)));
        for (auto s = int32_t(low); s < end; ++s) {
            const double overlap = std::min(high, s + 1.0) - std::max(low, double(s));
            if (overlap > 0)
                axis.spans.push_back({s, overlap / step});
        }
    }
    // The closing entry lets the last destination pixel read first[i + 1] like the others.
    axis.first.push_back(axis.spans.size());
    return axis;
}

// Rounding to nearest keeps a sum such as 254.9999 from being cut to 254.
uint8_t Channel(double value) { return uint8_t(std::clamp(std::lround(value), 0L, 255L)); }

} // namespace

DecodedImage DecodedImage::Scaled(int32_t pixelsWide, int32_t pixelsHigh) const
{
    DecodedImage result;
    if (pixelsWide <= 0 || pixelsHigh <= 0 || size.pixelsWide <= 0 || size.pixelsHigh <= 0)
        return result;
    result.size = {pixelsWide, pixelsHigh, double(pixelsWide), double(pixelsHigh)};
    result.rgba.resize(size_t(pixelsWide) * size_t(pixelsHigh) * 4);
    const AxisCoverage columns = Cover(size.pixelsWide, pixelsWide);
    const AxisCoverage rows = Cover(size.pixelsHigh, pixelsHigh);
    const size_t sourceStride = size_t(size.pixelsWide) * 4;
    std::vector<double> sums(size_t(pixelsWide) * 4);
    for (int32_t y = 0; y < pixelsHigh; ++y) {
        std::fill(sums.begin(), sums.end(), 0.0);
        for (size_t r = rows.first[y]; r < rows.first[y + 1]; ++r) {
            const uint8_t* line = rgba.data() + size_t(rows.spans[r].source) * sourceStride;
            for (int32_t x = 0; x < pixelsWide; ++x) {
                for (size_t c = columns.first[x]; c < columns.first[x + 1]; ++c) {
                    // The shares multiply: half across and a third down make one sixth of the
                    // pixel.
                    const double weight = rows.spans[r].weight * columns.spans[c].weight;
                    const uint8_t* pixel = line + size_t(columns.spans[c].source) * 4;
                    for (size_t channel = 0; channel < 4; ++channel)
                        sums[size_t(x) * 4 + channel] += weight * pixel[channel];
                }
            }
        }
        uint8_t* out = result.rgba.data() + size_t(y) * size_t(pixelsWide) * 4;
        std::transform(sums.begin(), sums.end(), out, Channel);
    }
    return result;
}

DecodedImage DecodedImage::FlattenedOnWhite() const
{
    DecodedImage result = *this;
    for (size_t i = 0; i + 3 < result.rgba.size(); i += 4) {
        // Premultiplied colour only needs the white showing through: channel 100 at alpha 200
        // becomes 100 + 55 = 155. The cap below covers a channel larger than its alpha.
        const uint8_t uncovered = 255 - result.rgba[i + 3];
        for (size_t channel = 0; channel < 3; ++channel)
            result.rgba[i + channel] = uint8_t(std::min(255, result.rgba[i + channel] + uncovered));
        result.rgba[i + 3] = 255;
    }
    return result;
}
