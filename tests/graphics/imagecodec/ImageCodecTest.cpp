/*
 * Builds small pictures in memory, hands them to ImageCodec and compares sizes, pixels, resolution
 * and refusals with values worked out by hand. Source bytes come from the TestPictures builders or
 * from EncodeJPEG, sometimes patched, cut or overwritten before being read. ReadSize and Decode
 * must agree on what they accept, and decoded colours are expected premultiplied. Under
 * AddressSanitizer an allocation hook also records the largest block requested during a decode,
 * through one process-wide counter that is reset before the measured work.
 */
#include "graphics/imagecodec/ImageCodec.h"

#include "tests/graphics/imagecodec/TestPictures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <random>
#include <string>

using namespace TestPictures;

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define VYL_HAS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VYL_HAS_ASAN 1
#endif
#endif

#ifdef VYL_HAS_ASAN
// Declared by hand, so no sanitizer header is needed. It returns 0 when the pair could not be
// installed.
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*onMalloc)(const volatile void*, size_t), void (*onFree)(const volatile void*));

// Atomic because the hook runs inside whichever thread is allocating.
std::atomic<size_t> largestAllocation{0};

void NoteAllocation(const volatile void*, size_t size)
{
    size_t seen = largestAllocation.load();
    // A failed exchange reloads seen, so the loop ends as soon as a larger size is stored. If 300
    // lands while this call holds 100, the retry sees 300 and gives up instead of lowering the
    // maximum.
    while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
    }
}

// Hooks are installed in pairs, and frees don't matter to a maximum of single requests.
void NoteFree(const volatile void*) {}
#endif

// The largest single allocation while work ran; none without AddressSanitizer,
// whose allocator hooks are how it is seen.
std::optional<size_t> LargestAllocationDuring(const std::function<void()>& work)
{
#ifdef VYL_HAS_ASAN
    // Static, so the hooks go in once; they stay for the rest of the process, and later calls only
    // reset the counter.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteFree) != 0;
    if (installed) {
        // Reset after installing and just before work, so that earlier, larger allocations don't
        // count.
        largestAllocation = 0;
        work();
        return largestAllocation.load();
    }
#endif
    // The work still runs when nothing can be measured, so callers can check its results either
    // way.
    work();
    return std::nullopt;
}

struct RGBA {
    int r, g, b, a;
};

// Takes pixel coordinates, not points, and does no bounds check. In a 32-pixel-wide image, (29,
// 15) starts at byte (15 * 32 + 29) * 4 = 2036.
RGBA PixelAt(const DecodedImage& image, int x, int y)
{
    const uint8_t* p = image.rgba.data() + (size_t(y) * size_t(image.size.pixelsWide) + size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The tolerance applies to each channel on its own; 0 demands exact values and suits the lossless
// formats. The expected colour must already be premultiplied.
void ExpectPixel(const DecodedImage& image, int x, int y, RGBA expected, int tolerance)
{
    SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
    const RGBA seen = PixelAt(image, x, y);
    EXPECT_NEAR(seen.r, expected.r, tolerance);
    EXPECT_NEAR(seen.g, expected.g, tolerance);
    EXPECT_NEAR(seen.b, expected.b, tolerance);
    EXPECT_NEAR(seen.a, expected.a, tolerance);
}

// Left half one colour, right half another: 32 × 16, so JPEG blocks stay solid.
Pixels Halves()
{
    Pixels pixels = Solid(32, 16, 200, 30, 40);
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x) {
            // Only the right half is repainted, and alpha keeps the 255 that Solid gives by
            // default.
            uint8_t* p = pixels.rgba.data() + (size_t(y) * 32 + size_t(x)) * 4;
            p[0] = 20;
            p[1] = 60;
            p[2] = 220;
        }
    return pixels;
}

// Uses the codec's own encoder, so the JPEG cases check a round trip. The straight pixels can be
// passed as they are because they are opaque, and premultiplying would not change them.
Bytes HalvesJPEG()
{
    DecodedImage image;
    const Pixels pixels = Halves();
    image.size = {32, 16, 32, 16};
    image.rgba = pixels.rgba;
    return ImageCodec::EncodeJPEG(image);
}

Bytes HalvesGIF()
{
    // A GIF holds palette indices, so its halves are two palette colours.
    GIFFrame frame{0, 0, 32, 16, false, -1, std::vector<uint8_t>(32 * 16, 12)};
    // Columns 0 to 15 keep index 12 and columns 16 to 31 become index 1, which Palette turns into
    // the colours to expect.
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x)
            frame.indices[size_t(y) * 32 + size_t(x)] = 1;
    return MakeGIF(32, 16, {frame});
}

