// The note model at document scale: a document of 100,000 notes with 10 attribute values
// each (texts, numbers, dates, a colour). Prints the time to build it on one thread (goal:
// at most 0.30 s) beside making the same values and the same number of allocations alone,
// the memory and the allocations a note takes beyond its values, counted by this program's
// own operator new (goal: at most 1,024 bytes, aim about 600), the same for 1,000,000
// notes (must not grow), reads per second of the string and number getters by attribute
// name and of a value inherited through three prototypes (goal: 5 million or more on one
// core) beside copying the same text from a plain list, and 100,000 writes inside one
// change scope (goal: 1 million or more per second, one delivery) beside writing the same
// numbers into a plain list.

#include "bench/BenchDocument.h"
#include "bench/BenchSupport.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/AttributeType.h"
#include "model/attributes/Value.h"
#include "model/links/ChangeFacets.h"
#include "model/links/Changeable.h"
#include "model/links/StChanges.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/NodeFacade.h"
#include "model/notes/NodeVector.h"
#include "model/notes/SelectionPolicy.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

// Every allocation of the program passes through these, so that the bench can say what a
// note costs: the blocks alive and their bytes as the allocator holds them (its usable
// size and the 8-byte size word before each block).
namespace {
constinit std::atomic<int64_t> gLiveBlocks{0};
constinit std::atomic<int64_t> gLiveBytes{0};

int64_t HeldBytes(void* block) { return static_cast<int64_t>(malloc_usable_size(block)) + 8; }
} // namespace

void* operator new(size_t size)
{
    void* block = std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    gLiveBlocks.fetch_add(1, std::memory_order_relaxed);
    gLiveBytes.fetch_add(HeldBytes(block), std::memory_order_relaxed);
    return block;
}

void operator delete(void* block) noexcept
{
    if (!block)
        return;
    gLiveBlocks.fetch_sub(1, std::memory_order_relaxed);
    gLiveBytes.fetch_sub(HeldBytes(block), std::memory_order_relaxed);
    std::free(block);
}

void operator delete(void* block, size_t) noexcept { operator delete(block); }

namespace {

using bench::Verdict;

constexpr int kNotes = 100000;
constexpr int kLargeNotes = 1000000;
constexpr int kReads = 5000000;
constexpr double kReadGoal = 5e6;
constexpr double kWriteGoal = 1e6;
constexpr double kBuildGoal = 0.30;
constexpr double kOverheadGoal = 1024;
constexpr double kOverheadAim = 600;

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

// The memory the process holds now, in bytes.
double ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

std::string SubtitleOf(int i) { return "subtitle " + std::to_string(i % 1000); }
const char* AuthorOf(int i) { return i % 2 ? "Ada" : "Grace"; }
constexpr const char* kStart = "2024-03-05T10:00:00+01:00";

// One document of kNotes notes under the root, each with ten values of its own: Name,
// Created, Modified, Xpos, Ypos (set when a note is made), Subtitle, Author, Score,
// StartDate and Color.
struct BenchModel : bench::BenchDocument {
    BenchModel() { AddUserAttributes(*document); }

    void Build(int count = kNotes)
    {
        StChanges batch(document.get());
        Node* root = document->Root();
        Node* after = nullptr;
        notes.reserve(count);
        for (int i = 0; i < count; ++i) {
            Node* note = Node::Create("note " + std::to_string(i), root, after, i % 100, i / 100);
            note->Set("Subtitle", SubtitleOf(i));
            note->Set("Author", AuthorOf(i));
            note->SetDouble("Score", i * 0.5);
            note->Set("StartDate", kStart);
            note->SetColor("Color", "#ff8000");
            notes.push_back(note);
            after = note;
        }
    }

