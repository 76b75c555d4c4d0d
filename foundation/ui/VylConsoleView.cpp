#include "foundation/ui/VylConsoleView.h"

#include "graphics/DC.h"
#include "graphics/SLine.h"
#include "graphics/SRect.h"
#include "graphics/ui/QtColor.h"
#include "graphics/ui/QuartzDC.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>

#include <memory>

namespace {
constexpr int kTextMargin = 12;
constexpr double kSeparatorWidth = 3;
} // namespace

VylConsoleView::VylConsoleView(QWidget* parent)
    : QWidget(parent),
      backgroundColor(QtColor::FromQColor(palette().color(QPalette::Base))),
      textField(new QLabel(this))
{
    // Messages come from actions and notes: shown as plain text, never as markup.
    textField->setTextFormat(Qt::PlainText);
    textField->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kTextMargin, 0, kTextMargin, 0);
    layout->addWidget(textField);
    resize(width(), kHeight);
}

void VylConsoleView::SetBackgroundColor(const PColor& colour) { backgroundColor = colour; }

void VylConsoleView::paintEvent(QPaintEvent*)
{
    const std::unique_ptr<DC> dc = QuartzDC::For(this);
    const SRect bounds(0, 0, width(), height());
    bounds.Fill(dc.get(), backgroundColor);
    // The upper edge on screen, where the strip meets the content above it.
    QtColor::FromQColor(palette().color(QPalette::Mid)).Stroke(dc.get());
    SLine::Draw(dc.get(), bounds.TopLeft(), bounds.TopRight(), kSeparatorWidth);
}