// Must match the colour table in MakeGIF. Index 12 gives (192, 63, 0) and index 1 gives (16, 239,
// 255), both opaque.
RGBA Palette(int index) { return {PaletteRed(index), 255 - index * 16, index % 2 * 255, 255}; }

} // namespace

TEST(ImageCodecTest, EachFormatDecodesToItsSizeAndPixels)
{
    struct Case {
        const char* format;
        Bytes bytes;
        RGBA left;
        RGBA right;
        int tolerance;
    };
    const Case cases[] = {
        {"png", MakePNG(Halves()), {200, 30, 40, 255}, {20, 60, 220, 255}, 0},
        {"tiff", MakeTIFF(Halves()), {200, 30, 40, 255}, {20, 60, 220, 255}, 0},
        {"jpeg", HalvesJPEG(), {200, 30, 40, 255}, {20, 60, 220, 255}, 8},
        {"gif", HalvesGIF(), Palette(12), Palette(1), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const std::optional<DecodedImage> image = ImageCodec::Decode(c.bytes);
        // Fatal, because the lines below dereference the image; one undecodable format therefore
        // ends the whole test.
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size, (ImageSize{32, 16, 32, 16}));
        // ReadSize gives an optional, so an empty result fails this comparison too.
        EXPECT_EQ(ImageCodec::ReadSize(c.bytes), image->size);
        ASSERT_EQ(image->rgba.size(), 32u * 16u * 4u);
        // Columns 2 and 29 stay well away from the colour edge at x = 16, where JPEG blurs most.
        // The first and last rows show that the picture was filled from end to end.
        for (int y : {0, 15}) {
            ExpectPixel(*image, 2, y, c.left, c.tolerance);
            ExpectPixel(*image, 29, y, c.right, c.tolerance);
        }
    }
}

TEST(ImageCodecTest, TranslucentPixelsArePremultiplied)
{
    const Pixels pixels = Solid(2, 2, 200, 100, 50, 128);
    for (const Bytes& bytes : {MakePNG(pixels), MakeTIFF(pixels)}) {
        const std::optional<DecodedImage> image = ImageCodec::Decode(bytes);
        ASSERT_TRUE(image);
        // Each colour is scaled by 128 / 255: 200 gives 100.4, 100 gives 50.2 and 50 gives 25.1.
        // The tolerance of 1 leaves the rounding to the decoder.
        ExpectPixel(*image, 1, 1, {100, 50, 25, 128}, 1);
    }
}

