/*
 * Lays text into a box with Qt and remembers the results. LayOut swaps the font for an equal one
 * it already holds, looks the request up in the cache, and on a miss has Compute lay the text out
 * and stores the box under an owning copy of the request. Compute handles one paragraph at a time,
 * carrying the height and widest line from one to the next. Whatever changes a layout has to be
 * part of Request, Kept, View and Same, or a lookup could answer with the wrong box.
 */
#include "graphics/ui/TextBoxLayout.h"

#include <QFontMetricsF>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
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
    // None would land here too, but Compute elides only when a truncation is set.
    default: return Qt::ElideRight;
    }
}

// Wider than any line a text can need: a line without a width limit is laid
// out at this width, since Qt measures a line only once it has a width.
constexpr double kUnboundedWidth = 1e6;
// Qt places lines in fixed point, which holds positions not far beyond this.
constexpr double kFarthestLine = 1e7;

// Extra leading is never negative; what no number describes adds none.
double UsableSpacing(double spacing) { return std::isfinite(spacing) && spacing > 0 ? spacing : 0; }

// The bars through the middle of each line's glyphs, in the font's stroke weight.
void AddStrikes(TextBox& box, const QTextLayout& lines, const QFont& font)
{
    const QFontMetricsF metrics(font);
    for (int i = 0; i < lines.lineCount(); ++i) {
        const QTextLine line = lines.lineAt(i);
        QRectF glyphs;
        for (const QGlyphRun& run : line.glyphRuns())
            glyphs = glyphs.united(run.boundingRect());
        if (glyphs.width() <= 0)
            continue;
        // y grows downwards, so the bar lies above the baseline by subtraction: a line at 20 with
        // ascent 12 and strike position 4 has its middle at 28, and a weight of 2 covers 27 to 29.
        const double middle = line.y() + line.ascent() - metrics.strikeOutPos();
        const double weight = std::max(1.0, metrics.lineWidth());
        box.strikes.append(QRectF(glyphs.left(), middle - weight / 2, glyphs.width(), weight));
    }
}

TextBox Compute(
    std::string_view text, const QFont& font, double width, double maxHeight, const TextLayout& layout)
{
    TextBox box;
    QString all = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (all.contains(QLatin1Char('\r'))) {
        // Pairs go first, or each would turn into two line breaks.
        all.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    const bool bounded = width > 0;
    const bool truncate = bounded && layout.truncation != TextLayout::Truncation::None;
    const bool wrap = bounded && layout.wrap && !truncate;
    const double spacing = UsableSpacing(layout.lineSpacing);
    const double lastStart = std::min(maxHeight, kFarthestLine);
    QTextOption option(bounded ? AlignmentFor(layout.alignment) : Qt::AlignLeft);
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    double y = 0; // below the last line laid
    bool laidAny = false;
    double widest = 0;
    // Lays one paragraph out below the lines laid so far.
    const auto layOut = [&](QTextLayout& lines) {
        lines.setTextOption(option);
        lines.beginLayout();
        for (QTextLine line = lines.createLine(); line.isValid(); line = lines.createLine()) {
            const double top = laidAny ? y + spacing : y;
            if (top >= lastStart) {
                // createLine has already added this line, so it is given zero columns rather than
                // left without a size. It counts towards neither y nor widest.
                line.setNumColumns(0);
                break;
            }
            line.setLineWidth(bounded ? width : kUnboundedWidth);
            line.setPosition(QPointF(0, top));
            y = top + line.height();
            laidAny = true;
            widest = std::max(widest, line.naturalTextWidth());
        }
        lines.endLayout();
    };
    for (const QString& paragraph : all.split(QLatin1Char('\n'))) {
        if (y >= lastStart)
            break;
        const double yBefore = y;
        const bool laidBefore = laidAny;
        const double widestBefore = widest;
        auto lines = std::make_unique<QTextLayout>(paragraph, font);
        layOut(*lines);
        // The full paragraph had to be laid out to learn its width. Before the shortened text
        // takes its place, the three running values go back to what they were; otherwise the
        // paragraph would count twice, start a line too low and report its unshortened width.
        if (truncate && lines->lineCount() > 0 && lines->lineAt(0).naturalTextWidth() > width) {
            y = yBefore;
            laidAny = laidBefore;
            widest = widestBefore;
            lines = std::make_unique<QTextLayout>(
                QFontMetricsF(font).elidedText(paragraph, ElideFor(layout.truncation), width), font);
            layOut(*lines);
        }
        // Each line was positioned at its top within the box, so the runs of all paragraphs share
        // the box's coordinates.
        box.runs.append(lines->glyphRuns());
        if (layout.strikethrough)
            AddStrikes(box, *lines, font);
    }
    box.width = widest;
    box.height = y;
    return box;
}

// A number as its bits, so that a key tells -0 from 0 and matches a NaN with itself.
uint64_t Bits(double value) { return std::bit_cast<uint64_t>(value); }

// Folds value into a running hash: a combining step, then splitmix's 64-bit finalizer.
size_t Mix(size_t hash, uint64_t value)
{
    uint64_t x = hash ^ (value + 0x9e3779b97f4a7c15ull + (uint64_t(hash) << 6) + (uint64_t(hash) >> 2));
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return static_cast<size_t>(x ^ (x >> 31));
}

} // namespace

