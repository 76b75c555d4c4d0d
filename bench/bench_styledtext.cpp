// Reading note text stored as RTF: 2 KB texts in the platform's dialect (tables, a tab
// ruler, bold words, a link, accents and dashes) read into styled text (goal: at least
// 50 MB/s), beside a bare byte scan of the same texts that counts control characters,
// measured in the same run.

#include "graphics/styledtext/RTFReader.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Generates 512 RTF texts in memory, then times two passes over the same set: a full read through
// RTFReader and a bare count of control characters. Both rates divide the same byte total by the
// fastest pass, so they compare directly. A text that fails to read makes the program exit with 1,
// while a missed speed goal is only printed.
constexpr size_t kTextSize = 2048;
constexpr size_t kTexts = 512;
constexpr double kGoalMBPerSecond = 50;

const char* const kWords[] = {"note", "idea", "the", "plan", "for", "draft", "caf\\'e9", "review", "\\uc0\\u8212 ",
    "list", "{\\b bold}", "na\\'efve"};

std::string Number(size_t value)
{
    // A 64-bit value has at most 20 digits, so to_chars cannot run out of room; it writes no
    // terminator, hence the end pointer.
    char digits[24];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

std::string MakeText(size_t serial)
{
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2761\n\\cocoatextscaling0\\cocoaplatform0"
                      "{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\fswiss\\fcharset0 Helvetica-Bold;}\n"
                      "{\\colortbl;\\red255\\green255\\blue255;\\red10\\green96\\blue255;}\n"
                      "{\\*\\expandedcolortbl;;\\csgenericrgb\\c3922\\c37647\\c100000;}\n"
                      "\\pard\\tx560\\tx1120\\tx1680\\tx2240\\tx2800\\tx3360\\tx3920\\tx4480\\tx5040\\tx5600\\tx6160"
                      "\\tx6720\\pardirnatural\\partightenfactor0\n\n\\f0\\fs24 \\cf0 ";
    // Stopping 120 bytes early leaves room for a last word, a link and the closing brace within
    // kTextSize. The step of 7 shares no factor with the 12 words, so all appear before any
    // repeats: serial 0 takes entries 0, 7, 2, 9 and so on.
    for (size_t i = 0; rtf.size() < kTextSize - 120; ++i) {
        rtf += kWords[(serial + i * 7) % std::size(kWords)];
        rtf += i % 14 == 13 ? "\\\n" : " ";
        if (i % 40 == 20)
            rtf += "{\\field{\\*\\fldinst{HYPERLINK \"https://example.com/" + Number(serial)
                + "\"}}{\\fldrslt \\cf2 \\ul \\ulc2 a link}} ";
    }
    return rtf + "}";
}

// The best of several runs over all texts, in seconds.
template <class Work>
double Best(int runs, Work work)
{
    // Starts above any real run time, so the first run replaces it.
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

} // namespace

int main()
{
    std::vector<std::string> texts;
    size_t bytes = 0;
    for (size_t i = 0; i < kTexts; ++i) {
        texts.push_back(MakeText(i));
        bytes += texts.back().size();
    }
    size_t failures = 0;
    const double read = Best(15, [&] {
        for (const std::string& rtf : texts) {
            auto text = RTFReader::Read(rtf);
            // Adds up over all 15 runs, so one bad text counts 15 times; only zero or non-zero
            // matters below.
            failures += text ? 0 : 1;
            benchmark::DoNotOptimize(text);
        }
    });
    const double scan = Best(15, [&] {
        for (const std::string& rtf : texts) {
            size_t controls = static_cast<size_t>(
                std::count_if(rtf.begin(), rtf.end(), [](char c) { return c == '\\' || c == '{' || c == '}'; }));
            benchmark::DoNotOptimize(controls);
        }
    });
    const double megabytes = static_cast<double>(bytes) / 1e6;
    const double rate = megabytes / read;
    std::printf("RTF read: %.1f MB/s over %zu texts of %zu bytes (goal >= %.0f MB/s: %s); "
                "bare byte scan: %.1f MB/s%s\n",
        rate, kTexts, bytes / kTexts, kGoalMBPerSecond, rate >= kGoalMBPerSecond ? "met" : "missed", megabytes / scan,
        failures ? " (some texts failed to read)" : "");
    return failures ? 1 : 0;
}
