#pragma once

#include "graphics/imagecodec/DecodedImage.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Reads and writes the pictures kept in note text: PNG, JPEG, TIFF and the
// first frame of a GIF are read; anything else is unreadable, which callers
// treat as a picture zero points wide. Shrunk pictures are written as JPEG.
class ImageCodec {
public:
    // Pictures whose header claims more pixels than this are never decoded.
    static constexpr int64_t kMaxPixels = 100'000'000;
    static constexpr int kJPEGQuality = 66;
    static constexpr double kJPEGDotsPerInch = 72;

    // The size from the header alone; none when unreadable or too large.
    static std::optional<ImageSize> ReadSize(std::span<const uint8_t> bytes);
    // None when unreadable, too large, or the data is bad.
    static std::optional<DecodedImage> Decode(std::span<const uint8_t> bytes);
    // JPEG bytes at quality 66 and 72 dpi, one pixel per point, transparency
    // flattened on white; empty when the picture is empty or cannot be written.
    static std::vector<uint8_t> EncodeJPEG(const DecodedImage& image);
};
