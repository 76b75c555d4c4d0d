// The note model at document scale: a document of 100,000 notes with 10 attribute values
// each (texts, numbers, dates, a colour). Prints the time to build it (goal: under 0.5 s),
// the peak memory per note, reads per second of the string and number getters by
// attribute name (goal: 5 million or more on one core), inherited reads through a chain
// of three prototypes, and 100,000 writes inside one change scope (one delivery; goal:
// 1 million or more per second).

#include "model/attributes/AttributeType.h"
#include "model/attributes/Props.h"
#include "model/links/Changeable.h"
#include "model/links/StChanges.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/NodeFacade.h"
#include "model/notes/VylDocument.h"
#include "platform/dispatch/MainQueue.h"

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

// The least document object a document needs to batch and deliver its changes.
class BenchDocument : public VylDocument {
public:
    std::string UUID() const override { return "bench"; }
    bool IsClosing() const override { return false; }
    void OpenAsUntitled() override {}
    void SetModified(bool) override {}
    void UpdateChangeCount(int32_t) override {}
    boost::shared_ptr<platform::OperationQueue> AgentQueue() const override { return {}; }
    boost::shared_ptr<platform::SerialQueue> WorkQueue() const override { return {}; }
    void UpdateAgent(Node*) override {}
    void UpdateRule(Node*) override {}
    void AddView(Changeable* view) override { views.Add(view); }
    void RemoveView(Changeable* view) override { views.Remove(view); }
    ChangeableList Changeables() const override { return views; }
    bool IsValid(const Changeable* view) const override { return views.Has(view); }
    void ExecuteForView(Changeable* view, const std::function<void(Changeable*)>& block) override
    {
        if (views.Has(view))
            block(view);
    }

    ChangeableList views;
};

// Counts the batches it is asked about.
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
    bool IsUpdateNeeded(const Node*, uint64_t) override { return true; }
    bool IsLayoutNeeded(const Node*, uint64_t) override { return false; }
    bool IsTextUpdateNeeded(const Node*, uint64_t) override { return false; }

    int updates = 0;
};

void DefineAttributes(Hypertext& document)
{
    using Type = AttributeType::Type;
    struct Definition {
        const char* name;
        Type type;
    };
    const Definition definitions[] = {
        {"Name", Type::kString},
        {"ID", Type::kUnsigned},
        {"Creator", Type::kString},
        {"Created", Type::kDate},
        {"Modified", Type::kDate},
        {"Xpos", Type::kNumber},
        {"Ypos", Type::kNumber},
        {"Width", Type::kNumber},
        {"Height", Type::kNumber},
        {"ReadOnly", Type::kBoolean},
        {"Lock", Type::kBoolean},
        {"Sort", Type::kString},
        {"Subtitle", Type::kString},
        {"Author", Type::kString},
        {"Score", Type::kNumber},
        {"StartDate", Type::kDate},
        {"Color", Type::kColor},
        {"Tags", Type::kSet},
    };
    Props* props = document.AttributeStorage();
    for (const Definition& definition : definitions)
        props->CreateBasicAttribute(definition.name, Props::kRootName, true, definition.type);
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
    BenchModel() : object(boost::make_shared<BenchDocument>()), document(std::make_unique<Hypertext>())
    {
        DefineAttributes(*document);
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

    boost::shared_ptr<BenchDocument> object;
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
        platform::MainQueue::RunPending();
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
    CountingView view;
    model.object->AddView(&view);
    double round = 0;
    for (auto _ : state) {
        {
            StChanges batch(model.document.get());
            for (Node* note : model.notes)
                note->SetDouble("Score", round);
        }
        state.PauseTiming();
        platform::MainQueue::RunPending();
        round += 1;
        state.ResumeTiming();
    }
    model.object->RemoveView(&view);
    state.counters["writes/s"]
        = benchmark::Counter(static_cast<double>(state.iterations()) * kNotes, benchmark::Counter::kIsRate);
    state.counters["deliveries per scope"]
        = static_cast<double>(view.updates) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WritesInOneChangeScope)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
