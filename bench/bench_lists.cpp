// Splitting speed of list values and action code, in MB/s of input text (goal: 50 MB/s or more
// for each on one core).

#include "foundation/lists/ActionList.h"
#include "foundation/lists/ArgList.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>

namespace {

// Builds two inputs of about 1 MiB by cycling through short sample pieces, then measures how fast
// the list types split them. Each text is a function-local static, made on first use before the
// timed loop starts and shared by later runs. Google Benchmark chooses the iteration count and
// derives the throughput from the bytes reported after the loop.
constexpr size_t TextSize = 1 << 20;

// Repeats the pieces, separated by `separator`, until the text holds `TextSize` bytes.
template <size_t N> std::string Generate(const std::array<const char*, N>& pieces, const char* separator)
{
    std::string text;
    // The size is tested before a piece is added, so the text can overshoot by one piece and its
    // separator; the slack absorbs that without a reallocation.
    text.reserve(TextSize + 256);
    for (size_t i = 0; text.size() < TextSize; ++i) {
        text += pieces[i % N];
        text += separator;
    }
    return text;
}

const std::string& ListText()
{
    // The euro bytes and "100" are separate literals because a hex escape swallows every hex digit
    // after it; the compiler joins them into one piece.
    static const std::string text = Generate(
        std::array{
            "plain",
            "two words",
            "\"quoted; with separator\"",
            "'single;quoted'",
            "don't",
            "f(a;b)",
            "[x;y;[z]]",
            "{braced;block}",
            "escaped\\;separator",
            "back\\\\slash",
            "caf\xC3\xA9",
            "\xE2\x82\xAC"
            "100",
            "12.5",
        },
        ";");
    return text;
}

const std::string& ActionText()
{
    // Pieces are joined by newlines, not by the ';' given to ActionList, so a // comment ends with
    // its own piece.
    static const std::string text = Generate(
        std::array{
            "$Name=\"Note \"+$Count; // a comment",
            "if($Checked){$Color=\"red\";$Badge=\"star\";} else {$Color=\"blue\";}",
            "$Text='it''s here'",
            "// a comment line",
            "$List=[a;b;c]",
            "$Sum=sum(find($Prototype==\"Task\"),$Hours)",
            "\t$Path=\"/a/b//c\"",
            "var x(12);x=x+1",
        },
        "\n");
    return text;
}

void SplitList(benchmark::State& state)
{
    const std::string& text = ListText();
    for (auto _ : state) {
        ArgList list(text, ';');
        benchmark::DoNotOptimize(list.GetList().data());
    }
    // Counts the real length, which can exceed TextSize.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void SplitActions(benchmark::State& state)
{
    const std::string& text = ActionText();
    for (auto _ : state) {
        ActionList list(text, ';');
        benchmark::DoNotOptimize(list.GetList().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

} // namespace

BENCHMARK(SplitList)->Unit(benchmark::kMillisecond);
BENCHMARK(SplitActions)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
