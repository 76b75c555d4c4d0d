// Renders every note outline, the arrowheads, the named rectangle fills, a
// picture fill and a few styled texts into one labelled PNG, so that a person
// can see at a glance whether each drawing looks like what it is called.
// Usage: render_gallery OUT.png (run with QT_QPA_PLATFORM=offscreen).

#include "graphics/Arrow.h"
#include "graphics/DC.h"
#include "graphics/Fill.h"
#include "graphics/PColor.h"
#include "graphics/PStyle.h"
#include "graphics/SCurvedShapes.h"
#include "graphics/SPolygonalShapes.h"
#include "graphics/SRect.h"
#include "graphics/SRoundedShapes.h"
#include "graphics/SShape.h"
#include "graphics/StDC.h"
#include "graphics/ui/QtFontBackend.h"
#include "graphics/ui/QtImageBackend.h"
#include "graphics/ui/QuartzDC.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include <unistd.h>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kWidth = 1480;
// The image does not grow with its contents. The last caption box now ends at y 1224; another row
// of cells takes 130, more than the 106 left, so adding one means raising this too.
constexpr int kHeight = 1330;
// One cell of a row: a caption below a drawing area.
constexpr double kCellWidth = 180;
constexpr double kCellHeight = 130;
constexpr double kMargin = 20;

// Channels run from 0 to 65535, so 8192 is about an eighth of full strength.
const PColor kInk(8192, 8192, 12288);
const PColor kNoteColour(45000, 56000, 65535);
const PColor kAccent(65535, 40000, 12000);

// SRect is built from two corners, not from a size: XYWH(20, 50, 150, 90) spans x 20 to 170 and y
// 50 to 140.
SRect XYWH(double x, double y, double w, double h) { return SRect(x, y, x + w, y + h); }

void Caption(DC* dc, const SRect& box, const std::string& text, double size = 12,
    TextLayout::Alignment alignment = TextLayout::Alignment::Center)
{
    StDrawingState state(dc);
    dc->SetFont("DejaVuSans", size);
    TextLayout layout;
    layout.alignment = alignment;
    layout.color = kInk;
    dc->DrawText(text, box, layout);
}

void Heading(DC* dc, double y, const std::string& text)
{
    Caption(dc, XYWH(kMargin, y, kWidth - 2 * kMargin, 24), text, 16, TextLayout::Alignment::Left);
}

// Lays cells out left to right, wrapping to a new row when the width runs out.
class Grid {
public:
    Grid(DC* dc, double top) : dc(dc), top(top) {}

    // Calls draw with the drawing area of the next cell and captions it.
    void Cell(const std::string& caption, const std::function<void(DC*, const SRect&)>& draw)
    {
        // Eight cells fit: with column 7 the right edge is 20 + 8 * 180 = 1460, which equals
        // kWidth - kMargin and so stays. Wrapping waits for the ninth cell, so a row that is
        // exactly full adds no empty row to Bottom().
        if (kMargin + (column + 1) * kCellWidth > kWidth - kMargin) {
            column = 0;
            ++row;
        }
        const double x = kMargin + column * kCellWidth;
        const double y = top + row * kCellHeight;
        // The drawing area ends 98 below the cell's top and the caption box starts at 102, so the
        // two do not overlap.
        const SRect area = XYWH(x + 15, y + 8, kCellWidth - 30, kCellHeight - 40);
        {
            // Whatever draw changes, such as colours, pen size or a clip, must end with this
            // block, or it would affect the caption and the cells after it.
            StDrawingState state(dc);
            // Called here and not kept, which is why callers may pass lambdas that capture their
            // loop variables by reference.
            draw(dc, area);
        }
        Caption(dc, XYWH(x, y + kCellHeight - 28, kCellWidth, 20), caption);
        ++column;
    }

    // The y just below the last row.
    double Bottom() const { return top + (row + 1) * kCellHeight; }

private:
    // Not owned; it must outlive the grid.
    DC* dc;
    double top;
    int row = 0;
    int column = 0;
};

