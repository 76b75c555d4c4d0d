/*
 * Decodes pictures from a path or from bytes in memory and derives white silhouettes and scaled
 * copies from them. Load and Decode each set up a reader and share Read, which checks the stated
 * size before any pixels are decoded. Failure comes back as a null image, and only a size refusal
 * is logged.
 */
#include "graphics/ui/QtImageBackend.h"

#include "graphics/ui/QtImage.h"
#include "platform/log/Log.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPainter>

#include <cmath>

namespace {

const QtImage* AsQt(const SImage& image) { return dynamic_cast<const QtImage*>(&image); }

} // namespace

void QtImageBackend::Install()
{
    // The limit is static in QImageReader, so it holds for every reader in the process.
    QImageReader::setAllocationLimit(kAllocationLimitMB);
    ImageBackend::Install(std::make_unique<QtImageBackend>());
}

std::unique_ptr<SImage> QtImageBackend::Load(std::string_view path)
{
    QImageReader reader(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
    bool tooLarge = false;
    std::unique_ptr<SImage> image = Read(reader, tooLarge);
    // A badge is read again at every drawing: say so once per file.
    if (tooLarge && refused.insert(std::string(path)).second)
        platform::Log::Write("Images", "refused a picture too large to decode");
    return image;
}

std::unique_ptr<SImage> QtImageBackend::Decode(std::string_view bytes)
{
    // fromRawData does not copy, so bytes must stay alive until Read returns.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    bool tooLarge = false;
    std::unique_ptr<SImage> image = Read(reader, tooLarge);
    if (tooLarge)
        platform::Log::Write("Images", "refused a picture too large to decode");
    return image;
}

std::unique_ptr<SImage> QtImageBackend::Read(QImageReader& reader, bool& tooLarge)
{
    const QSize size = reader.size();
    // Widened before multiplying, since 50000 x 50000 overflows an int. 8000 x 4000 passes the
    // limit of 33,554,432 pixels and 8000 x 5000 does not. A format that states no size passes
    // here and meets only the allocation limit.
    tooLarge = size.isValid() && int64_t(size.width()) * size.height() > kMaxPixels;
    if (tooLarge)
        return nullptr;
    QImage image;
    if (!reader.read(&image))
        return nullptr;
    return std::make_unique<QtImage>(std::move(image));
}

std::unique_ptr<SImage> QtImageBackend::Symbol(std::string_view, double, std::optional<PColor>)
{
    return nullptr;
}

std::unique_ptr<SImage> QtImageBackend::Silhouette(const SImage& image)
{
    const QtImage* source = AsQt(image);
    if (!source || source->Image().isNull())
        return nullptr;
    QImage white(source->Image().size(), QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::white);
    // DestinationIn scales the white by the source's alpha, so a half-transparent pixel becomes
    // half-transparent white.
    QPainter painter(&white);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, source->Image());
    // Painting must end before the bitmap is moved away.
    painter.end();
    return std::make_unique<QtImage>(std::move(white));
}

std::unique_ptr<SImage> QtImageBackend::Resized(const SImage& image, double width, double height)
{
    const QtImage* source = AsQt(image);
    // Written negated so that NaN is turned away too.
    if (!source || source->Image().isNull() || !(width >= 1) || !(height >= 1))
        return nullptr;
    return std::make_unique<QtImage>(source->Image().scaled(static_cast<int>(std::lround(width)),
        static_cast<int>(std::lround(height)), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
