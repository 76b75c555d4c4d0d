#include "graphics/ui/QtImageBackend.h"
#include "graphics/Fill.h"
#include "graphics/PNGImage.h"
#include "graphics/ui/QtImage.h"
#include "graphics/ui/QuartzDC.h"
#include "tests/graphics/PictureFolders.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QtTestApp.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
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
        return std::string(name) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    // A picture of two halves, left and right.
    static void SavePicture(const std::string& path, int width, int height, QColor left, QColor right)
    {
        QImage picture(width, height, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.fillRect(0, 0, width / 2, height, left);
        painter.fillRect(width / 2, 0, width - width / 2, height, right);
        painter.end();
        ASSERT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
    }
    static QImage Canvas(int width, int height)
    {
        QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::black);
        return canvas;
    }

    PictureFolders folders;
};

// A PNG file that states a size and holds almost no pixel data.
void WritePNGHeader(const std::string& path, uint32_t width, uint32_t height)
{
    auto bigEndian = [](uint32_t value) {
        std::string bytes;
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((value >> shift) & 0xff);
        return bytes;
    };
    auto chunk = [&](std::string type, std::string_view data) {
        const std::string body = type + std::string(data);
        uint32_t crc = 0xffffffff;
        for (unsigned char byte : body) {
            crc ^= byte;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
        }
        return bigEndian(static_cast<uint32_t>(data.size())) + body + bigEndian(crc ^ 0xffffffff);
    };
    const std::string header = bigEndian(width) + bigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5);
    std::ofstream(path, std::ios::binary)
        << std::string("\x89PNG\r\n\x1a\n", 8) << chunk("IHDR", header)
        << chunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) << chunk("IEND", "");
}

TEST_F(QtImageBackendTest, ABadgeDecodesAndDraws)
{
    const std::string path = folders.UserBadge(Unique("dot") + ".png");
    SavePicture(path, 4, 4, Qt::red, Qt::red);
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
    EXPECT_EQ(thumbnail->Width(), 16);
}

TEST_F(QtImageBackendTest, AnInvertedBadgeDrawsItsWhiteSilhouette)
{
    const std::string path = folders.UserBadge(Unique("half") + ".png");
    SavePicture(path, 8, 8, Qt::blue, Qt::transparent);
    QImage canvas = Canvas(8, 8);
    {
        std::unique_ptr<DC> dc = QuartzDC::For(&canvas);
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
        Fill("bands").Draw(dc.get(), SRect(0, 0, 100, 100), 1);
    }
    EXPECT_EQ(canvas.pixelColor(25, 50), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(75, 50), QColor(Qt::green));
}

TEST_F(QtImageBackendTest, APictureBeyondTheSizeLimitIsRefusedBeforeDecoding)
{
    const std::string huge = folders.UserBadge(Unique("huge") + ".png");
    WritePNGHeader(huge, 20000, 20000);
    const std::string small = folders.UserBadge(Unique("small") + ".png");
    WritePNGHeader(small, 2, 2);
    LogCapture log;
    QtImageBackend backend;
    EXPECT_FALSE(backend.Load(huge));
    EXPECT_FALSE(PNGBadge::Get(Unique("huge"))->Image());
    EXPECT_FALSE(log.Lines().empty());
    // A header without pixel data is no picture either, but fails in the decoder.
    EXPECT_FALSE(backend.Load(small));
}

TEST_F(QtImageBackendTest, NamesEscapingTheFoldersAreRefused)
{
    const std::string secret = folders.Outside("secret.png");
    SavePicture(secret, 4, 4, Qt::red, Qt::red);
    QImage canvas = Canvas(8, 8);
    {
        std::unique_ptr<DC> dc = QuartzDC::For(&canvas);
        PNGBadge::Get("../../../elsewhere/secret")->Draw(dc.get(), SRect(0, 0, 8, 8));
        Fill(secret).Draw(dc.get(), SRect(0, 0, 8, 8), 1);
        Fill("../../../elsewhere/secret.png").Draw(dc.get(), SRect(0, 0, 8, 8), 1);
    }
    EXPECT_EQ(canvas.pixelColor(4, 4), QColor(Qt::black));
}

} // namespace
