// Pictures pasted or dropped into note text: any bytes are decoded; a decoded
// picture has the size its header gave and the pixels for it, and a small one
// goes through the shrink-to-JPEG path and reads back at that size.
#include "graphics/imagecodec/ImageCodec.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace {

// Re-encoding is slow next to decoding; larger pictures only get decoded.
constexpr int64_t kReencodedPixels = 64 * 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    const std::optional<ImageSize> header = ImageCodec::ReadSize(bytes);
    const std::optional<DecodedImage> image = ImageCodec::Decode(bytes);
    if (!image)
        return 0;
    fuzz::Require(header && *header == image->size, "a decoded picture has its header's size");
    const ImageSize& pixels = image->size;
    fuzz::Require(image->rgba.size() == size_t(pixels.pixelsWide) * size_t(pixels.pixelsHigh) * 4,
        "a decoded picture has four bytes for each pixel");
    if (int64_t(pixels.pixelsWide) * pixels.pixelsHigh > kReencodedPixels)
        return 0;
    const int32_t width = (pixels.pixelsWide + 1) / 2;
    const int32_t height = (pixels.pixelsHigh + 1) / 2;
    const std::optional<ImageSize> written = ImageCodec::ReadSize(ImageCodec::EncodeJPEG(image->Scaled(width, height)));
    fuzz::Require(written && *written == (ImageSize{width, height, double(width), double(height)}),
        "a shrunk picture reads back as a JPEG of its size");
    return 0;
}
