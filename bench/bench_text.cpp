// Reading note text stored as RTF: 10,000 notes with 2 KB of RTF each. The first pass of
// GetText over every note parses each text once (goal: under 0.5 s), beside reading the
// same bytes with the bare RTF reader; the second pass answers from what the first kept
// (goal: under 10 ms), beside copying the same characters from a plain list. Both
// measured in the same run.

#include "bench/BenchDocument.h"
#include "bench/BenchSupport.h"
#include "graphics/styledtext/RTFReader.h"
#include "model/links/StChanges.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/NodeText.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::Verdict;

constexpr int kNotes = 10000;
constexpr size_t kTextSize = 2048;
constexpr int kRuns = 5;
constexpr double kFirstGoal = 0.5;
constexpr double kSecondGoal = 0.010;

const char* const kWords[] = {"note", "idea", "the", "plan", "for", "draft", "caf\\'e9", "review", "\\uc0\\u8212 ",
    "list", "{\\b bold}", "na\\'efve"};

// Adds words until at most two bytes are missing, then closes the outer group. The last word may
// overshoot, so a text has 2047 to 2059 bytes, not exactly kTextSize.
std::string MakeRTF(size_t serial)
{
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2761\n\\cocoatextscaling0\\cocoaplatform0"
                      "{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\fswiss\\fcharset0 Helvetica-Bold;}\n"
                      "{\\colortbl;\\red255\\green255\\blue255;}\n{\\*\\expandedcolortbl;;}\n"
                      "\\pard\\tx560\\tx1120\\tx1680\\pardirnatural\\partightenfactor0\n\n\\f0\\fs24 \\cf0 ";
    for (size_t i = 0; rtf.size() < kTextSize - 2; ++i) {
        // The step of 7 shares no factor with the 12 words, so twelve steps use each word once:
        // serial 0 takes 0, 7, 2, 9 and so on. Only the serial's remainder by 12 matters, so notes
        // 0 and 12 get the same text.
        rtf += kWords[(serial + i * 7) % std::size(kWords)];
        // A backslash before a newline is a paragraph break in RTF; one follows every fourteenth
        // word.
        rtf += i % 14 == 13 ? "\\\n" : " ";
    }
    return rtf + "}";
}

struct BenchText : bench::BenchDocument {
    BenchText()
    {
        StChanges batch(document.get());
        Node* after = nullptr;
        for (int i = 0; i < kNotes; ++i) {
            Node* note = Node::Create("note " + std::to_string(i), document->Root(), after, 0, 0);
            rtf.push_back(MakeRTF(static_cast<size_t>(i)));
            notes.push_back(note);
            after = note;
        }
    }

    // Stores each note's RTF again, so the next pass finds nothing parsed.
    void Store()
    {
        // The constructor fills both lists in step, so rtf[i] belongs to notes[i]; a change to one
        // list must keep that pairing.
        for (size_t i = 0; i < notes.size(); ++i)
            NodeText(notes[i]).SetRTF(rtf[i]);
    }

    size_t Pass()
    {
        size_t characters = 0;
        for (Node* note : notes) {
            std::string text = NodeText(note).GetText();
            // Counts the bytes of the string, so a character stored in two bytes adds two.
            characters += text.size();
            benchmark::DoNotOptimize(text);
        }
        return characters;
    }

    std::vector<Node*> notes;
    std::vector<std::string> rtf;
};

} // namespace

int main()
{
    BenchText bench;
    std::vector<double> first;
    std::vector<double> second;
    size_t characters = 0;
    for (int run = 0; run < kRuns; ++run) {
        // Needed before each run and kept outside the timing: the previous run has left every text
        // parsed, and without this its first pass would measure kept answers.
        bench.Store();
        auto start = bench::Clock::now();
        characters = bench.Pass();
        first.push_back(bench::Seconds(start));
        start = bench::Clock::now();
        benchmark::DoNotOptimize(bench.Pass());
        second.push_back(bench::Seconds(start));
    }
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    // With five sorted runs, index 2 is the middle one, so a single slow run does not move the
    // result.
    const double firstPass = first[first.size() / 2];
    const double secondPass = second[second.size() / 2];

    const double bareRead = bench::Median(kRuns, [&] {
        for (const std::string& rtf : bench.rtf) {
            auto text = RTFReader::Read(rtf);
            benchmark::DoNotOptimize(text);
        }
    });
    // Filled before the timing starts, so the comparison below covers only copying strings.
    std::vector<std::string> plain;
    for (Node* note : bench.notes)
        plain.push_back(NodeText(note).GetText());
    const double bareCopy = bench::Median(kRuns, [&] {
        for (const std::string& text : plain) {
            // A real copy is made because GetText also hands back a string of its own; the
            // reference alone would cost nothing.
            std::string copy = text;
            benchmark::DoNotOptimize(copy);
        }
    });

    std::printf("GetText first pass over %d notes of %zu bytes of RTF: %.3f s (goal < %.1f s: %s); "
                "bare RTF read of the same bytes: %.3f s\n",
        kNotes, kTextSize, firstPass, kFirstGoal, Verdict(firstPass < kFirstGoal), bareRead);
    std::printf("GetText second pass: %.2f ms (goal < %.0f ms: %s); bare copy of the same characters: %.2f ms\n",
        secondPass * 1e3, kSecondGoal * 1e3, Verdict(secondPass < kSecondGoal), bareCopy * 1e3);
    // The status fails only when the last first pass read no text at all; a missed goal shows in
    // the printed lines and leaves it at 0.
    return characters ? 0 : 1;
}
