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
    const TextBox& LayOut(std::string_view text, const QFont& font, const std::string& fontKey, double width,
        double maxHeight, const TextLayout& layout);

private:
    RecentCache<TextBox> recent{8192};
};
