#pragma once

#include "graphics/DC.h"
#include "graphics/ui/RecentCache.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPainterPath>
#include <QRectF>

#include <string>
#include <string_view>

// The lines of a text laid into a box: glyph runs placed from the box's top
// left, the bars that strike lines through, with the widest line and the
// height down to the last line laid.
struct TextBox {
    QList<QGlyphRun> runs;
    QList<QRectF> strikes;
    double width = 0;
    double height = 0;

    // The glyphs and strike bars as outlines, for stroked and clipping text.
    QPainterPath Outlines() const;
};

// Lays texts into boxes and keeps the recent results, since views draw the
// same names and titles on every pass and laying out costs far more than
// drawing. Main thread only.
class TextBoxLayout {
public:
    static TextBoxLayout& Shared();

    // Lines of at most `width` (no limit for width <= 0), the layout's line
    // spacing apart, until a line would start at or below maxHeight. A
    // truncated text is not wrapped: each paragraph is one line, shortened to
    // the width. The answer stays valid until the next call.
    const TextBox& LayOut(
        std::string_view text, const QFont& font, double width, double maxHeight, const TextLayout& layout);

private:
    // What a layout depends on, as a lookup names it.
    struct Request {
        std::string_view text;
        const QFont* font;
        double width;
        double maxHeight;
        double lineSpacing;
        TextLayout::Alignment alignment;
        TextLayout::Truncation truncation;
        bool wrap;
        bool strikethrough;
    };
    // The same, as the cache keeps it.
    struct Kept {
        std::string text;
        QFont font;
        double width;
        double maxHeight;
        double lineSpacing;
        TextLayout::Alignment alignment;
        TextLayout::Truncation truncation;
        bool wrap;
        bool strikethrough;

        Request View() const;
    };
    struct Keys {
        static size_t Hash(const Request& request);
        static size_t Hash(const Kept& kept) { return Hash(kept.View()); }
        static bool Same(const Kept& kept, const Request& request);
        static bool Same(const Kept& kept, const Kept& other) { return Same(kept, other.View()); }
    };

    // The font of the last layout, which equal fonts are looked up as: fonts
    // made apart compare slowly, and each context makes its own.
    const QFont& Canonical(const QFont& font);

    RecentCache<TextBox, Kept, Keys> recent{8192};
    QFont lastGiven;
    QFont lastFont;
};