// Points are pixels * 72 / dpi, so 100 pixels at 144 dpi are 50 points. Densities per centimetre
// are first multiplied by 2.54: 100 per cm is 254 dpi, about 28.3 points. A file with no
// resolution, or one without a real unit, counts one point per pixel.
TEST(ImageCodecTest, PointsFollowTheFileResolution)
{
    const Pixels pixels = Solid(100, 40, 0, 0, 0);
    // The encoder writes a density of its own, so the wanted one is patched in afterwards.
    auto jpegAt = [&](uint8_t unit, uint16_t density) {
        DecodedImage image;
        image.size = {100, 40, 100, 40};
        image.rgba = pixels.rgba;
        Bytes bytes = ImageCodec::EncodeJPEG(image);
        SetJFIFDensity(bytes, unit, density, density);
        return bytes;
    };
    struct Case {
        const char* name;
        Bytes bytes;
        double width;
        double height;
    };
    const Case cases[] = {
        {"png without pHYs", MakePNG(pixels), 100, 40},
        {"png at 144 dpi", MakePNG(pixels, 144), 50, 20},
        {"png at 36 dpi", MakePNG(pixels, 36), 200, 80},
        {"jpeg at 144 dpi", jpegAt(1, 144), 50, 20},
        {"jpeg at 100 dots per cm", jpegAt(2, 100), 100 * 72 / 254.0, 40 * 72 / 254.0},
        {"jpeg with only an aspect ratio", jpegAt(0, 3), 100, 40},
        {"tiff without resolution", MakeTIFF(pixels), 100, 40},
        {"tiff at 144 dpi", MakeTIFF(pixels, 144), 50, 20},
        {"tiff at 2.54 dots per cm", MakeTIFF(pixels, 2.54, TIFFUnit::Centimetre), 100 * 72 / 6.4516, 40 * 72 / 6.4516},
        {"tiff with a unitless resolution", MakeTIFF(pixels, 144, TIFFUnit::None), 100, 40},
        {"gif", MakeGIF(100, 40, {{0, 0, 100, 40, false, -1, std::vector<uint8_t>(4000, 3)}}), 100, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ImageSize> size = ImageCodec::ReadSize(c.bytes);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->pixelsWide, 100);
        EXPECT_EQ(size->pixelsHigh, 40);
        // PNG stores whole pixels per metre, so its inches come out slightly off.
        EXPECT_NEAR(size->width, c.width, 0.1);
        // The worst case is 36 dpi: 1417.32 pixels per metre is stored as 1417, which makes the
        // width about 200.05 instead of 200.
        EXPECT_NEAR(size->height, c.height, 0.1);
    }
}

TEST(ImageCodecTest, GIFGivesItsFirstFrameOnTheCanvas)
{
    // An interlaced first frame whose every row has its own colour, one pixel
    // of it transparent, then a second frame covering the whole canvas.
    GIFFrame first{2, 1, 4, 10, true, 9, {}};
    for (int row = 0; row < 10; ++row)
        for (int x = 0; x < 4; ++x)
            first.indices.push_back(uint8_t(row));
    first.indices[size_t(9) * 4 + 3] = 9;
    // Index 15 appears nowhere in the first frame, so its colour showing up would mean that a
    // later frame had been drawn.
    const GIFFrame second{0, 0, 8, 12, false, -1, std::vector<uint8_t>(8 * 12, 15)};

    const std::optional<DecodedImage> image = ImageCodec::Decode(MakeGIF(8, 12, {first, second}));

    ASSERT_TRUE(image);
    EXPECT_EQ(image->size, (ImageSize{8, 12, 8, 12}));
    // Frame row 0 sits on canvas row 1, and columns 2 and 5 are the frame's left and right edges.
    // Interlaced rows are stored as 0, 8, 4 and so on, so a reader that kept the stored order
    // would show Palette(8) on canvas row 2.
    for (int row = 0; row < 9; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        ExpectPixel(*image, 2, 1 + row, Palette(row), 0);
        ExpectPixel(*image, 5, 1 + row, Palette(row), 0);
    }
    ExpectPixel(*image, 5, 10, {0, 0, 0, 0}, 0);
    // The canvas corners lie outside the first frame, which covers columns 2 to 5 and rows 1 to
    // 10. They must stay clear, with zero colour as premultiplied pixels require.
    ExpectPixel(*image, 0, 0, {0, 0, 0, 0}, 0);
    ExpectPixel(*image, 7, 11, {0, 0, 0, 0}, 0);
}

TEST(ImageCodecTest, OtherFormatsAreUnreadable)
{
    struct Case {
        const char* name;
        // A std::string can hold zero bytes when its length is given, as the bmp entry's 26 is.
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"bmp", std::string("BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0", 26)},
        {"text", "This is no picture at all."},
        {"gif of an unknown version", "GIF88a\x01\0\x01\0\0\0\0;"},
        {"png signature alone", "\x89PNG\r\n\x1a\n"},
        {"jpeg start alone", "\xff\xd8\xff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes(c.bytes.begin(), c.bytes.end());
        // Both entry points must refuse, so that a caller who asks only for the size never gets
        // one for a file that cannot be decoded.
        EXPECT_FALSE(ImageCodec::ReadSize(bytes));
        EXPECT_FALSE(ImageCodec::Decode(bytes));
    }
}

