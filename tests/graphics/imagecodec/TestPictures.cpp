/*
 * Makes picture files as byte vectors with libpng, libtiff and giflib, and patches header fields
 * that an encoder has already written. PNG and GIF output is gathered in memory, while TIFF output
 * goes through a temporary file that is read back and removed. PNGHeader and TIFFHeader claim a
 * size without having the pixels for it. Library failures are reported as test failures, and where
 * no file could be opened the builder returns no bytes.
 */
#include "tests/graphics/imagecodec/TestPictures.h"

#include <gif_lib.h>
#include <png.h>
#include <tiffio.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>

namespace TestPictures {

namespace {

// Most significant byte first, as PNG stores its numbers: 0x01020304 gives 1, 2, 3, 4.
void PutBigEndian32(Bytes& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

// Lays out length, type, data and checksum. The length counts the data alone, so the 9 bytes of a
// pHYs body make a chunk of 21.
Bytes Chunk(std::string_view type, const Bytes& data)
{
    Bytes chunk;
    chunk.reserve(4 + type.size() + data.size() + 4);
    PutBigEndian32(chunk, uint32_t(data.size()));
    chunk.insert(chunk.end(), type.begin(), type.end());
    chunk.insert(chunk.end(), data.begin(), data.end());
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), uInt(type.size()));
    crc = crc32(crc, data.data(), uInt(data.size()));
    PutBigEndian32(chunk, uint32_t(crc));
    return chunk;
}

constexpr size_t kPNGSignature = 8;
// Offset of the first byte after IHDR: 8 for the signature, 12 for the chunk's length, type and
// checksum, and 13 for its data, 33 in all.
constexpr size_t kIHDREnd = kPNGSignature + 12 + 13;

Bytes ReadFile(const std::filesystem::path& path)
{
    // A file that cannot be opened yields an empty result, not an error.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::filesystem::path TemporaryTIFF()
{
    // The process id keeps parallel test runs apart and the counter keeps calls within one run
    // apart. The counter is plain, so calls must not overlap between threads.
    static int serial = 0;
    return std::filesystem::temp_directory_path()
        / ("vyl-imagecodec-" + std::to_string(getpid()) + "-" + std::to_string(++serial) + ".tif");
}

// Opens a TIFF for writing at a fresh temporary path, writes it with body and
// hands back its bytes.
template <typename Body> Bytes WriteTIFF(Body body)
{
    const std::filesystem::path path = TemporaryTIFF();
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    // A fatal assertion needs a function that returns void, so the failure is recorded here and
    // the return below is written out.
    EXPECT_NE(tiff, nullptr);
    if (!tiff)
        return {};
    body(tiff);
    // Closing comes before reading because libtiff writes its directory and any pending strip data
    // at this point.
    TIFFClose(tiff);
    Bytes bytes = ReadFile(path);
    std::filesystem::remove(path);
    return bytes;
}

// The giflib output callback. UserData is the vector given to EGifOpen, which must live until the
// file is closed; returning count reports that everything was taken.
int Append(GifFileType* gif, const GifByteType* data, int count)
{
    auto& out = *static_cast<Bytes*>(gif->UserData);
    out.insert(out.end(), data, data + count);
    return count;
}

} // namespace

Pixels Solid(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    Pixels pixels{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        pixels.rgba.insert(pixels.rgba.end(), {r, g, b, a});
    return pixels;
}

Pixels Noise(int width, int height)
{
    // A fixed seed gives the same picture on every run. The braces below evaluate their draws from
    // left to right, so the channel order is settled too.
    std::minstd_rand random(7);
    Pixels pixels{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        pixels.rgba.insert(pixels.rgba.end(),
            {uint8_t(random()), uint8_t(random()), uint8_t(random()), uint8_t(255)});
    return pixels;
}

Bytes MakePNG(const Pixels& pixels, double dotsPerInch)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(pixels.width);
    image.height = png_uint_32(pixels.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer, this call only works out how many bytes are needed. The second call writes
    // them and sets the final size, to which the vector is then trimmed. A row stride of 0 means
    // tightly packed rows.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.rgba.data(), 0, nullptr));
    Bytes bytes(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.rgba.data(), 0, nullptr));
    bytes.resize(size);
    if (dotsPerInch > 0) {
        Bytes physical;
        // PNG counts whole pixels per metre: 144 dpi is 144 / 0.0254 = 5669.29, stored as 5669.
        const auto perMetre = uint32_t(std::lround(dotsPerInch / 0.0254));
        PutBigEndian32(physical, perMetre);
        PutBigEndian32(physical, perMetre);
        physical.push_back(PNG_RESOLUTION_METER);
        const Bytes chunk = Chunk("pHYs", physical);
        // The pHYs chunk must stand before the image data, and right after IHDR is the earliest
        // place for it.
        bytes.insert(bytes.begin() + kIHDREnd, chunk.begin(), chunk.end());
    }
    return bytes;
}

Bytes PNGHeader(uint32_t width, uint32_t height)
{
    Bytes header;
    PutBigEndian32(header, width);
    PutBigEndian32(header, height);
    // Completes the 13 bytes of IHDR: 8 bits per channel, RGBA, then the compression, filter and
    // interlace methods.
    header.insert(header.end(), {8, PNG_COLOR_TYPE_RGBA, 0, 0, 0});
    Bytes bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (const Bytes& chunk : {Chunk("IHDR", header), Chunk("IDAT", {0x78, 0x9c, 0x03, 0x00}), Chunk("IEND", {})})
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    return bytes;
}

Bytes MakeTIFF(const Pixels& pixels, double resolution, TIFFUnit unit)
{
    return WriteTIFF([&](TIFF* tiff) {
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(pixels.width));
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(pixels.height));
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
        // Marks the fourth sample as straight alpha, so premultiplying is left to the reader.
        const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        // Spreads the picture over several strips: 64 rows make 16, so a shortened file loses some
        // of them.
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 4);
        // Leaves the resolution tags out altogether at 0, which differs from writing them with the
        // unit None.
        if (resolution > 0) {
            TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, uint16_t(unit));
            TIFFSetField(tiff, TIFFTAG_XRESOLUTION, float(resolution));
            TIFFSetField(tiff, TIFFTAG_YRESOLUTION, float(resolution));
        }
        for (int row = 0; row < pixels.height; ++row) {
            auto* line = const_cast<uint8_t*>(pixels.rgba.data() + size_t(row) * size_t(pixels.width) * 4);
            EXPECT_EQ(TIFFWriteScanline(tiff, line, uint32_t(row), 0), 1);
        }
    });
}

