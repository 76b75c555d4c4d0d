// The note model at document scale: a document of 100,000 notes with 10 attribute values
// each (texts, numbers, dates, a colour). Prints the time to build it (goal: under 0.5 s),
// the peak memory per note, reads per second of the string and number getters by
// attribute name (goal: 5 million or more on one core), inherited reads through a chain
// of three prototypes, and 100,000 writes inside one change scope (one delivery; goal:
// 1 million or more per second).

#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/AttributeType.h"
#include "model/links/ChangeFacets.h"
#include "model/links/Changeable.h"
#include "model/links/StChanges.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/NodeFacade.h"
#include "platform/dispatch/MainQueue.h"
#include "tests/support/FakeVylDocument.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kNotes = 100000;

// Counts the batches delivered to it: a batch asks IsUpdateNeeded until the answer is yes,
// so the first question of a batch is the only one; each yes schedules one Update.
class CountingView : public Changeable {
public:
    bool IgnoringChanges() const override { return false; }
    void IgnoreChanges(bool) override {}
    std::string Kind() const override { return "bench"; }
    void RefreshText() override {}
    void RefreshLayout() override {}
    void Update() override { ++updates; }
    void WillDelete(const Node*) override {}
    void DocumentHasChanged() override {}
    bool IsUpdateNeeded(const Node*, uint64_t) override
    {
        ++batches;
        return true;
    }
    bool IsLayoutNeeded(const Node*, uint64_t) override { return false; }
    bool IsTextUpdateNeeded(const Node*, uint64_t) override { return false; }

    int batches = 0;
    int updates = 0;
};

// Runs the main queue until nothing is left, refreshes scheduled by deliveries included.
void DrainMainQueue()
{
    while (platform::MainQueue::RunPending() > 0) {}
}

// The bench's own attributes, which the built-in table does not define. A new user
// attribute records nothing when its value changes; these carry the value facet so that
// every write reaches the change record.
void AddUserAttributes(Hypertext& document)
{
    using Type = AttributeType::Type;
    const AttributeInfo info(&document);
    info.CreateBasicAttribute("Author", "User", true, Type::kString)->Changes(ChangeFacet::kValue);
    info.CreateBasicAttribute("Score", "User", true, Type::kNumber)->Changes(ChangeFacet::kValue);
}

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One document of kNotes notes under the root, each with ten values of its own: Name,
// Created, Modified, Xpos, Ypos (set when a note is made), Subtitle, Author, Score,
// StartDate and Color.
struct BenchModel {
    BenchModel() : object(boost::make_shared<FakeVylDocument>()), document(std::make_unique<Hypertext>())
    {
        AddUserAttributes(*document);
        document->SetDocument(object);
    }

    void Build()
    {
        StChanges batch(document.get());
        Node* root = document->Root();
        Node* after = nullptr;
        notes.reserve(kNotes);
        for (int i = 0; i < kNotes; ++i) {
            Node* note = Node::Create("note " + std::to_string(i), root, after, i % 100, i / 100);
            note->Set("Subtitle", "subtitle " + std::to_string(i % 1000));
            note->Set("Author", i % 2 ? "Ada" : "Grace");
            note->SetDouble("Score", i * 0.5);
            note->Set("StartDate", "2024-03-05T10:00:00+01:00");
            note->SetColor("Color", "#ff8000");
            notes.push_back(note);
            after = note;
        }
    }

    ~BenchModel()
    {
        platform::MainQueue::RunPending();
        document.reset();
        platform::MainQueue::RunPending();
    }

    boost::shared_ptr<FakeVylDocument> object;
    std::unique_ptr<Hypertext> document;
    std::vector<Node*> notes;
};

BenchModel& Model()
{
    static BenchModel* model = [] {
        auto* built = new BenchModel();
        const long before = PeakKilobytes();
        const auto start = std::chrono::steady_clock::now();
        built->Build();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        DrainMainQueue();
        const double bytesPerNote = (PeakKilobytes() - before) * 1024.0 / kNotes;
        std::printf("build: %d notes with 10 values each in %.3f s (goal < 0.5 s); peak memory %.0f bytes "
                    "per note\n",
            kNotes, elapsed.count(), bytesPerNote);
        return built;
    }();
    return *model;
}

void BM_ReadStringByName(benchmark::State& state)
{
    BenchModel& model = Model();
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NodeFacade(model.notes[next]).GetString("Author"));
        next = (next + 1) % model.notes.size();
    }
    state.counters["reads/s"]
        = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadStringByName);

void BM_ReadNumberByName(benchmark::State& state)
{
    BenchModel& model = Model();
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NodeFacade(model.notes[next]).GetDouble("Score"));
        next = (next + 1) % model.notes.size();
    }
    state.counters["reads/s"]
        = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadNumberByName);

// A note whose value comes from the third prototype up its chain.
void BM_ReadInheritedThroughThreePrototypes(benchmark::State& state)
{
    BenchModel& model = Model();
    Node* root = model.document->Root();
    Node* top = Node::Create("top prototype", root, nullptr, 0, 0);
    Node* middle = Node::Create("middle prototype", root, nullptr, 0, 0);
    Node* bottom = Node::Create("bottom prototype", root, nullptr, 0, 0);
    Node* instance = Node::Create("instance", root, nullptr, 0, 0);
    top->Set("Tags", "inherited;value");
    middle->SetPrototype(top, false);
    bottom->SetPrototype(middle, false);
    instance->SetPrototype(bottom, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(NodeFacade(instance).GetString("Tags"));
    state.counters["reads/s"]
        = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadInheritedThroughThreePrototypes);

void BM_WritesInOneChangeScope(benchmark::State& state)
{
    BenchModel& model = Model();
    // Deliveries left by the benchmarks before this one must not count as this one's.
    DrainMainQueue();
    CountingView view;
    model.object->AddView(&view);
    // Every scope writes numbers the notes do not hold yet, across repeated runs too: an
    // unchanged value records nothing.
    static double round = -1;
    for (auto _ : state) {
        {
            StChanges batch(model.document.get());
            for (Node* note : model.notes)
                note->SetDouble("Score", round);
        }
        state.PauseTiming();
        DrainMainQueue();
        round += 1;
        state.ResumeTiming();
    }
    model.object->RemoveView(&view);
    state.counters["writes/s"]
        = benchmark::Counter(static_cast<double>(state.iterations()) * kNotes, benchmark::Counter::kIsRate);
    const double scopes = static_cast<double>(state.iterations());
    state.counters["deliveries per scope"] = static_cast<double>(view.batches) / scopes;
    state.counters["updates per scope"] = static_cast<double>(view.updates) / scopes;
}
BENCHMARK(BM_WritesInOneChangeScope)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
