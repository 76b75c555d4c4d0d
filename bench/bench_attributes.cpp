// The built-in attribute table at work: how long the builder takes to fill a new
// document's registry (goal: under 1 ms) and the whole construction of a document (goal:
// under 2 ms), how much the table costs a 100,000-note build against a document that
// holds only the nine attributes a note writes itself (goal: at most 1.1 times), and how
// fast the computed "ChildCount", "Path" and "Text" read through the note facade (goal:
// 2 million or more a second each, with nothing left for the recycling pool). Each
// figure is printed beside a bare baseline measured in the same run.

#include "bench/BenchDocument.h"
#include "bench/BenchSupport.h"
#include "model/attributes/AttributeType.h"
#include "model/attributes/Props.h"
#include "model/attributes/ValueRecyclingPool.h"
#include "model/links/StChanges.h"
#include "model/notes/Hypertext.h"
#include "model/notes/HypertextConstructionHelp.h"
#include "model/notes/Node.h"
#include "model/notes/NodeFacade.h"
#include "model/notes/NodeText.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::Clock;
using bench::DrainMainQueue;
using Document = bench::BenchDocument;
using bench::Median;
using bench::Verdict;
using Type = AttributeType::Type;

constexpr int kNotes = 100000;

// The attributes every note writes for itself when it is made.
void DefineNoteOwnAttributes(Hypertext& document)
{
    struct Definition {
        const char* name;
        Type type;
    };
    const Definition definitions[] = {{"Name", Type::kString}, {"ID", Type::kNumber}, {"Creator", Type::kString},
        {"Created", Type::kDate}, {"Modified", Type::kDate}, {"Xpos", Type::kNumber}, {"Ypos", Type::kNumber},
        {"Width", Type::kNumber}, {"Height", Type::kNumber}};
    Props& props = *document.AttributeStorage();
    for (const Definition& d : definitions)
        props.CreateBasicAttribute(d.name, Props::kRootName, true, d.type);
}

void BuildNotes(Hypertext& document, std::vector<Node*>& notes)
{
    StChanges batch(&document);
    Node* after = nullptr;
    for (int i = 0; i < kNotes; ++i) {
        after = Node::Create("note " + std::to_string(i), document.Root(), after, i % 100, i / 100);
        notes.push_back(after);
    }
}

void Construction()
{
    Document doc(true);
    HypertextConstructionHelp& help = *doc.document->ConstructionHelp();
    const double builder = Median(31, [&] { help.InitializeProperties(doc.document->AttributeStorage()); });
    // Baseline: as many plain definitions made in a registry of their own.
    const double bare = Median(31, [] {
        Props props;
        for (int i = 0; i < 472; ++i)
            props.CreateBasicAttribute("Attribute" + std::to_string(i), Props::kRootName, true, Type::kString);
    });
    std::printf("builder: %.3f ms a document (goal < 1 ms: %s); 472 plain definitions alone: %.3f ms\n",
        builder * 1e3, Verdict(builder < 1e-3), bare * 1e3);

    // The whole construction's goal leaves the document's own members as much again as
    // the builder has.
    const double whole = Median(31, [] { Document made(true); });
    const double skipped = Median(31, [] { Document made(false); });
    std::printf("construction: %.3f ms a document with the table (goal < 2 ms: %s); %.3f ms without it\n",
        whole * 1e3, Verdict(whole < 2e-3), skipped * 1e3);
}

void NoteBuild()
{
    auto timeBuild = [](bool withTable) {
        Document doc(withTable);
        if (!withTable)
            DefineNoteOwnAttributes(*doc.document);
        std::vector<Node*> notes;
        notes.reserve(kNotes);
        const auto start = Clock::now();
        BuildNotes(*doc.document, notes);
        return bench::Seconds(start);
    };
    std::vector<double> with;
    std::vector<double> without;
    for (int round = 0; round < 5; ++round) {
        without.push_back(timeBuild(false));
        with.push_back(timeBuild(true));
    }
    std::sort(with.begin(), with.end());
    std::sort(without.begin(), without.end());
    const double ratio = with[2] / without[2];
    std::printf("build: %d notes in %.3f s with the table, %.3f s with only the nine own attributes: "
                "%.2fx (goal <= 1.1x: %s)\n",
        kNotes, with[2], without[2], ratio, Verdict(ratio <= 1.1));
}

void ComputedReads()
{
    Document doc(true);
    std::vector<Node*> notes;
    notes.reserve(kNotes);
    BuildNotes(*doc.document, notes);
    for (size_t i = 0; i < notes.size(); ++i) {
        NodeText(notes[i]).SetText("a few words of text");
        notes[i]->Set("Subtitle", "stored");
        if (i % 10 == 0)
            Node::Create("child", notes[i], nullptr, 0, 0);
    }
    DrainMainQueue();
    ValueRecyclingPool& pool = *doc.document->ValuePool();
    auto readsPerSecond = [&](const char* name, auto read) {
        constexpr int kReads = 2000000;
        const auto start = Clock::now();
        for (int i = 0; i < kReads; ++i)
            benchmark::DoNotOptimize(read(NodeFacade(notes[static_cast<size_t>(i) % notes.size()]), name));
        return kReads / bench::Seconds(start);
    };
    auto asText = [](const NodeFacade& note, const char* name) { return note.GetString(name); };
    auto asNumber = [](const NodeFacade& note, const char* name) { return note.GetLong(name); };
    const double bare = readsPerSecond("Subtitle", asText);
    const size_t pending = pool.PoolSize();
    const struct {
        const char* name;
        double rate;
    } figures[] = {{"ChildCount", readsPerSecond("ChildCount", asNumber)}, {"Path", readsPerSecond("Path", asText)},
        {"Text", readsPerSecond("Text", asText)}};
    const bool poolKept = pool.PoolSize() == pending;
    for (const auto& figure : figures)
        std::printf("reads: \"%s\" %.2f M/s (goal >= 2 M/s: %s); stored \"Subtitle\" %.2f M/s\n", figure.name,
            figure.rate / 1e6, Verdict(figure.rate >= 2e6), bare / 1e6);
    std::printf("recycling pool: %zu pending before the computed reads, %zu after (goal: no growth: %s)\n", pending,
        pool.PoolSize(), Verdict(poolKept));
}

} // namespace

int main()
{
    // The reads run first, on a heap no earlier document has fragmented.
    ComputedReads();
    Construction();
    NoteBuild();
    return 0;
}
