// Date reading speed: ISO 8601 texts as a document load reads every date attribute (goal:
// 1 million or more per second on one core), and free-text translations of one repeated
// text (answered by the translated-date cache) and of distinct texts.

#include "foundation/time/DateFormatterUtilities.h"
#include "foundation/time/STime.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// More distinct texts than the translated-date cache holds, so each read parses.
constexpr int kDistinct = 4096;

std::string TwoDigits(int value)
{
    std::string digits = std::to_string(value);
    if (digits.size() < 2)
        digits.insert(digits.begin(), '0');
    return digits;
}

void FixSettings() { DateFormatterUtilities::SetSystemSettings("Europe/Berlin", "en_US"); }

std::vector<std::string> IsoTexts()
{
    std::vector<std::string> texts;
    for (int i = 0; i < kDistinct; ++i) {
        texts.push_back(std::to_string(1990 + i % 40) + "-" + TwoDigits(1 + i % 12) + "-"
            + TwoDigits(1 + i % 28) + "T" + TwoDigits(i % 24) + ":" + TwoDigits(i % 60) + ":"
            + TwoDigits((i * 7) % 60) + "+01:00");
    }
    return texts;
}

void BM_ReadISO8601(benchmark::State& state)
{
    FixSettings();
    const std::vector<std::string> texts = IsoTexts();
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(STime::For(texts[next]));
        next = (next + 1) % texts.size();
    }
    state.counters["dates/s"]
        = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadISO8601);

void BM_TranslateRepeatedText(benchmark::State& state)
{
    FixSettings();
    for (auto _ : state)
        benchmark::DoNotOptimize(STime::For("March 5, 2024"));
    state.counters["texts/s"]
        = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TranslateRepeatedText);

// Texts in the locale's short form, each tried in the locale's styles before the cache
// learns it, and phrases for the detector, which are never cached.
void BM_TranslateDistinctTexts(benchmark::State& state)
{
    FixSettings();
    std::vector<std::string> texts;
    for (int i = 0; i < kDistinct; ++i) {
        if (i % 2 == 0)
            texts.push_back(
                std::to_string(1 + i % 12) + "/" + std::to_string(1 + i % 28) + "/" + TwoDigits(i % 100));
        else
            texts.push_back("next Tuesday at " + std::to_string(1 + i % 12) + ":" + TwoDigits(i % 60) + "pm");
    }
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(STime::For(texts[next]));
        next = (next + 1) % texts.size();
    }
    state.counters["texts/s"]
        = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TranslateDistinctTexts);

} // namespace

BENCHMARK_MAIN();
