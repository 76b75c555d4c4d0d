/*
 * Decodes JPEG data from memory through libjpeg, whose state lives in the reader between the two
 * calls. The header step creates the decompressor and reads the markers; the pixel step starts
 * decompression from there and writes rows straight into the caller's buffer. Each step sets its
 * own jump target, to which libjpeg errors return as a failure.
 */
#include "graphics/imagecodec/ImageReader.h"

#include "graphics/imagecodec/JPEGError.h"

namespace {

constexpr double kCentimetresPerInch = 2.54;

// Baseline and progressive JPEG in greyscale, YCbCr or RGB, through
// libjpeg-turbo; CMYK pictures are unreadable.
class JPEGReader final : public ImageReader {
public:
    explicit JPEGReader(std::span<const uint8_t> bytes) : bytes(bytes) {}
    JPEGReader(const JPEGReader&) = delete;
    JPEGReader& operator=(const JPEGReader&) = delete;
    // This also works when no header was read: info starts zeroed, and libjpeg skips a struct
    // without a memory manager.
    ~JPEGReader() override { jpeg_destroy_decompress(&info); }

    std::optional<ImageHeader> ReadHeader() override
    {
        if (!ReadMarkers())
            return std::nullopt;
        ImageHeader header{info.image_width, info.image_height};
        if (info.saw_JFIF_marker && info.X_density > 0 && info.Y_density > 0) {
            // Unit 2 is dots per centimetre, so 100 becomes 254 per inch. Unit 0 gives only an
            // aspect ratio, so the default resolution stays.
            const double perInch = info.density_unit == 1 ? 1
                : info.density_unit == 2                  ? kCentimetresPerInch
                                                          : 0;
            if (perInch > 0) {
                header.dotsPerInchX = info.X_density * perInch;
                header.dotsPerInchY = info.Y_density * perInch;
            }
        }
        return header;
    }

    bool ReadPixels(uint8_t* rgba) override
    {
        // The target set in ReadMarkers died when that function returned, so a new one is needed
        // before any libjpeg call.
        if (setjmp(error.jump))
            return false;
        // This must come after the header is read, which sets the default, and before
        // decompression starts.
        info.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&info);
        const size_t stride = size_t(info.output_width) * 4;
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = rgba + info.output_scanline * stride;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        return true;
    }

private:
    bool ReadMarkers()
    {
        info.err = error.Install();
        if (setjmp(error.jump))
            return false;
        // Creation can itself raise an error, so the error manager and jump target are in place
        // first.
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
        return jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
    }

    std::span<const uint8_t> bytes;
    jpeg_decompress_struct info{};
    JPEGErrorExit error;
};

} // namespace

std::unique_ptr<ImageReader> MakeJPEGReader(std::span<const uint8_t> bytes)
{
    return std::make_unique<JPEGReader>(bytes);
}
