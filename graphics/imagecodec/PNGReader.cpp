/*
 * Reads PNG pictures from memory into premultiplied RGBA. ReadHeader starts libpng's read and then
 * walks the chunks for the resolution; ReadPixels finishes that same read, so it needs a
 * successful ReadHeader before it. The reader holds only a view of the bytes, whose memory has to
 * stay valid until the pixels are read.
 */
#include "graphics/imagecodec/ImageReader.h"

#include <png.h>

#include <cstring>

namespace {

constexpr double kMetresPerInch = 0.0254;

uint32_t BigEndian32(const uint8_t* bytes)
{
    // The casts keep a first byte of 128 or more from being shifted into the sign bit of an int.
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

// The resolution of a "pHYs" chunk before the image data, when it is given in
// pixels per metre. The chunk walk stays inside the bytes whatever the lengths claim.
void ReadResolution(std::span<const uint8_t> bytes, ImageHeader& header)
{
    constexpr size_t kSignature = 8;
    constexpr size_t kFrame = 12; // length, type and checksum around a chunk's data
    // The subtraction is unsigned and would wrap for input shorter than the signature; ReadHeader
    // comes here only after libpng has accepted the header.
    for (size_t at = kSignature; bytes.size() - at >= kFrame;) {
        const uint32_t length = BigEndian32(&bytes[at]);
        // The loop condition leaves at least kFrame bytes, so this cannot wrap, and the step at
        // the end of the loop never passes the end.
        if (length > bytes.size() - at - kFrame)
            return;
        const uint8_t* type = &bytes[at + 4];
        if (std::memcmp(type, "IDAT", 4) == 0)
            return;
        if (std::memcmp(type, "pHYs", 4) == 0 && length == 9) {
            const uint8_t* data = type + 4;
            const uint32_t x = BigEndian32(data);
            const uint32_t y = BigEndian32(data + 4);
            if (data[8] == PNG_RESOLUTION_METER && x > 0 && y > 0) {
                // For example, 2835 pixels per metre give about 72 dots per inch.
                header.dotsPerInchX = x * kMetresPerInch;
                header.dotsPerInchY = y * kMetresPerInch;
            }
            return;
        }
        at += kFrame + length;
    }
}

// Every PNG through libpng's simplified reader, which catches libpng's errors itself.
class PNGReader final : public ImageReader {
public:
    explicit PNGReader(std::span<const uint8_t> bytes) : bytes(bytes) { image.version = PNG_IMAGE_VERSION; }
    PNGReader(const PNGReader&) = delete;
    PNGReader& operator=(const PNGReader&) = delete;
    // Needed for a reader dropped after ReadHeader; it does nothing when libpng has already
    // released its state.
    ~PNGReader() override { png_image_free(&image); }

    std::optional<ImageHeader> ReadHeader() override
    {
        if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
            return std::nullopt;
        ImageHeader header{image.width, image.height};
        ReadResolution(bytes, header);
        return header;
    }

    bool ReadPixels(uint8_t* rgba) override
    {
        // Starting the read filled in the file's own format; the one set here is what libpng
        // converts to.
        image.format = PNG_FORMAT_RGBA;
        if (!png_image_finish_read(&image, nullptr, rgba, 0, nullptr))
            return false;
        const size_t count = size_t(image.width) * image.height * 4;
        for (size_t i = 0; i < count; i += 4) {
            const unsigned alpha = rgba[i + 3];
            // Adding 127 rounds to the nearest value: 100 at alpha 130 gives 13127 / 255 = 51,
            // where plain division would give 50.
            for (size_t channel = 0; channel < 3; ++channel)
                rgba[i + channel] = uint8_t((rgba[i + channel] * alpha + 127) / 255);
        }
        return true;
    }

private:
    std::span<const uint8_t> bytes;
    png_image image{};
};

} // namespace

std::unique_ptr<ImageReader> MakePNGReader(std::span<const uint8_t> bytes)
{
    return std::make_unique<PNGReader>(bytes);
}
