#pragma once

#include <cstdint>
#include <vector>

// How large a picture is: its pixels, and the points it covers at the
// resolution its file gives (72 pixels to the inch when it gives none).
struct ImageSize {
    int32_t pixelsWide = 0;
    int32_t pixelsHigh = 0;
    double width = 0;
    double height = 0;

    bool operator==(const ImageSize&) const = default;
};

// A picture decoded for note text: 8-bit RGBA with premultiplied alpha, rows
// top-down, four bytes per pixel. Scaling works on the premultiplied values so
// transparent pixels lend no colour to their neighbours.
struct DecodedImage {
    // A copy of pixelsWide × pixelsHigh, each pixel the area average of the
    // source pixels it covers; one pixel per point. Empty for an empty size.
    DecodedImage Scaled(int32_t pixelsWide, int32_t pixelsHigh) const;
    // The picture composited on opaque white, as a format without alpha shows it.
    DecodedImage FlattenedOnWhite() const;

    ImageSize size;
    std::vector<uint8_t> rgba;
};
