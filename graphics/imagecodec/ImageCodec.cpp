/*
 * Connects the format readers and the JPEG writer to the picture types used elsewhere. Reading a
 * size and decoding take the same path: choose a reader from the bytes, read its header, and check
 * what it claims. Only decoding goes on to allocate a buffer and fill it.
 */
#include "graphics/imagecodec/ImageCodec.h"

#include "graphics/imagecodec/ImageReader.h"
#include "graphics/imagecodec/JPEGWriter.h"

#include <cmath>

namespace {

constexpr double kPointsPerInch = 72;

double Points(uint32_t pixels, double dotsPerInch)
{
    // An unusable resolution counts as 72, giving one point per pixel; 300 pixels at 150 dots per
    // inch give 300 * 72 / 150 = 144 points.
    if (!std::isfinite(dotsPerInch) || dotsPerInch <= 0)
        dotsPerInch = kPointsPerInch;
    return pixels * kPointsPerInch / dotsPerInch;
}

// The header's size when the picture may be decoded: not empty and not over
// the pixel limit, which keeps a few header bytes from claiming gigabytes.
std::optional<ImageSize> Accepted(const std::optional<ImageHeader>& header)
{
    if (!header || header->pixelsWide == 0 || header->pixelsHigh == 0)
        return std::nullopt;
    if (int64_t(header->pixelsWide) * int64_t(header->pixelsHigh) > ImageCodec::kMaxPixels)
        return std::nullopt;
    return ImageSize{int32_t(header->pixelsWide), int32_t(header->pixelsHigh),
        Points(header->pixelsWide, header->dotsPerInchX),
        Points(header->pixelsHigh, header->dotsPerInchY)};
}

} // namespace

std::optional<ImageSize> ImageCodec::ReadSize(std::span<const uint8_t> bytes)
{
    std::unique_ptr<ImageReader> reader = ImageReader::For(bytes);
    if (!reader)
        return std::nullopt;
    return Accepted(reader->ReadHeader());
}

std::optional<DecodedImage> ImageCodec::Decode(std::span<const uint8_t> bytes)
{
    std::unique_ptr<ImageReader> reader = ImageReader::For(bytes);
    if (!reader)
        return std::nullopt;
    std::optional<ImageSize> size = Accepted(reader->ReadHeader());
    if (!size)
        return std::nullopt;
    DecodedImage image;
    image.size = *size;
    image.rgba.resize(size_t(size->pixelsWide) * size_t(size->pixelsHigh) * 4);
    // A picture that fails partway is dropped whole, so callers get no half-filled rows.
    if (!reader->ReadPixels(image.rgba.data()))
        return std::nullopt;
    return image;
}

std::vector<uint8_t> ImageCodec::EncodeJPEG(const DecodedImage& image)
{
    // Size and buffer are separate public fields and may disagree; a 10 × 10 picture must hold
    // exactly 400 bytes.
    if (image.size.pixelsWide <= 0 || image.size.pixelsHigh <= 0
        || image.rgba.size() != size_t(image.size.pixelsWide) * size_t(image.size.pixelsHigh) * 4)
        return {};
    JPEGWriter writer;
    return writer.Write(image.FlattenedOnWhite(), kJPEGQuality, kJPEGDotsPerInch);
}
