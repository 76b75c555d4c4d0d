// Drawing 5,000 note boxes (rounded outline with a soft shadow, a frame and a
// title) into a 2000 x 1500 bitmap through the drawing context (goal: under 50 ms
// per redraw, shown as the time per iteration). The first pass of a process also
// lays out every title and rasterizes each shape once; it is left out of the
// iterations and shown as the counter first_pass_ms.

#include "graphics/PColor.h"
#include "graphics/SRect.h"
#include "graphics/SRoundedShapes.h"
#include "graphics/StDC.h"
#include "graphics/ui/QuartzDC.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int kNotes = 5000;
constexpr int kColumns = 100;

struct Note {
    SRect box;
    std::string title;
    PColor colour;
};

const std::vector<Note>& Notes()
{
    static const std::vector<Note> notes = [] {
        std::vector<Note> made;
        for (int i = 0; i < kNotes; ++i) {
            const double x = (i % kColumns) * 20.0;
            const double y = (i / kColumns) * 30.0;
            made.push_back(Note{SRect(x + 2, y + 2, x + 18, y + 26), "Note " + std::to_string(i),
                PColor::HSV(i % 360, 40, 90)});
        }
        return made;
    }();
    return notes;
}

void DrawNote(DC* dc, const Note& note)
{
    const SRoundedRectShape outline(note.box);
    {
        StDrawingState state(dc);
        dc->Shadow(2, -2, 3, PColor::Black(), 1);
        note.colour.Fill(dc);
        outline.Fill(dc);
    }
    PColor::Gray(8).Stroke(dc);
    dc->PenSize(1);
    outline.Frame(dc);
    TextLayout layout;
    layout.alignment = TextLayout::Alignment::Center;
    layout.truncation = TextLayout::Truncation::Tail;
    SRect title = note.box;
    title.Inset(1, 1);
    dc->DrawText(note.title, title, layout);
}

// One pass over every note, in milliseconds.
double DrawPass(QImage& canvas)
{
    canvas.fill(Qt::white);
    const auto start = std::chrono::steady_clock::now();
    {
        StDC dc(QuartzDC::For(&canvas));
        StDrawingState pass(dc.Get());
        dc->SetFont("Helvetica", 4);
        for (const Note& note : Notes())
            DrawNote(dc.Get(), note);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void DrawNotes(benchmark::State& state)
{
    QImage canvas(2000, 1500, QImage::Format_ARGB32_Premultiplied);
    static const double first = DrawPass(canvas);
    for (auto _ : state)
        state.SetIterationTime(DrawPass(canvas) / 1000);
    state.counters["first_pass_ms"] = first;
}

} // namespace

BENCHMARK(DrawNotes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

int main(int argc, char** argv)
{
    qputenv(
        "QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
