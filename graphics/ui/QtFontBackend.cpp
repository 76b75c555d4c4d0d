#include "graphics/ui/QtFontBackend.h"

#include "graphics/ui/QtColor.h"

#include "graphics/VylFontManager.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QRawFont>
#include <QTextLayout>
#include <QtEndian>

#include <boost/make_shared.hpp>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

constexpr double kDefaultSize = 12;
// Qt's glyph metrics overflow (negative heights, short widths) not far above
// this, and a document may ask for any size.
constexpr double kLargestSize = 4096;

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// A bitmap at 72 dots per inch: a font made for it has one pixel per point.
const QImage& PointDevice()
{
    static const QImage device = [] {
        constexpr int kDotsPerMeter = 2835; // 72 dots per inch
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(kDotsPerMeter);
        image.setDotsPerMeterY(kDotsPerMeter);
        return image;
    }();
    return device;
}

// The font to measure with. The drawing context draws one unit per point of
// type whatever the screen's resolution, so measures are taken at 72 dots per
// inch; a QImage, unlike the screen, may be used on any thread.
QFont FontFrom(const QtNativeFont* font)
{
    if (font)
        return QFont(font->Font(), &PointDevice());
    QFont fallback;
    fallback.setPointSizeF(kDefaultSize);
    return QFont(fallback, &PointDevice());
}

// The height of the box that holds every glyph of the face, from its header
// table; none when the face has no such table.
std::optional<double> BoundingBoxHeight(const QFont& font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray head = raw.fontTable("head");
    constexpr qsizetype kUnitsPerEm = 18;
    constexpr qsizetype kYMin = 38;
    constexpr qsizetype kYMax = 42;
    if (!raw.isValid() || head.size() < kYMax + 2)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
    const double unitsPerEm = qFromBigEndian<quint16>(bytes + kUnitsPerEm);
    const double yMin = qFromBigEndian<qint16>(bytes + kYMin);
    const double yMax = qFromBigEndian<qint16>(bytes + kYMax);
    if (unitsPerEm <= 0 || yMax <= yMin)
        return std::nullopt;
    return (yMax - yMin) * raw.pixelSize() / unitsPerEm;
}

const QtNativeFont* AsQt(const NativeFont* font) { return dynamic_cast<const QtNativeFont*>(font); }

} // namespace

QtNativeFont::QtNativeFont(std::string face, QFont font, bool liningFigures)
    : face(std::move(face)), font(std::move(font)), liningFigures(liningFigures)
{
}

std::string QtNativeFont::FamilyName() const { return font.family().toStdString(); }

double QtFontBackend::UsableSize(double size)
{
    return size > 0 ? std::min(size, kLargestSize) : kDefaultSize;
}

void QtFontBackend::Install() { FontBackend::Install(boost::make_shared<QtFontBackend>()); }

std::optional<QFont> QtFontBackend::Match(const FaceName& face, double size)
{
    Pattern pattern(FcPatternCreate());
    if (!pattern)
        return std::nullopt;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(face.family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(face.weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, face.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* family = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch)
        return std::nullopt;
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match.get(), FC_SLANT, 0, &slant);

    QFont font(QString::fromUtf8(reinterpret_cast<const char*>(family)));
    // Qt draws a missing bold or italic by emboldening or slanting the face matched.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(std::max(FcWeightToOpenType(weight), face.weight),
        static_cast<int>(QFont::Thin), static_cast<int>(QFont::Black))));
    font.setItalic(face.italic || slant != FC_SLANT_ROMAN);
    font.setPointSizeF(UsableSize(size));
    return font;
}

NativeFontRef QtFontBackend::FontNamed(std::string_view face, double size)
{
    std::optional<QFont> font = Match(FaceName::Parse(face), size);
    if (!font)
        return {};
    return boost::make_shared<QtNativeFont>(std::string(face), *font);
}

QtFontBackend::QtFontBackend() : systemFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont)) {}

NativeFontRef QtFontBackend::SystemFont(double size)
{
    QFont font = systemFont;
    font.setPointSizeF(UsableSize(size));
    return boost::make_shared<QtNativeFont>(font.family().toStdString(), font);
}

NativeFontRef QtFontBackend::WithTraits(const NativeFontRef& font, int32_t traitMask)
{
    if (!font)
        return {};
    const bool bold = (traitMask & VylFontManager::kBoldTrait) != 0;
    const bool italic = (traitMask & VylFontManager::kItalicTrait) != 0;
    NativeFontRef converted
        = FontNamed(FaceName::WithTraits(font->FaceName(), bold, italic), font->PointSize());
    if (!converted || !font->HasLiningFigures())
        return converted;
    return WithLiningFigures(converted);
}

NativeFontRef QtFontBackend::WithLiningFigures(const NativeFontRef& font)
{
    // Qt 6.4 sets no OpenType features on a font: the request is kept with the
    // font, and the installed faces draw lining figures by default.
    const QtNativeFont* qt = AsQt(font.get());
    if (!qt)
        return {};
    return boost::make_shared<QtNativeFont>(qt->FaceName(), qt->Font(), true);
}

FontMetrics QtFontBackend::Metrics(const NativeFont& font)
{
    const QFont measured = FontFrom(AsQt(&font));
    const QFontMetricsF metrics(measured);
    FontMetrics answer;
    answer.ascender = metrics.ascent();
    answer.descender = -metrics.descent();
    answer.leading = metrics.leading();
    answer.capHeight = metrics.capHeight();
    answer.boundingHeight = BoundingBoxHeight(measured).value_or(metrics.height());
    return answer;
}

SPoint QtFontBackend::BoundingSize(
    const NativeFont* font, std::string_view text, SPoint within, const TextMeasure& measure)
{
    if (text.empty())
        return SPoint(0, 0);
    const QFont qfont = FontFrom(AsQt(font));
    QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Line ends of every convention break lines, as they do where the text is drawn.
    string.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    string.replace(QLatin1Char('\r'), QChar::LineSeparator);
    string.replace(QLatin1Char('\n'), QChar::LineSeparator);

    const QFontMetricsF metrics(qfont);
    double lineHeight = metrics.ascent() + metrics.descent();
    if (measure.options & TextMeasure::kUsesFontLeading)
        lineHeight += metrics.leading();
    if (measure.lineHeightMultiple > 0)
        lineHeight *= measure.lineHeightMultiple;
    if (measure.maximumLineHeight > 0)
        lineHeight = std::min(lineHeight, measure.maximumLineHeight);

    QTextLayout layout(string, qfont);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    double width = 0;
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(0.0, within.x));
        width = std::max(width, line.naturalTextWidth());
        height += lineHeight;
    }
    layout.endLayout();
    return SPoint(width, height);
}

PColor QtFontBackend::TextColor()
{
    return QtColor::FromQColor(QGuiApplication::palette().color(QPalette::Text));
}
