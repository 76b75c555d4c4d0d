// The note model at document scale: a document of 100,000 notes with 10 attribute values
// each (texts, numbers, dates, a colour). Prints the time to build it (goal: under 0.5 s)
// beside making the same values alone, the memory a note takes beyond its values (goal:
// at most 1,024 bytes), reads per second of the string and number getters by attribute
// name and of a value inherited through three prototypes (goal: 5 million or more on one
// core) beside copying the same text from a plain list, and 100,000 writes inside one
// change scope (goal: 1 million or more per second, one delivery) beside writing the same
// numbers into a plain list.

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
#include "tests/support/FakeVylDocument.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::Verdict;

constexpr int kNotes = 100000;
constexpr int kReads = 5000000;
constexpr double kReadGoal = 5e6;
constexpr double kWriteGoal = 1e6;
constexpr double kBuildGoal = 0.5;
constexpr double kOverheadGoal = 1024;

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
            note->Set("Subtitle", SubtitleOf(i));
            note->Set("Author", AuthorOf(i));
            note->SetDouble("Score", i * 0.5);
            note->Set("StartDate", kStart);
            note->SetColor("Color", "#ff8000");
            notes.push_back(note);
            after = note;
        }
    }

    ~BenchModel()
    {
        bench::DrainMainQueue();
        document.reset();
        bench::DrainMainQueue();
    }

    boost::shared_ptr<FakeVylDocument> object;
    std::unique_ptr<Hypertext> document;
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

void BuildAndMemory(BenchModel& model)
{
    const double before = ResidentBytes();
    const auto start = bench::Clock::now();
    model.Build();
    const double build = bench::Seconds(start);
    bench::DrainMainQueue();
    const double perNote = (ResidentBytes() - before) / kNotes;

    const double valuesBefore = ResidentBytes();
    const auto valuesStart = bench::Clock::now();
    std::vector<OwnedValue> values = MakeValuesAlone();
    const double valuesTime = bench::Seconds(valuesStart);
    const double valuesPerNote = (ResidentBytes() - valuesBefore) / kNotes;

    std::printf("build: %d notes with 10 values each in %.3f s (goal < %.1f s: %s); the values alone %.3f s\n",
        kNotes, build, kBuildGoal, Verdict(build < kBuildGoal), valuesTime);
    const double overhead = perNote - valuesPerNote;
    std::printf("memory: %.0f bytes a note, the values alone %.0f: %.0f beyond them (goal <= %.0f: %s)\n", perNote,
        valuesPerNote, overhead, kOverheadGoal, Verdict(overhead <= kOverheadGoal));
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

} // namespace

int main()
{
    BenchModel model;
    BuildAndMemory(model);
    Reads(model);
    Writes(model);
    return 0;
}