// A note box as the map draws one: shadowed fill, then a frame, of the outline.
void DrawNote(DC* dc, const SShape& shape)
{
    {
        // The block ends this state before the frame is stroked, so that the shadow falls from the
        // fill and not from the outline as well.
        StDrawingState state(dc);
        dc->Shadow(3, -3, 4, PColor::Black(), 1);
        kNoteColour.Fill(dc);
        shape.Fill(dc);
    }
    StDrawingState state(dc);
    kInk.Stroke(dc);
    dc->PenSize(1.5);
    shape.Frame(dc);
}

double NoteOutlines(DC* dc, double top)
{
    Heading(dc, top, "Note outlines by name (SShape::Create)");
    Grid grid(dc, top + 30);
    const char* names[] = {"", "rectangle", "normal", "tag", "left tag", "right tag", "down tag", "oval",
        "lozenge", "diamond", "hex", "cloud", "bubble", "rounded", "agent", "container"};
    for (const char* name : names) {
        const std::string caption = *name ? name : "(empty name)";
        grid.Cell(caption, [name](DC* dc, const SRect& area) {
            // A name for which Create gives no shape leaves its cell empty above the caption, and
            // the gallery goes on.
            if (const std::unique_ptr<SShape> shape = SShape::Create(name, area))
                DrawNote(dc, *shape);
        });
    }
    return grid.Bottom();
}

double ConstructedOutlines(DC* dc, double top)
{
    Heading(dc, top, "Outlines the note drawing builds itself");
    Grid grid(dc, top + 30);
    struct Entry {
        const char* caption;
        // A factory rather than a finished shape, because a shape takes its rectangle when
        // constructed and the grid knows that only on reaching the cell.
        std::function<std::unique_ptr<SShape>(const SRect&)> make;
    };
    const Entry entries[] = {
        {"up tag", [](const SRect& r) { return std::make_unique<SUpTagShape>(r); }},
        {"arrow right", [](const SRect& r) { return std::make_unique<SArrowShape>(r, 0, 0, true); }},
        {"arrow left, tip 1, base 1",
            [](const SRect& r) { return std::make_unique<SArrowShape>(r, 1, 1, false); }},
        {"bubble, direction", [](const SRect& r) { return std::make_unique<SBubbleShape>(r, true); }},
        {"agent, radius 40", [](const SRect& r) { return std::make_unique<SAgentShape>(r, 40); }},
        {"tab", [](const SRect& r) { return std::make_unique<STabShape>(r); }},
        {"triangle right", [](const SRect& r) { return std::make_unique<STriangleShape>(r, true); }},
        {"triangle left", [](const SRect& r) { return std::make_unique<STriangleShape>(r, false); }},
        {"triangle up", [](const SRect& r) { return std::make_unique<SVerticalTriangleShape>(r, true); }},
        {"triangle down", [](const SRect& r) { return std::make_unique<SVerticalTriangleShape>(r, false); }},
        {"leaf", [](const SRect& r) { return std::make_unique<SLeafShape>(r, 1, 0.5, 0, false); }},
        {"leaf, bend 0.5, direction",
            [](const SRect& r) { return std::make_unique<SLeafShape>(r, 0.6, 0.3, 0.5, true); }},
        {"lotus", [](const SRect& r) { return std::make_unique<SLotusShape>(r, 0.5, 0.5, 0, false); }},
        {"lotus, bend 0.6, direction",
            [](const SRect& r) { return std::make_unique<SLotusShape>(r, 0.3, 0.7, 0.6, true); }},
        {"banner", [](const SRect& r) { return std::make_unique<SBannerShape>(r, 1, 0, 0, false); }},
        {"banner, bend 1, direction",
            [](const SRect& r) { return std::make_unique<SBannerShape>(r, 0.8, 0.4, 1, true); }},
    };
    // The shape made here is a temporary that lives until the DrawNote call returns, so the
    // reference passed to it stays valid.
    for (const Entry& e : entries)
        grid.Cell(e.caption, [&e](DC* dc, const SRect& area) { DrawNote(dc, *e.make(area)); });
    return grid.Bottom();
}

