/*
 * Writes real picture files, draws them as badges and fills through the installed Qt back end, and
 * reads pixels back from a QImage canvas. The drawing context lives in an inner scope, so it has
 * let go of the canvas before any pixel is checked. Tests of the size limit also call a back end
 * of their own and count the lines it logs. Since the installed back end is shared by the process,
 * the fixture sets it before a test and takes it out afterwards.
 */
#include "graphics/ui/QtImageBackend.h"
#include "graphics/Fill.h"
#include "graphics/PNGImage.h"
#include "graphics/ui/QtImage.h"
#include "graphics/ui/QuartzDC.h"
#include "tests/graphics/PictureFolders.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QtTestApp.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

class QtImageBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApp();
        QtImageBackend::Install();
    }
    void TearDown() override { ImageBackend::Install(nullptr); }

    // Badges live as long as the process: each test uses names of its own.
    static std::string Unique(std::string_view name)
    {
        // Gives "dot-ABadgeDecodesAndDraws" for "dot" in the first test. There is no current test
        // outside a running one, so call this only from a test body or its fixture.
        return std::string(name) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    // A picture of two halves, left and right.
    static void SavePicture(const std::string& path, int width, int height, QColor left, QColor right)
    {
        QImage picture(width, height, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels. Painting a transparent colour over them changes
        // nothing, so a transparent half gets its value from this fill.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.fillRect(0, 0, width / 2, height, left);
        // The right half takes the odd column: a width of 5 splits into 2 and 3.
        painter.fillRect(width / 2, 0, width - width / 2, height, right);
        painter.end();
        // A failed ASSERT leaves this helper but not the test that called it, which goes on
        // without its picture.
        ASSERT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
    }
    static QImage Canvas(int width, int height)
    {
        QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
        // On opaque black a drawn colour's channels read back as its value times its opacity,
        // which the tests below count on.
        canvas.fill(Qt::black);
        return canvas;
    }

    PictureFolders folders;
};

// A PNG file that states a size and holds almost no pixel data.
void WritePNGHeader(const std::string& path, uint32_t width, uint32_t height)
{
    auto bigEndian = [](uint32_t value) {
        // Most significant byte first, as PNG stores its integers: 20000 becomes 00 00 4e 20.
        std::string bytes;
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((value >> shift) & 0xff);
        return bytes;
    };
    auto chunk = [&](std::string type, std::string_view data) {
        const std::string body = type + std::string(data);
        // The checksum is CRC-32, worked bit by bit. The mask is all ones when the lowest bit is
        // set and zero otherwise, so the polynomial is mixed in without a branch.
        uint32_t crc = 0xffffffff;
        for (unsigned char byte : body) {
            crc ^= byte;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
        }
        // The length counts the data alone, while the checksum covers the type as well.
        return bigEndian(static_cast<uint32_t>(data.size())) + body + bigEndian(crc ^ 0xffffffff);
    };
    // The explicit length keeps the zero bytes; without it the string would end at the first of
    // them.
    const std::string header = bigEndian(width) + bigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5);
    // The stream is a temporary, so the file is flushed and closed when this statement ends and
    // can be read at once.
    std::ofstream(path, std::ios::binary)
        << std::string("\x89PNG\r\n\x1a\n", 8) << chunk("IHDR", header)
        << chunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) << chunk("IEND", "");
}

TEST_F(QtImageBackendTest, ABadgeDecodesAndDraws)
{
    const std::string path = folders.UserBadge(Unique("dot") + ".png");
    SavePicture(path, 4, 4, Qt::red, Qt::red);
    // The badge goes by the file's name without its extension.
    PNGImage* badge = PNGBadge::Get(Unique("dot"));
    ASSERT_TRUE(badge->Image());
    EXPECT_EQ(badge->Image()->Width(), 4);

    QImage canvas = Canvas(16, 16);
    {
        std::unique_ptr<DC> dc = QuartzDC::For(&canvas);
        badge->Draw(dc.get(), SRect(0, 0, 16, 16));
    }
    EXPECT_EQ(canvas.pixelColor(8, 8), QColor(Qt::red));

    auto thumbnail = badge->CreateThumbnail();
    ASSERT_TRUE(thumbnail);
    // The thumbnail is 16 wide although the picture has just 4 columns, so its size does not
    // follow the picture's.
    EXPECT_EQ(thumbnail->Width(), 16);
}

