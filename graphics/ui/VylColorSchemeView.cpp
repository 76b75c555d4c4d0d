/*
 * Paints a sample of a colour scheme. paintEvent wraps the widget in a drawing context and hands
 * it to DrawRect, which layers background, swatches, note and frame in that order. The note's
 * place depends on where the swatches end. The single drawing steps use the scheme without testing
 * it, so they need one to be set; DrawRect tests it for them.
 */
#include "graphics/ui/VylColorSchemeView.h"

#include "graphics/Arrow.h"
#include "graphics/DC.h"
#include "graphics/StDC.h"
#include "graphics/ui/QuartzDC.h"
#include "graphics/xml/VylColorScheme.h"

#include <QPaintEvent>

namespace {

constexpr std::string_view kSampleText = "Among these barren crags";
constexpr std::string_view kDefaultMapFont = "HelveticaNeue";
constexpr double kDefaultMapFontSize = 16;
constexpr double kArrowSize = 12;

} // namespace

VylColorSchemeView::VylColorSchemeView(QWidget* parent) : QWidget(parent) {}

VylColorSchemeView::~VylColorSchemeView() = default;

void VylColorSchemeView::SetScheme(boost::shared_ptr<VylColorScheme> newScheme)
{
    // Compares pointers, so passing the same scheme object after its colours changed does not
    // redraw.
    if (newScheme == scheme)
        return;
    scheme = std::move(newScheme);
    update();
}

void VylColorSchemeView::paintEvent(QPaintEvent*)
{
    if (!scheme)
        return;
    const StDC dc(QuartzDC::For(this));
    const StDrawingState state(dc.Get());
    DrawRect(*dc.Get(), SRect(0, 0, width(), height()));
}

void VylColorSchemeView::DrawRect(DC& dc, const SRect& bounds) const
{
    if (!scheme)
        return;
    DrawBackground(dc, bounds);
    // The swatches are drawn while the argument is worked out, before the note, and the square
    // returned tells the note where to start.
    DrawSampleNote(dc, bounds, DrawSwatches(dc, bounds));
    const StDrawingState state(&dc);
    dc.SetStrokeColor(PColor::Gray(8));
    bounds.Frame(&dc);
}

void VylColorSchemeView::DrawBackground(DC& dc, const SRect& bounds) const
{
    bounds.GradientFill(&dc, scheme->FindString("mapbackgroundpattern"),
        scheme->FindColor("mapbackgroundcolor", PColor::White()),
        scheme->FindColor("mapbackgroundcolor2", PColor::White()));
}

// The squares start at the origin, not at the bounds' left edge, and a row
// ends when the next square would reach past the right edge.
SRect VylColorSchemeView::DrawSwatches(DC& dc, const SRect& bounds) const
{
    SRect square(0, 0, kSwatchSize, kSwatchSize);
    scheme->EachColor([&](const PColor& colour) {
        square.Fill(&dc, colour);
        square.Offset(kSwatchStep, 0);
        // With a right edge of 100, squares start at 0, 18, 36, 54 and 72; the next would span 90
        // to 106, so it moves to 0 and 18 down.
        if (square.Right() > bounds.Right())
            square.Offset(-square.Left(), kSwatchStep);
    });
    return square;
}

void VylColorSchemeView::DrawSampleNote(DC& dc, const SRect& bounds, const SRect& beneath) const
{
    // The wide right margin leaves room for the link: in bounds 300 wide starting at 0, the note
    // ends at 236 and the link runs on to 295.
    const SRect note(bounds.Left() + 16, beneath.Bottom() + 16, bounds.Right() - 64, bounds.Bottom() - 16);
    const PColor fill = scheme->ColorNamed(scheme->DefaultNodeColor());
    note.Fill(&dc, fill);
    const StDrawingState state(&dc);

    const PColor link = scheme->FindColor("maplinkcolor", PColor::Black());
    dc.SetStrokeColor(link);
    dc.SetFillColor(link);
    const SPoint tip(bounds.Right() - 5, note.Center().y);
    dc.BeginPath();
    dc.MoveTo(note.MidRight());
    dc.LineTo(tip);
    dc.StrokePath();
    Arrow(0, tip, kArrowSize).Draw(&dc);

    // Kept in a variable because the choice below yields a string_view, which must still have its
    // text when SetFont runs. An empty name or a size of 0 takes the default, each on its own.
    const std::string font = scheme->FindString("mapfont");
    const double size = scheme->FindNumber("mapfontsize");
    dc.SetFont(font.empty() ? kDefaultMapFont : font, size == 0 ? kDefaultMapFontSize : size);
    SRect textBox = note;
    textBox.Inset(16, 4);
    TextLayout layout;
    // Chosen from the note's fill, so the sample stays readable on light and dark colours alike.
    layout.color = fill.ChooseContrastingBlackOrWhite();
    dc.DrawText(kSampleText, textBox, layout);
}