Bytes TIFFHeader(uint32_t width, uint32_t height)
{
    return WriteTIFF([&](TIFF* tiff) {
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        // One strip is said to hold all rows, so a single write below is enough for the whole
        // claimed picture.
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
        uint8_t scrap[16] = {};
        // Writes the bytes past the encoder, so their count need not match the claimed width and
        // height.
        TIFFWriteRawStrip(tiff, 0, scrap, sizeof scrap);
    });
}

// Runs from 0 to 240 for indices 0 to 15; index 16 would wrap to 0.
uint8_t PaletteRed(int index) { return uint8_t(index * 16); }

Bytes MakeGIF(int canvasWidth, int canvasHeight, const std::vector<GIFFrame>& frames)
{
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, Append, &error);
    EXPECT_NE(gif, nullptr);
    if (!gif)
        return {};
    GifColorType colours[16];
    for (int i = 0; i < 16; ++i)
        colours[i] = {PaletteRed(i), uint8_t(255 - i * 16), uint8_t(i % 2 * 255)};
    ColorMapObject* palette = GifMakeMapObject(16, colours);
    // Selects GIF89a, the version that has the graphics control extension written for each frame.
    EGifSetGifVersion(gif, true);
    EXPECT_EQ(EGifPutScreenDesc(gif, canvasWidth, canvasHeight, 4, 0, palette), GIF_OK);
    for (const GIFFrame& frame : frames) {
        GraphicsControlBlock control{};
        // The extension applies to the image that follows it, so it is written before the frame's
        // descriptor. A transparent value of -1 is giflib's sign for no transparent colour.
        control.TransparentColor = frame.transparent;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension);
        EXPECT_EQ(EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced, nullptr),
            GIF_OK);
        std::vector<int> rows;
        // giflib stores the interlace flag but takes lines in file order, so the four passes are
        // laid out here. Ten rows go out as 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
        if (frame.interlaced) {
            for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
                for (int row = start; row < frame.height; row += step)
                    rows.push_back(row);
        } else {
            for (int row = 0; row < frame.height; ++row)
                rows.push_back(row);
        }
        for (int row : rows) {
            // A copy, because EGifPutLine takes a writable line and the frame is const.
            std::vector<GifPixelType> line(frame.indices.begin() + row * frame.width,
                frame.indices.begin() + (row + 1) * frame.width);
            EXPECT_EQ(EGifPutLine(gif, line.data(), frame.width), GIF_OK);
        }
    }
    // Closing writes the trailer through Append, so out is complete only after this. giflib made
    // its own copy of the palette, which leaves ours to be freed.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(palette);
    return out;
}

// A plain byte scan that does not step from segment to segment, so it finds the first matching
// pair even inside another segment's data. An empty input returns 0, which is also its size.
size_t FindMarker(const Bytes& jpeg, uint8_t code)
{
    for (size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == code)
            return i;
    return jpeg.size();
}

void SetJFIFDensity(Bytes& jpeg, uint8_t unit, uint16_t x, uint16_t y)
{
    // APP0: marker, length, "JFIF\0", version, then unit and the two densities.
    const size_t app0 = FindMarker(jpeg, 0xE0);
    // Also fails when the marker is absent, as app0 is then the file size. It leaves only this
    // function: the caller goes on with unchanged bytes.
    ASSERT_LT(app0 + 18, jpeg.size());
    jpeg[app0 + 11] = unit;
    // High byte first: a density of 300 is stored as 1, 44.
    jpeg[app0 + 12] = uint8_t(x >> 8);
    jpeg[app0 + 13] = uint8_t(x);
    jpeg[app0 + 14] = uint8_t(y >> 8);
    jpeg[app0 + 15] = uint8_t(y);
}

void SetJPEGSize(Bytes& jpeg, uint16_t width, uint16_t height)
{
    // SOF0: marker, length, precision, then height and width.
    const size_t frame = FindMarker(jpeg, 0xC0);
    ASSERT_LT(frame + 9, jpeg.size());
    // Height comes before width, each with the high byte first: 20000 is stored as 0x4E, 0x20. The
    // marker looked for is the baseline one, so a progressive JPEG would fail the check above.
    jpeg[frame + 5] = uint8_t(height >> 8);
    jpeg[frame + 6] = uint8_t(height);
    jpeg[frame + 7] = uint8_t(width >> 8);
    jpeg[frame + 8] = uint8_t(width);
}

} // namespace TestPictures