TEST_F(QtImageBackendTest, AnInvertedBadgeDrawsItsWhiteSilhouette)
{
    const std::string path = folders.UserBadge(Unique("half") + ".png");
    SavePicture(path, 8, 8, Qt::blue, Qt::transparent);
    QImage canvas = Canvas(8, 8);
    {
        std::unique_ptr<DC> dc = QuartzDC::For(&canvas);
        // Inverting keeps the picture's coverage and drops its colour: the opaque blue half turns
        // white, and the transparent half leaves the black canvas showing.
        PNGBadge::Get(Unique("half"))->Draw(dc.get(), SRect(0, 0, 8, 8), true);
    }
    EXPECT_EQ(canvas.pixelColor(1, 4), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(6, 4), QColor(Qt::black));
}

TEST_F(QtImageBackendTest, AFillShowsTheCentreOfItsPicture)
{
    // Four quarters across: the centre crop of a 200 × 100 picture into a square
    // shows the second and third.
    const std::string path = folders.UserFill("bands.png", "");
    QImage picture(200, 100, QImage::Format_ARGB32);
    QPainter painter(&picture);
    const std::array<QColor, 4> bands = {Qt::red, Qt::blue, Qt::green, Qt::yellow};
    for (int i = 0; i < 4; ++i)
        painter.fillRect(i * 50, 0, 50, 100, bands[i]);
    painter.end();
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "PNG"));

    QImage canvas = Canvas(100, 100);
    {
        std::unique_ptr<DC> dc = QuartzDC::For(&canvas);
        // The crop runs from source x 50 to 150 at full size, so canvas x 25 shows source 75
        // (blue) and canvas x 75 shows source 125 (green).
        Fill("bands").Draw(dc.get(), SRect(0, 0, 100, 100), 1);
    }
    EXPECT_EQ(canvas.pixelColor(25, 50), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(75, 50), QColor(Qt::green));

    // Scrolled by 30 points the crop starts at x 80; at half opacity over
    // black, and nothing outside the rectangle.
    QImage scrolled = Canvas(120, 100);
    {
        std::unique_ptr<DC> dc = QuartzDC::For(&scrolled);
        // The centred crop's start at 50 plus the scroll of 30 gives 80. The rectangle begins at
        // canvas x 10, so the source column is the canvas column plus 70.
        Fill("bands").Draw(dc.get(), SRect(10, 0, 110, 100), 0.5, SPoint(30, 0));
    }
    EXPECT_EQ(scrolled.pixelColor(5, 50), QColor(Qt::black));
    EXPECT_EQ(scrolled.pixelColor(115, 50), QColor(Qt::black));
    const QColor blue = scrolled.pixelColor(20, 50); // source x 90
    const QColor green = scrolled.pixelColor(60, 50); // source x 130
    EXPECT_NEAR(blue.blue(), 128, 2);
    EXPECT_EQ(blue.red(), 0);
    EXPECT_NEAR(green.green(), 128, 2);
    EXPECT_EQ(green.blue(), 0);
}

TEST_F(QtImageBackendTest, AJPEGFillDecodes)
{
    const std::string path = folders.UserFill("sky.jpg", "");
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 200));
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "JPEG"));
    QImage canvas = Canvas(20, 20);
    {
        std::unique_ptr<DC> dc = QuartzDC::For(&canvas);
        Fill("sky").Draw(dc.get(), SRect(0, 0, 20, 20), 1);
    }
    // JPEG is lossy, so the blue may come back a few levels off.
    EXPECT_NEAR(canvas.pixelColor(10, 10).blue(), 200, 8);
}

TEST_F(QtImageBackendTest, ATranslucentBadgeDrawsAtItsOpacity)
{
    const std::string path = folders.UserBadge(Unique("quarter") + ".png");
    SavePicture(path, 8, 8, Qt::red, Qt::transparent);
    QImage canvas = Canvas(16, 8);
    {
        std::unique_ptr<DC> dc = QuartzDC::For(&canvas);
        PNGBadge* badge = PNGBadge::Get(Unique("quarter"));
        // A quarter of 255 is about 64. The first drawing keeps the red, so its green stays 0; the
        // second, eight columns to the right, draws the silhouette, whose green matches its red.
        badge->DrawTranslucent(dc.get(), SRect(0, 0, 8, 8), 0.25, false);
        badge->DrawTranslucent(dc.get(), SRect(8, 0, 16, 8), 0.25, true);
    }
    EXPECT_NEAR(canvas.pixelColor(2, 4).red(), 64, 2);
    EXPECT_EQ(canvas.pixelColor(2, 4).green(), 0);
    EXPECT_EQ(canvas.pixelColor(6, 4), QColor(Qt::black));
    // The silhouette: a quarter of white where the picture is opaque.
    const QColor silhouette = canvas.pixelColor(10, 4);
    EXPECT_NEAR(silhouette.red(), 64, 2);
    EXPECT_NEAR(silhouette.green(), 64, 2);
    EXPECT_EQ(canvas.pixelColor(14, 4), QColor(Qt::black));
}