// A line into the head, the way a link ends in its arrowhead.
void DrawLinkEnd(DC* dc, Arrow& arrow, SPoint from, SPoint tip, bool sketch)
{
    {
        StDrawingState state(dc);
        kInk.Stroke(dc);
        dc->BeginPath();
        dc->MoveTo(from);
        dc->LineTo(tip);
        dc->StrokePath();
    }
    StDrawingState state(dc);
    // A sharp corner keeps its point only while its miter is within the limit; with a low one, the
    // tip of a narrow head would be cut off flat.
    dc->SetMiterLimit(20);
    kInk.Fill(dc);
    kInk.Stroke(dc);
    if (sketch)
        arrow.Sketch(dc);
    else
        arrow.Draw(dc);
}

double Arrowheads(DC* dc, double top)
{
    Heading(dc, top, "Arrowheads (dart, round, sketched) at several sizes and angles");
    Grid grid(dc, top + 30);
    struct Entry {
        const char* caption;
        double size;
        // In radians, growing clockwise on screen because y runs downward: kPi / 2 points down and
        // -kPi / 2 up.
        double angle;
        int kind; // 0 dart, 1 round, 2 sketched
    };
    const Entry entries[] = {
        {"dart 5, right", 5, 0, 0},
        {"dart 10, right", 10, 0, 0},
        {"dart 20, down-right", 20, kPi / 4, 0},
        {"dart 20, up", 20, -kPi / 2, 0},
        {"dart 30, left", 30, kPi, 0},
        {"round 10, right", 10, 0, 1},
        {"round 24, down", 24, kPi / 2, 1},
        {"sketch 20, right", 20, 0, 2},
    };
    for (const Entry& e : entries)
        grid.Cell(e.caption, [&e](DC* dc, const SRect& area) {
            const SPoint centre = area.Center();
            // A unit vector in the arrow's direction. For -kPi / 2 it is (0, -1): the tip lies 35
            // above the centre and the line starts 45 below it, just on the bottom edge of the 90
            // high area.
            const SPoint along(std::cos(e.angle), std::sin(e.angle));
            const SPoint tip = centre + along * 35;
            const SPoint from = centre - along * 45;
            // A sketched head has no class of its own: kind 2 builds a plain Arrow, and the flag
            // passed to DrawLinkEnd picks Sketch over Draw.
            std::unique_ptr<Arrow> arrow = e.kind == 1 ? std::make_unique<RoundArrow>(e.angle, tip, e.size)
                                                       : std::make_unique<Arrow>(e.angle, tip, e.size);
            DrawLinkEnd(dc, *arrow, from, tip, e.kind == 2);
        });
    return grid.Bottom();
}