TEST(ImageCodecTest, HeadersOverOneHundredMegapixelsAreRefusedBeforeDecoding)
{
    Bytes jpeg = HalvesJPEG();
    // Only the claimed size changes; the compressed data still belongs to a 32 × 16 picture.
    SetJPEGSize(jpeg, 20000, 20000);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The sizes mostly claim 400 megapixels, while 10001 × 10000 is 100,010,000 and passes the
    // limit by a single column. In the last entry canvas and frame are each small, but the frame
    // ends at x = 20000 and y = 20000, so the area spanning both is 400 megapixels.
    const Case cases[] = {
        {"png", PNGHeader(20000, 20000)},
        {"png just over the limit", PNGHeader(10001, 10000)},
        {"jpeg", jpeg},
        {"tiff", TIFFHeader(20000, 20000)},
        {"gif canvas", MakeGIF(20000, 20000, {{0, 0, 1, 1, false, -1, {1}}})},
        {"gif frame beyond its canvas", MakeGIF(1, 1, {{19999, 0, 1, 20000, false, -1, std::vector<uint8_t>(20000, 1)}})},
    };
    // 16 MiB is ample for headers and library state, yet far below the 400 MB that RGBA pixels at
    // the limit would take.
    constexpr size_t kSmall = 16 << 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ImageCodec::ReadSize(c.bytes));
        // Declared outside the lambda so that the result outlives the measured call.
        std::optional<DecodedImage> image;
        const std::optional<size_t> largest = LargestAllocationDuring([&] { image = ImageCodec::Decode(c.bytes); });
        EXPECT_FALSE(image);
        if (largest) {
            EXPECT_LT(*largest, kSmall);
        }
    }
    // Exactly 100 million pixels is still accepted. Only the size is asked for, because the header
    // has no matching picture data behind it.
    EXPECT_EQ(ImageCodec::ReadSize(PNGHeader(10000, 10000)), (ImageSize{10000, 10000, 10000, 10000}));
    // The probe does see a decoded picture's pixels.
    const Bytes normal = MakePNG(Noise(64, 64));
    // Guards the checks above: a hook that recorded nothing would report 0 and pass them all. Here
    // at least 64 * 64 * 4 = 16384 bytes must be seen.
    if (const std::optional<size_t> largest = LargestAllocationDuring([&] { ImageCodec::Decode(normal); })) {
        EXPECT_GE(*largest, 64u * 64u * 4u);
    }
}

TEST(ImageCodecTest, WrittenJPEGIsQuality66At72DotsPerInch)
{
    DecodedImage image;
    image.size = {40, 20, 80, 40}; // drawn at 36 dpi: the JPEG still has one pixel per point
    image.rgba = Noise(40, 20).rgba;

    const Bytes jpeg = ImageCodec::EncodeJPEG(image);

    ASSERT_GT(jpeg.size(), 20u);
    const size_t app0 = FindMarker(jpeg, 0xE0);
    // FindMarker returns the file size for a missing marker, so this check catches that as well as
    // a segment that is cut short.
    ASSERT_LT(app0 + 16, jpeg.size());
    EXPECT_EQ(jpeg[app0 + 11], 1) << "density in dots per inch";
    EXPECT_EQ(jpeg[app0 + 12] << 8 | jpeg[app0 + 13], 72);
    EXPECT_EQ(jpeg[app0 + 14] << 8 | jpeg[app0 + 15], 72);
    // The first luminance quantiser: the standard 16 scaled to 68 % for quality 66.
    const size_t tables = FindMarker(jpeg, 0xDB);
    ASSERT_LT(tables + 5, jpeg.size());
    // Byte 5 follows the marker, the length and the table's own id byte. The scale is 200 - 2 * 66
    // = 68, and (16 * 68 + 50) / 100 gives 11 in whole numbers.
    EXPECT_EQ(jpeg[tables + 5], 11);
    EXPECT_EQ(ImageCodec::ReadSize(jpeg), (ImageSize{40, 20, 40, 20}));
}

