#include "graphics/imagecodec/ImageReader.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr double kCentimetresPerInch = 2.54;

// The file as libtiff sees it: the bytes in memory and a read position that
// may stand past their end, where reads give nothing.
struct MemoryFile {
    std::span<const uint8_t> bytes;
    toff_t position = 0;
};

MemoryFile& File(thandle_t handle) { return *static_cast<MemoryFile*>(handle); }

tmsize_t Read(thandle_t handle, void* into, tmsize_t count)
{
    MemoryFile& file = File(handle);
    if (count <= 0 || file.position >= file.bytes.size())
        return 0;
    const size_t available = file.bytes.size() - size_t(file.position);
    const size_t taken = std::min(available, size_t(count));
    std::memcpy(into, file.bytes.data() + file.position, taken);
    file.position += taken;
    return tmsize_t(taken);
}

tmsize_t Write(thandle_t, void*, tmsize_t) { return 0; }

toff_t Seek(thandle_t handle, toff_t offset, int whence)
{
    MemoryFile& file = File(handle);
    const toff_t base = whence == SEEK_CUR ? file.position : whence == SEEK_END ? file.bytes.size() : 0;
    // Offsets are unsigned, so a move back arrives as a wrapped sum.
    file.position = base + offset;
    return file.position;
}

int Close(thandle_t) { return 0; }

toff_t Size(thandle_t handle) { return File(handle).bytes.size(); }

int Map(thandle_t, void**, toff_t*) { return 0; }

void Unmap(thandle_t, void*, toff_t) {}

int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// The first directory of a TIFF through libtiff's RGBA interface, which
// handles its many sample layouts and already gives premultiplied alpha.
class TIFFReader final : public ImageReader {
public:
    explicit TIFFReader(std::span<const uint8_t> bytes) : file{bytes} {}
    TIFFReader(const TIFFReader&) = delete;
    TIFFReader& operator=(const TIFFReader&) = delete;
    ~TIFFReader() override
    {
        if (tiff)
            TIFFClose(tiff);
    }

    std::optional<ImageHeader> ReadHeader() override
    {
        TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
        TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
        TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
        // "m": no memory mapping, every read goes through the bounded Read above.
        tiff = TIFFClientOpenExt("picture", "rm", &file, Read, Write, Seek, Close, Size, Map, Unmap, options);
        TIFFOpenOptionsFree(options);
        if (!tiff)
            return std::nullopt;
        ImageHeader header;
        if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &header.pixelsWide)
            || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &header.pixelsHigh))
            return std::nullopt;
        ReadResolution(header);
        return header;
    }

    bool ReadPixels(uint8_t* rgba) override
    {
        uint32_t width = 0;
        uint32_t height = 0;
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
        char message[1024];
        if (!TIFFRGBAImageOK(tiff, message))
            return false;
        // libtiff fills whole 32-bit words; the buffer comes from operator new,
        // so it is aligned for them.
        auto* raster = reinterpret_cast<uint32_t*>(rgba);
        if (!TIFFReadRGBAImageOriented(tiff, width, height, raster, ORIENTATION_TOPLEFT, 1))
            return false;
        const size_t count = size_t(width) * height;
        for (size_t i = 0; i < count; ++i) {
            const uint32_t packed = raster[i];
            uint8_t* pixel = rgba + i * 4;
            pixel[0] = uint8_t(TIFFGetR(packed));
            pixel[1] = uint8_t(TIFFGetG(packed));
            pixel[2] = uint8_t(TIFFGetB(packed));
            pixel[3] = uint8_t(TIFFGetA(packed));
        }
        return true;
    }

private:
    void ReadResolution(ImageHeader& header)
    {
        float x = 0;
        float y = 0;
        uint16_t unit = RESUNIT_INCH;
        TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
        if (unit == RESUNIT_NONE || !TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x)
            || !TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y))
            return;
        const double perInch = unit == RESUNIT_CENTIMETER ? kCentimetresPerInch : 1;
        header.dotsPerInchX = x * perInch;
        header.dotsPerInchY = y * perInch;
    }

    MemoryFile file;
    TIFF* tiff = nullptr;
};

} // namespace

std::unique_ptr<ImageReader> MakeTIFFReader(std::span<const uint8_t> bytes)
{
    return std::make_unique<TIFFReader>(bytes);
}
