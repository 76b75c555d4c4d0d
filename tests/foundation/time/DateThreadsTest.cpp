/*
 * Compares dates read and formatted by eight threads at once with the same readings made
 * beforehand by one. Reading puts the printed forms and fields of a text into one string, so that
 * a single comparison covers them all. Meanwhile another thread keeps dropping the stored
 * formatters.
 */
#include "foundation/time/DateFormatterUtilities.h"
#include "foundation/time/STime.h"
#include "tests/foundation/time/FixedDateSettings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// Everything one thread reads of one date text.
std::string Reading(std::string_view text)
{
    const STime date = STime::For(text);
    std::string reading = date.ISO8601DateString();
    reading += " | " + date.AsMediumString() + " | " + date.AsShortString() + " | " + date.LongDateString();
    reading += " | " + date.AsExportString("W, MM o, y H:mm p");
    for (const int field : {date.Year(), date.Month(), date.Day(), date.Hour(), date.DayOfWeek()}) {
        reading += ' ';
        reading += std::to_string(field);
    }
    return reading;
}

// Translations, text forms and field reads from eight threads at once, while another
// resets the formatter cache: each must read as it does alone, and none may wait forever.
TEST(DateThreads, EightThreadsReadAndFormatDatesTogether)
{
    // The clock has to stand still: "today", "in 3 days" and dates without a time take their
    // result from it, and would drift away from the expected strings.
    const FixedDateSettings settings("America/New_York", "en_US", 1709730429);
    const std::vector<std::string> texts = {"2024-03-05T14:30:15", "today", "tomorrow at 5pm", "3/5/24",
        "March 5, 2024 3:30 pm", "next Tuesday at 5pm", "in 3 days", "Friday", "2024", "3/5/2024 10:15",
        "5 March 2024 + 2 days", "44 BC", "hello"};
    std::vector<std::string> expected;
    // Filled before any thread starts and only read afterwards, so it needs no lock.
    for (const std::string& text : texts)
        expected.push_back(Reading(text));

    constexpr int kThreads = 8;
    constexpr int kRounds = 12;
    std::atomic<int> mismatches{0};
    std::atomic<bool> reading{true};
    std::thread resetter([&reading] {
        while (reading.load()) {
            DateFormatterUtilities::LocaleHasChanged();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                for (size_t i = 0; i < texts.size(); ++i) {
                    // Each thread starts at its own text: with 13 texts, thread 3 goes from 3 to
                    // 12 and then 0 to 2.
                    const size_t which = (i + static_cast<size_t>(t)) % texts.size();
                    if (Reading(texts[which]) != expected[which])
                        ++mismatches;
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Cleared after the readers finish and before the join, as the resetter leaves its loop only
    // on this flag.
    reading.store(false);
    resetter.join();
    EXPECT_EQ(mismatches.load(), 0);
}

} // namespace