// A small picture in a private fill folder, so the picture fill has something to show.
std::string MakeFillPicture()
{
    // The process id keeps galleries rendered at the same time out of each other's folders.
    const std::filesystem::path home = std::filesystem::temp_directory_path()
        / ("vylanthor-gallery-" + std::to_string(static_cast<long>(::getpid())));
    // XDG_DATA_HOME is pointed at home below, so this path has to match where fills are looked up
    // under the data folder. The picture then need not go into the user's own.
    const std::filesystem::path folder = home / "Vylanthor" / "fill";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    QImage picture(240, 120, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    // The parity of the square's column plus row picks the colour: (20, 0) gives 1 and is green,
    // (20, 20) gives 2 and is yellow.
    for (int y = 0; y < 120; y += 20)
        for (int x = 0; x < 240; x += 20)
            painter.fillRect(x, y, 20, 20, ((x + y) / 20) % 2 ? QColor(40, 110, 60) : QColor(230, 210, 120));
    painter.setPen(QPen(QColor(160, 30, 30), 6));
    painter.drawEllipse(QRectF(60, 10, 120, 100));
    // Ends painting explicitly, so that no painter is still active on the image when it is saved.
    painter.end();
    picture.save(QString::fromStdString((folder / "gallery-checks.png").string()), "PNG");
    // Returns the top of the tree rather than the fill folder, so the caller can remove all of it.
    return home.string();
}

double RectangleFills(DC* dc, double top)
{
    Heading(dc, top, "Rectangle fills by pattern name, and a picture fill");
    Grid grid(dc, top + 30);
    const PColor first(65535, 60000, 30000);
    const PColor second(10000, 30000, 60000);
    for (const char* name : {"", "solid", "plain", "lines", "gradient", "radial", "diagonal", "cylinder"}) {
        const std::string caption = *name ? name : "(empty name)";
        grid.Cell(caption, [&](DC* dc, const SRect& area) {
            area.GradientFill(dc, name, first, second);
            kInk.Stroke(dc);
            area.Frame(dc);
        });
    }
    grid.Cell("picture fill, opacity 1", [](DC* dc, const SRect& area) {
        // This cell names the picture without its extension and the next one with it, so both
        // spellings are exercised.
        Fill("gallery-checks").Draw(dc, area, 1);
        kInk.Stroke(dc);
        area.Frame(dc);
    });
    grid.Cell("picture fill, 0.4, offset", [](DC* dc, const SRect& area) {
        Fill("gallery-checks.png").Draw(dc, area, 0.4, SPoint(10, 0));
        kInk.Stroke(dc);
        area.Frame(dc);
    });
    grid.Cell("cloud clipping a fill", [&](DC* dc, const SRect& area) {
        // The clip must come first, as it limits only what is drawn after it.
        SCloudShape(area).Clip(dc);
        area.GradientFill(dc, "radial", first, second);
    });
    return grid.Bottom();
}

double StyledTexts(DC* dc, double top)
{
    Heading(dc, top, "Styled texts (PStyle) and DrawText alignments");
    const std::string sample = "The quick brown fox jumps over the lazy dog, twice, to fill a box.";
    struct Entry {
        const char* caption;
        PStyle style;
    };
    PStyle left = PStyle::VylanthorFont(13, kInk);
    PStyle centre = PStyle::VylanthorBoldFont(13, PColor(0, 20000, 45000));
    centre.SetJust(PStyle::kCentre);
    PStyle right
        = PStyle::CreateStyleFor("Georgia-Italic", 14, PColor(40000, 0, 0), 0, 1, 0, PStyle::kRight, 0);
    PStyle struck = PStyle::CreateStyleFor("Helvetica", 13, kInk, 1, 0, 1, 0, 4);
    PStyle truncated = PStyle::VylanthorLabelFont(13, kInk);
    truncated.SetTruncating(true);
    const Entry entries[] = {
        {"left, Vylanthor font", left},
        {"centre, bold", centre},
        {"right, Georgia italic", right},
        {"bold, struck, leading 4", struck},
        {"label font, truncating", truncated},
    };
    double x = kMargin;
    const double y = top + 30;
    for (const Entry& e : entries) {
        const SRect box = XYWH(x, y, 260, 80);
        StDrawingState state(dc);
        PColor(62000, 62000, 62000).Fill(dc);
        box.Paint(dc);
        box.Draw(dc, sample, e.style);
        Caption(dc, XYWH(x, y + 84, 260, 20), e.caption);
        // These boxes bypass Grid and do not wrap. The fifth spans x 1160 to 1420; a sixth would
        // start at 1445 and run off the image.
        x += 285;
    }
    return y + 110;
}

} // namespace

// Exits with 2 when the output path is missing, 1 when the image cannot be written and 0 on
// success.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
        return 2;
    }
    // Taken before the application object exists, because Qt removes the options it recognises
    // from argc and argv.
    const std::string output = argv[1];
    QGuiApplication app(argc, argv);
    // Qt's font support needs the application object, so the backends follow it, and they precede
    // all drawing.
    QtFontBackend::Install();
    QtImageBackend::Install();
    const std::string scratch = MakeFillPicture();

    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the background must be painted.
    image.fill(Qt::white);
    {
        StDC dc(QuartzDC::For(&image));
        // Each section returns the y below its last row, which places the next: the first runs
        // from 20 to 310, so the second starts at 320.
        double y = kMargin;
        y = NoteOutlines(dc.Get(), y) + 10;
        y = ConstructedOutlines(dc.Get(), y) + 10;
        y = Arrowheads(dc.Get(), y) + 10;
        y = RectangleFills(dc.Get(), y) + 10;
        StyledTexts(dc.Get(), y);
    }
    std::error_code error;
    // The picture fills have been drawn by now, so their file can go. Doing it before the save
    // cleans up on the failure path too, and the error_code form does not throw if removal fails.
    std::filesystem::remove_all(scratch, error);
    if (!image.save(QString::fromStdString(output), "PNG")) {
        std::fprintf(stderr, "render_gallery: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
