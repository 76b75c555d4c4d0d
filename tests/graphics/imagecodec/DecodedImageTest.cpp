/*
 * Checks scaling and flattening of a decoded picture held as premultiplied RGBA bytes, four per
 * pixel and row by row. Scaling gives each output pixel the average of the source area it covers,
 * and flattening composites the result on white. Small hand-made pictures pin exact bytes, while a
 * large one compares average colours before and after.
 */
#include "graphics/imagecodec/DecodedImage.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

DecodedImage Opaque(int32_t width, int32_t height, auto colourAt)
{
    DecodedImage image;
    // The casts are needed because braces refuse an implicit narrowing from int32_t to double.
    image.size = {width, height, double(width), double(height)};
    // Rows form the outer loop so that pixels are appended in the order they are stored.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const std::array<uint8_t, 3> colour = colourAt(x, y);
            image.rgba.insert(image.rgba.end(), {colour[0], colour[1], colour[2], 255});
        }
    return image;
}

// Gives the mean of each channel, picked out by i % 4. The picture must not be empty, or the
// division would be 0 by 0.
std::array<double, 4> Average(const DecodedImage& image)
{
    std::array<double, 4> sums{};
    for (size_t i = 0; i < image.rgba.size(); ++i)
        sums[i % 4] += image.rgba[i];
    const double count = double(image.rgba.size() / 4);
    for (double& sum : sums)
        sum /= count;
    return sums;
}

} // namespace

TEST(DecodedImageTest, HalvingKeepsTheAverageColour)
{
    const DecodedImage source = Opaque(3200, 1000, [](int32_t x, int32_t y) {
        // Red and blue wrap modulo 256 to give a varied pattern, while green is 0 in even columns
        // and 255 in odd ones.
        return std::array<uint8_t, 3>{uint8_t(x * 7 + y * 3), uint8_t(x % 2 * 255), uint8_t(y * 11)};
    });

    const DecodedImage scaled = source.Scaled(1600, 500);

    EXPECT_EQ(scaled.size, (ImageSize{1600, 500, 1600, 500}));
    ASSERT_EQ(scaled.rgba.size(), 1600u * 500u * 4u);
    const std::array<double, 4> before = Average(source);
    const std::array<double, 4> after = Average(scaled);
    // Each output byte is rounded to a whole level, so the averages may differ slightly, here by
    // up to half a level.
    for (size_t channel = 0; channel < 4; ++channel)
        EXPECT_NEAR(after[channel], before[channel], 0.5) << "channel " << channel;
    // Columns alternate black and full green: every halved pixel is their mean.
    EXPECT_EQ(scaled.rgba[1], 128);
    // The green byte of column 800 in row 250, the middle of the picture.
    EXPECT_EQ(scaled.rgba[(1600 * 250 + 800) * 4 + 1], 128);
}

TEST(DecodedImageTest, EachPixelAveragesTheAreaItCovers)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> row; // grey levels of a one-pixel-high picture
        int32_t width;
        std::vector<uint8_t> expected;
    };
    // From three to two, each output pixel covers 1.5 source pixels: (0 + 90 / 2) / 1.5 = 30 and
    // (90 / 2 + 180) / 1.5 = 150. From two to three, the middle pixel takes equal parts of 0 and
    // 240, giving 120.
    const Case cases[] = {
        {"three to two", {0, 90, 180}, 2, {30, 150}},
        {"four to one", {0, 40, 80, 120}, 1, {60}},
        {"one to three", {200}, 3, {200, 200, 200}},
        {"two to three", {0, 240}, 3, {0, 120, 240}},
        {"same size", {5, 6, 7}, 3, {5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedImage source = Opaque(int32_t(c.row.size()), 1, [&](int32_t x, int32_t) {
            return std::array<uint8_t, 3>{c.row[size_t(x)], c.row[size_t(x)], c.row[size_t(x)]};
        });
        const DecodedImage scaled = source.Scaled(c.width, 1);
        ASSERT_EQ(scaled.rgba.size(), c.expected.size() * 4);
        for (size_t x = 0; x < c.expected.size(); ++x) {
            SCOPED_TRACE("pixel " + std::to_string(x));
            EXPECT_EQ(scaled.rgba[x * 4], c.expected[x]);
            EXPECT_EQ(scaled.rgba[x * 4 + 3], 255);
        }
    }
}

TEST(DecodedImageTest, TransparentPixelsLendNoColourWhenScaled)
{
    // Opaque red beside a clear pixel: the average is red at half cover,
    // which on white is pink, not the dark red of averaging unpremultiplied.
    DecodedImage source;
    source.size = {2, 1, 2, 1};
    source.rgba = {255, 0, 0, 255, 0, 0, 0, 0};

    // Scaling gives red 128 at alpha 128. White then adds 255 - 128 = 127 to each channel, so red
    // reaches 255 and the others 127.
    const DecodedImage flat = source.Scaled(1, 1).FlattenedOnWhite();

    EXPECT_EQ(flat.rgba, (std::vector<uint8_t>{255, 127, 127, 255}));
}

TEST(DecodedImageTest, FlatteningCompositesOnWhite)
{
    DecodedImage image;
    image.size = {3, 1, 3, 1};
    // Clear, black at half cover, opaque blue (premultiplied).
    image.rgba = {0, 0, 0, 0, 0, 0, 0, 128, 0, 0, 255, 255};

    const DecodedImage flat = image.FlattenedOnWhite();

    // Each colour channel gains 255 minus alpha: the clear pixel becomes white, half-cover black
    // becomes 127 and opaque blue stays as it is.
    EXPECT_EQ(flat.rgba, (std::vector<uint8_t>{255, 255, 255, 255, 127, 127, 127, 255, 0, 0, 255, 255}));
    EXPECT_EQ(flat.size, image.size);
}

TEST(DecodedImageTest, ScalingToNothingGivesAnEmptyPicture)
{
    DecodedImage source;
    source.size = {2, 1, 2, 1};
    source.rgba = {1, 2, 3, 255, 4, 5, 6, 255};
    // A zero or negative side gives the default size and no bytes, even though the source has
    // pixels.
    for (auto [width, height] : {std::pair{0, 1}, {1, 0}, {-3, 5}}) {
        const DecodedImage scaled = source.Scaled(width, height);
        EXPECT_EQ(scaled.size, ImageSize{});
        EXPECT_TRUE(scaled.rgba.empty());
    }
}