TEST(ImageCodecTest, TransparencyWrittenAsJPEGIsFlattenedOnWhite)
{
    // Three 16-pixel bands: clear, half-covered black, opaque red.
    Pixels pixels = Solid(48, 16, 0, 0, 0, 0);
    // Starts at x = 16, leaving the first band fully clear. Bands 16 pixels wide line up with JPEG
    // blocks, so neighbouring colours don't bleed into each other.
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 48; ++x) {
            uint8_t* p = pixels.rgba.data() + (size_t(y) * 48 + size_t(x)) * 4;
            p[0] = x < 32 ? 0 : 255;
            p[3] = x < 32 ? 128 : 255;
        }
    // Going through a PNG turns the straight pixels into the premultiplied form that EncodeJPEG is
    // given.
    const std::optional<DecodedImage> decoded = ImageCodec::Decode(MakePNG(pixels));
    ASSERT_TRUE(decoded);

    const std::optional<DecodedImage> written = ImageCodec::Decode(ImageCodec::EncodeJPEG(*decoded));

    ASSERT_TRUE(written);
    ExpectPixel(*written, 4, 8, {255, 255, 255, 255}, 4);
    // White shows through by 255 - alpha: half-covered black becomes 0 + (255 - 128) = 127, and
    // the clear band becomes 255.
    ExpectPixel(*written, 20, 8, {127, 127, 127, 255}, 4);
    ExpectPixel(*written, 44, 8, {255, 0, 0, 255}, 8);
}

TEST(ImageCodecTest, DamagedFilesFailCleanly)
{
    const Pixels noise = Noise(64, 64);
    GIFFrame frame{0, 0, 64, 64, false, -1, {}};
    // Reduces each red value to 0 to 15, the indices that the 16-colour palette has.
    for (size_t i = 0; i < 64 * 64; ++i)
        frame.indices.push_back(uint8_t(noise.rgba[i * 4] % 16));
    DecodedImage image;
    image.size = {64, 64, 64, 64};
    image.rgba = noise.rgba;
    struct Case {
        const char* format;
        Bytes bytes;
    };
    const Case cases[] = {
        {"png", MakePNG(noise)},
        {"jpeg", ImageCodec::EncodeJPEG(image)},
        {"tiff", MakeTIFF(noise)},
        {"gif", MakeGIF(64, 64, {frame})},
    };
    // A fixed seed, so a failing trial comes back on the next run.
    std::minstd_rand random(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // The undamaged file must decode first, or the failures below would prove nothing.
        ASSERT_TRUE(ImageCodec::Decode(c.bytes));
        for (size_t length : {c.bytes.size() / 4, c.bytes.size() / 2, c.bytes.size() * 3 / 4}) {
            SCOPED_TRACE("cut to " + std::to_string(length));
            const Bytes cut(c.bytes.begin(), c.bytes.begin() + long(length));
            EXPECT_FALSE(ImageCodec::Decode(cut));
        }
        // Garbage behind a valid start: whatever the answer, no crash and no stray read.
        for (int trial = 0; trial < 40; ++trial) {
            // A fresh copy for each trial, so damage does not build up.
            Bytes damaged = c.bytes;
            // Positions start at 8, which keeps the opening signature and gets the bytes past
            // format detection. A position may be drawn twice, so up to eight bytes change.
            for (int flips = 0; flips < 8; ++flips)
                damaged[8 + random() % (damaged.size() - 8)] = uint8_t(random());
            if (const std::optional<DecodedImage> result = ImageCodec::Decode(damaged)) {
                // A damaged file may still decode, but then the buffer must match the claimed
                // size, since pixel access relies on it.
                EXPECT_EQ(result->rgba.size(), size_t(result->size.pixelsWide) * size_t(result->size.pixelsHigh) * 4);
            }
        }
    }
}
