#include "graphics/ui/TextBoxLayout.h"

#include <QFontMetricsF>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <memory>

namespace {

Qt::Alignment AlignmentFor(TextLayout::Alignment alignment)
{
    switch (alignment) {
    case TextLayout::Alignment::Center: return Qt::AlignHCenter;
    case TextLayout::Alignment::Right: return Qt::AlignRight;
    case TextLayout::Alignment::Justified: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
    }
}

Qt::TextElideMode ElideFor(TextLayout::Truncation truncation)
{
    switch (truncation) {
    case TextLayout::Truncation::Head: return Qt::ElideLeft;
    case TextLayout::Truncation::Middle: return Qt::ElideMiddle;
    default: return Qt::ElideRight;
    }
}

TextBox Compute(
    std::string_view text, const QFont& font, double width, double maxHeight, const TextLayout& layout)
{
    TextBox box;
    QString all = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (all.contains(QLatin1Char('\r'))) {
        all.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    const bool bounded = width > 0;
    const bool truncate = bounded && layout.truncation != TextLayout::Truncation::None;
    const bool wrap = bounded && layout.wrap && !truncate;
    QTextOption option(bounded ? AlignmentFor(layout.alignment) : Qt::AlignLeft);
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    double y = 0;
    double widest = 0;
    // Lays one paragraph out from y on.
    const auto layOut = [&](QTextLayout& lines) {
        lines.setTextOption(option);
        lines.beginLayout();
        for (QTextLine line = lines.createLine(); line.isValid(); line = lines.createLine()) {
            if (y >= maxHeight) {
                line.setNumColumns(0);
                break;
            }
            if (bounded)
                line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
            widest = std::max(widest, line.naturalTextWidth());
        }
        lines.endLayout();
    };
    for (const QString& paragraph : all.split(QLatin1Char('\n'))) {
        if (y >= maxHeight)
            break;
        const double top = y;
        const double widestBefore = widest;
        auto lines = std::make_unique<QTextLayout>(paragraph, font);
        layOut(*lines);
        if (truncate && lines->lineCount() > 0 && lines->lineAt(0).naturalTextWidth() > width) {
            y = top;
            widest = widestBefore;
            lines = std::make_unique<QTextLayout>(
                QFontMetricsF(font).elidedText(paragraph, ElideFor(layout.truncation), width), font);
            layOut(*lines);
        }
        box.runs.append(lines->glyphRuns());
    }
    box.width = widest;
    box.height = y;
    return box;
}

void AppendNumber(std::string& key, double value)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace

QPainterPath TextBox::Outlines() const
{
    QPainterPath outlines;
    for (const QGlyphRun& run : runs) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            outlines.addPath(raw.pathForGlyph(glyphs[i]).translated(positions[i]));
    }
    return outlines;
}

TextBoxLayout& TextBoxLayout::Shared()
{
    static TextBoxLayout layouts;
    return layouts;
}

const TextBox& TextBoxLayout::LayOut(std::string_view text, const QFont& font, const std::string& fontKey,
    double width, double maxHeight, const TextLayout& layout)
{
    std::string key;
    key.reserve(text.size() + fontKey.size() + 2 * sizeof(double) + 4);
    key.append(text);
    key += '\0';
    key += fontKey;
    AppendNumber(key, width);
    AppendNumber(key, maxHeight);
    key += static_cast<char>(layout.alignment);
    key += static_cast<char>(layout.truncation);
    key += layout.wrap ? 'w' : 'n';
    if (const TextBox* found = recent.Find(key))
        return *found;
    TextBox box = Compute(text, font, width, maxHeight, layout);
    return recent.Insert(std::move(key), std::move(box));
}