    std::vector<Node*> notes;
};

// The baseline of the build: the same ten values of every note made and kept, with no
// note, document or change record around them.
std::vector<OwnedValue> MakeValuesAlone()
{
    std::vector<OwnedValue> values;
    values.reserve(static_cast<size_t>(kNotes) * 10);
    for (int i = 0; i < kNotes; ++i) {
        values.emplace_back(Value::ForString("note " + std::to_string(i)));
        values.emplace_back(Value::ForToday());
        values.emplace_back(Value::ForToday());
        values.emplace_back(Value::ForDouble(i % 100));
        values.emplace_back(Value::ForDouble(i / 100));
        values.emplace_back(Value::ForString(SubtitleOf(i)));
        values.emplace_back(Value::ForString(AuthorOf(i)));
        values.emplace_back(Value::ForDouble(i * 0.5));
        values.emplace_back(Value::ForDate(kStart));
        values.emplace_back(Value::ForColor("#ff8000"));
    }
    return values;
}

// What the allocator holds, in blocks and bytes.
struct Held {
    double blocks = 0;
    double bytes = 0;

    static Held Now()
    {
        return {static_cast<double>(gLiveBlocks.load()), static_cast<double>(gLiveBytes.load())};
    }
    Held Since(const Held& before, int notes) const
    {
        return {(blocks - before.blocks) / notes, (bytes - before.bytes) / notes};
    }
};

// What a note costs beyond its values, measured on a model of count notes.
struct NoteCost {
    double seconds = 0;
    double resident = 0;
    Held held;
};

NoteCost Measure(BenchModel& model, int count)
{
    NoteCost cost;
    const double before = ResidentBytes();
    const Held heldBefore = Held::Now();
    const auto start = bench::Clock::now();
    model.Build(count);
    cost.seconds = bench::Seconds(start);
    bench::DrainMainQueue();
    cost.resident = (ResidentBytes() - before) / count;
    cost.held = Held::Now().Since(heldBefore, count);
    return cost;
}

// The values alone, as the allocator holds them, a note.
struct ValuesCost {
    double resident = 0;
    Held held;
};

void PrintOverhead(const char* run, const NoteCost& cost, const ValuesCost& values)
{
    const double blocks = cost.held.blocks - values.held.blocks;
    const double bytes = cost.held.bytes - values.held.bytes;
    std::printf("memory (%s): %.0f bytes in %.1f blocks a note, the values alone %.0f in %.1f: %.0f bytes in %.1f "
                "blocks beyond them (goal <= %.0f: %s; aim %.0f: %s)\n",
        run, cost.held.bytes, cost.held.blocks, values.held.bytes, values.held.blocks, bytes, blocks, kOverheadGoal,
        Verdict(bytes <= kOverheadGoal), kOverheadAim, Verdict(bytes <= kOverheadAim));
    const double resident = cost.resident - values.resident;
    std::printf("resident (%s): %.0f bytes a note, the values alone %.0f: %.0f beyond them (goal <= %.0f: %s)\n", run,
        cost.resident, values.resident, resident, kOverheadGoal, Verdict(resident <= kOverheadGoal));
}

// The bare build: the same values and, for every note, as many blocks of the same bytes
// as the note took beyond them, made and kept with nothing else around them.
double BareBuild(const Held& beyond)
{
    const int blocks = static_cast<int>(beyond.blocks + 0.5);
    const size_t size = blocks > 0 ? static_cast<size_t>(beyond.bytes / blocks) : 0;
    std::vector<std::unique_ptr<char[]>> kept;
    kept.reserve(static_cast<size_t>(kNotes) * static_cast<size_t>(blocks));
    const auto start = bench::Clock::now();
    std::vector<OwnedValue> values = MakeValuesAlone();
    for (int i = 0; i < kNotes; ++i) {
        for (int b = 0; b < blocks; ++b)
            kept.emplace_back(new char[size]);
    }
    return bench::Seconds(start);
}

// The first model's figures, which the larger one is held against.
struct FirstRun {
    NoteCost cost;
    ValuesCost values;
};

FirstRun BuildAndMemory(BenchModel& model)
{
    const NoteCost cost = Measure(model, kNotes);

    ValuesCost values;
    double valuesTime = 0;
    {
        const double valuesBefore = ResidentBytes();
        const Held heldBefore = Held::Now();
        const auto valuesStart = bench::Clock::now();
        std::vector<OwnedValue> made = MakeValuesAlone();
        valuesTime = bench::Seconds(valuesStart);
        values.held = Held::Now().Since(heldBefore, kNotes);
        values.resident = (ResidentBytes() - valuesBefore) / kNotes;
    }

    const Held beyond{cost.held.blocks - values.held.blocks, cost.held.bytes - values.held.bytes};
    const double bare = BareBuild(beyond);
    std::printf("build: %d notes with 10 values each in %.3f s (goal <= %.2f s: %s); the same values and blocks "
                "alone %.3f s (%.1f times that); the values alone %.3f s\n",
        kNotes, cost.seconds, kBuildGoal, Verdict(cost.seconds <= kBuildGoal), bare, cost.seconds / bare, valuesTime);
    PrintOverhead("100,000 notes", cost, values);
    return {cost, values};
}

// A model ten times as large: what a note costs beyond its values must not grow.
void LargeModel(const FirstRun& first)
{
    BenchModel model;
    const NoteCost large = Measure(model, kLargeNotes);
    PrintOverhead("1,000,000 notes", large, first.values);
    const double smallBytes = first.cost.held.bytes - first.values.held.bytes;
    const double largeBytes = large.held.bytes - first.values.held.bytes;
    std::printf("growth: %.0f bytes a note beyond the values at 1,000,000 notes, %.0f at 100,000 in the same run "
                "(goal: no more: %s)\n",
        largeBytes, smallBytes, Verdict(largeBytes <= smallBytes + 1));
}

void PrintReads(const char* what, double rate, double bare)
{
    std::printf("reads: %s %.2f M/s (goal >= %.0f M/s: %s); the same text copied from a plain list %.2f M/s\n",
        what, rate / 1e6, kReadGoal / 1e6, Verdict(rate >= kReadGoal), bare / 1e6);
}

void Reads(BenchModel& model)
{
    const std::vector<Node*>& notes = model.notes;
    const size_t count = notes.size();
    std::vector<std::string> authors;
    for (int i = 0; i < kNotes; ++i)
        authors.emplace_back(AuthorOf(i));
    const double bare = bench::PerSecond(kReads, [&](int i) {
        std::string copy = authors[static_cast<size_t>(i) % count];
        benchmark::DoNotOptimize(copy);
    });
    PrintReads("\"Author\" by name", bench::PerSecond(kReads, [&](int i) {
        benchmark::DoNotOptimize(NodeFacade(notes[static_cast<size_t>(i) % count]).GetString("Author"));
    }), bare);
    PrintReads("\"Score\" by name", bench::PerSecond(kReads, [&](int i) {
        benchmark::DoNotOptimize(NodeFacade(notes[static_cast<size_t>(i) % count]).GetDouble("Score"));
    }), bare);

    // A note whose value comes from the third prototype up its chain.
    Node* root = model.document->Root();
    Node* top = Node::Create("top prototype", root, nullptr, 0, 0);
    Node* middle = Node::Create("middle prototype", root, nullptr, 0, 0);
    Node* bottom = Node::Create("bottom prototype", root, nullptr, 0, 0);
    Node* instance = Node::Create("instance", root, nullptr, 0, 0);
    top->Set("Tags", "inherited;value");
    middle->SetPrototype(top, false);
    bottom->SetPrototype(middle, false);
    instance->SetPrototype(bottom, false);
    PrintReads("\"Tags\" through three prototypes", bench::PerSecond(kReads, [&](int) {
        benchmark::DoNotOptimize(NodeFacade(instance).GetString("Tags"));
    }), bare);
}

void Writes(BenchModel& model)
{
    // Deliveries left by the work before this one must not count as this one's.
    bench::DrainMainQueue();
    CountingView view;
    model.object->AddView(&view);
    constexpr int kScopes = 5;
    // Every scope writes numbers the notes do not hold yet: an unchanged value records
    // nothing.
    double round = -1;
    double seconds = 0;
    for (int scope = 0; scope < kScopes; ++scope, round -= 1) {
        const auto start = bench::Clock::now();
        {
            StChanges batch(model.document.get());
            for (Node* note : model.notes)
                note->SetDouble("Score", round);
        }
        seconds += bench::Seconds(start);
        bench::DrainMainQueue();
    }
    const int written = view.batches;
    const int updated = view.updates;
    // Baseline of the deliveries: scopes that write nothing deliver nothing.
    for (int scope = 0; scope < kScopes; ++scope) {
        StChanges batch(model.document.get());
    }
    bench::DrainMainQueue();
    const int empty = view.batches - written;
    model.object->RemoveView(&view);
    std::vector<double> plain(model.notes.size());
    const double bare = bench::PerSecond(kScopes * kNotes, [&](int i) {
        plain[static_cast<size_t>(i) % plain.size()] = i;
        benchmark::DoNotOptimize(plain.data());
    });
    const double rate = kScopes * kNotes / seconds;
    std::printf("writes: %.2f M/s in one change scope (goal >= %.0f M/s: %s); into a plain list %.2f M/s\n",
        rate / 1e6, kWriteGoal / 1e6, Verdict(rate >= kWriteGoal), bare / 1e6);
    std::printf("deliveries: %.2f a scope, %.2f updates (goal 1: %s); %.2f a scope that writes nothing\n",
        static_cast<double>(written) / kScopes, static_cast<double>(updated) / kScopes,
        Verdict(written == kScopes && updated == kScopes), static_cast<double>(empty) / kScopes);
}

// 100,000 empty scopes nested in one batch (goal: at most 10 ms) beside moving a plain
// atomic count as often, and selecting all 100,000 notes in one call (goal: at most 50 ms)
// beside putting them into a plain hash set.
void ScopesAndSelection(BenchModel& model)
{
    constexpr double kScopesGoal = 0.010;
    constexpr double kSelectGoal = 0.050;
    bench::DrainMainQueue();
    Hypertext* document = model.document.get();
    const double scopes = bench::Median(5, [&] {
        StChanges batch(document);
        for (int i = 0; i < kNotes; ++i) {
            StChanges nested(document);
        }
    });
    bench::DrainMainQueue();
    std::atomic<int64_t> count{0};
    const double bareCount = bench::Median(5, [&] {
        for (int i = 0; i < kNotes; ++i) {
            count.fetch_add(1);
            count.fetch_sub(1);
        }
    });
    std::printf("scopes: %d empty nested scopes in %.2f ms (goal <= %.0f ms: %s); a plain atomic count %.2f ms\n",
        kNotes, scopes * 1e3, kScopesGoal * 1e3, Verdict(scopes <= kScopesGoal), bareCount * 1e3);

    NodeVector all;
    for (Node* note : model.notes)
        all.Add(note);
    SelectionPolicy* selection = document->Selection();
    const auto start = bench::Clock::now();
    selection->SetSelection(all, false);
    const double select = bench::Seconds(start);
    const int64_t selected = selection->SelectionCount();
    selection->ClearSelection();
    bench::DrainMainQueue();
    const double bareSet = bench::Median(5, [&] {
        std::unordered_set<const Node*> set;
        for (Node* note : model.notes)
            set.insert(note);
        benchmark::DoNotOptimize(set);
    });
    std::printf("selection: %lld notes selected in %.2f ms (goal <= %.0f ms: %s); a plain hash set %.2f ms\n",
        static_cast<long long>(selected), select * 1e3, kSelectGoal * 1e3, Verdict(select <= kSelectGoal),
        bareSet * 1e3);
}

} // namespace

int main()
{
    BenchModel model;
    const FirstRun first = BuildAndMemory(model);
    Reads(model);
    Writes(model);
    ScopesAndSelection(model);
    LargeModel(first);
    return 0;
}