TEST_F(QtImageBackendTest, APictureBeyondTheSizeLimitIsRefusedBeforeDecoding)
{
    const std::string huge = folders.UserBadge(Unique("huge") + ".png");
    WritePNGHeader(huge, 20000, 20000);
    const std::string small = folders.UserBadge(Unique("small") + ".png");
    // Two by two pixels is well within the limit, so a failure to load this one comes from its
    // missing pixel data.
    WritePNGHeader(small, 2, 2);
    // Decoders are held to the limit whatever size a picture states.
    EXPECT_EQ(QImageReader::allocationLimit(), QtImageBackend::kAllocationLimitMB);
    LogCapture log;
    QtImageBackend backend;
    EXPECT_FALSE(backend.Load(huge));
    EXPECT_EQ(log.Lines().size(), 1u);
    // Every drawing tries the badge again, but the refusal is said once.
    EXPECT_FALSE(PNGBadge::Get(Unique("huge"))->Image());
    EXPECT_FALSE(PNGBadge::Get(Unique("huge"))->Image());
    // This back end has already reported the file, so the count rises only by the one line that
    // the two badge tries drew from the installed back end.
    EXPECT_FALSE(backend.Load(huge));
    EXPECT_EQ(log.Lines().size(), 2u); // the installed back end and this one
    // A header without pixel data is no picture either, but fails in the decoder.
    EXPECT_FALSE(backend.Load(small));
}

// Pictures kept inside a note (an adornment's background) decode from their bytes, under
// the same size limit as files.
TEST_F(QtImageBackendTest, PictureBytesDecodeUnderTheSameLimit)
{
    const std::string path = folders.UserBadge(Unique("halves") + ".png");
    SavePicture(path, 6, 4, Qt::red, Qt::blue);
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    QtImageBackend backend;
    const std::unique_ptr<SImage> image = backend.Decode(bytes);
    ASSERT_NE(image, nullptr);
    // The sides differ so that a swapped width and height would show.
    EXPECT_EQ(image->Width(), 6);
    EXPECT_EQ(image->Height(), 4);
    EXPECT_EQ(backend.Decode("not a picture"), nullptr);

    const std::string huge = folders.UserBadge(Unique("huge") + ".png");
    WritePNGHeader(huge, 20000, 20000);
    std::ifstream hugeFile(huge, std::ios::binary);
    const std::string hugeBytes((std::istreambuf_iterator<char>(hugeFile)), std::istreambuf_iterator<char>());
    // Capturing starts after the undecodable bytes above, so the one line counted belongs to the
    // oversized picture.
    LogCapture log;
    EXPECT_EQ(backend.Decode(hugeBytes), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(QtImageBackendTest, NamesEscapingTheFoldersAreRefused)
{
    const std::string secret = folders.Outside("secret.png");
    SavePicture(secret, 4, 4, Qt::red, Qt::red);
    QImage canvas = Canvas(8, 8);
    {
        std::unique_ptr<DC> dc = QuartzDC::For(&canvas);
        // Tries a badge name that climbs out, a fill named by the path itself and a fill name that
        // climbs out. All share one canvas, so red from any of them would show unless a later one
        // covered it.
        PNGBadge::Get("../../../elsewhere/secret")->Draw(dc.get(), SRect(0, 0, 8, 8));
        Fill(secret).Draw(dc.get(), SRect(0, 0, 8, 8), 1);
        Fill("../../../elsewhere/secret.png").Draw(dc.get(), SRect(0, 0, 8, 8), 1);
    }
    EXPECT_EQ(canvas.pixelColor(4, 4), QColor(Qt::black));
}

} // namespace