QPainterPath TextBox::Outlines() const
{
    QPainterPath outlines;
    for (const QGlyphRun& run : runs) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        // Glyph paths are relative to the glyph's own origin, so each is moved to its position in
        // the box.
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            outlines.addPath(raw.pathForGlyph(glyphs[i]).translated(positions[i]));
    }
    for (const QRectF& strike : strikes)
        outlines.addRect(strike);
    return outlines;
}

TextBoxLayout& TextBoxLayout::Shared()
{
    static TextBoxLayout layouts;
    return layouts;
}

TextBoxLayout::Request TextBoxLayout::Kept::View() const
{
    // Borrows the text and font of this Kept, so the view must not outlive it or a move of it.
    return Request{text, &font, width, maxHeight, lineSpacing, alignment, truncation, wrap, strikethrough};
}

size_t TextBoxLayout::Keys::Hash(const Request& r)
{
    size_t hash = std::hash<std::string_view>()(r.text);
    hash = Mix(hash, Bits(r.width));
    hash = Mix(hash, Bits(r.maxHeight));
    hash = Mix(hash, Bits(r.lineSpacing));
    // Of the font only the point size is hashed. Equal fonts still hash alike, and fonts that
    // differ otherwise are told apart by Same.
    hash = Mix(hash, Bits(r.font->pointSizeF()));
    const uint64_t flags = static_cast<uint64_t>(r.alignment) | static_cast<uint64_t>(r.truncation) << 8
        | uint64_t(r.wrap) << 16 | uint64_t(r.strikethrough) << 17;
    return Mix(hash, flags);
}

bool TextBoxLayout::Keys::Same(const Kept& k, const Request& r)
{
    // Numbers are compared by their bits, just as Hash takes them, so keys that match also hash
    // alike. The font comes last, when all cheaper tests have passed.
    return k.text == r.text && Bits(k.width) == Bits(r.width) && Bits(k.maxHeight) == Bits(r.maxHeight)
        && Bits(k.lineSpacing) == Bits(r.lineSpacing) && k.alignment == r.alignment
        && k.truncation == r.truncation && k.wrap == r.wrap && k.strikethrough == r.strikethrough
        && k.font == *r.font;
}

const QFont& TextBoxLayout::Canonical(const QFont& font)
{
    // A copy of the last font given is recognized without comparing its attributes. If an equal
    // font made apart arrives, only lastGiven changes: lastFont stays, and it shares its data with
    // the fonts kept in the cache since it was set, which makes comparing them quick. The
    // reference returned changes its value when a different font comes in.
    if (!font.isCopyOf(lastGiven)) {
        lastGiven = font;
        if (!(font == lastFont))
            lastFont = font;
    }
    return lastFont;
}

const TextBox& TextBoxLayout::LayOut(
    std::string_view text, const QFont& font, double width, double maxHeight, const TextLayout& layout)
{
    const Request request{text, &Canonical(font), width, maxHeight, layout.lineSpacing, layout.alignment,
        layout.truncation, layout.wrap, layout.strikethrough};
    // The request only borrows the text, so a hit copies no string.
    if (const TextBox* found = recent.Find(request))
        return *found;
    TextBox box = Compute(text, font, width, maxHeight, layout);
    // Inserting may drop or move other entries, which ends the life of references returned
    // earlier.
    return recent.Insert(Kept{std::string(text), *request.font, width, maxHeight, layout.lineSpacing,
                             layout.alignment, layout.truncation, layout.wrap, layout.strikethrough},
        std::move(box));
}
