// Finding notes in a document of 100,000 notes in 1,000 containers, each figure beside a
// bare baseline measured in the same run: resolving a three-step absolute address (goal:
// at least 500,000 a second) and a plain name while the name table is valid (goal: at
// least 500,000 a second), finding a note by identifier and creator (goal: at least
// 5 million a second), and rebuilding the name table (goal: under 50 ms) while another
// thread goes on looking notes up.

#include "bench/BenchDocument.h"
#include "bench/BenchSupport.h"
#include "foundation/scan/Concat.h"
#include "model/links/HTPath.h"
#include "model/links/NodeFinder.h"
#include "model/links/NodeIndex.h"
#include "model/links/StChanges.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/NodeFacade.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

using bench::Median;
using bench::PerSecond;
using bench::Verdict;

constexpr int kContainers = 1000;
// Each container holds its notes; the first of them holds one more, "Leaf".
constexpr int kPerContainer = 98;
constexpr int kCalls = 1000000;
constexpr int kRuns = 5;
constexpr double kPathGoal = 5e5;
constexpr double kNameGoal = 5e5;
constexpr double kFindGoal = 5e6;
constexpr double kRebuildGoal = 0.050;
// A stride through the notes that touches them out of document order.
constexpr size_t kStride = 7919;

std::string ContainerName(int container) { return Concat({"C", std::to_string(container)}); }

std::string NoteName(int container, int note)
{
    return Concat({"C", std::to_string(container), "N", std::to_string(note)});
}

struct Finding {
    Finding()
    {
        Hypertext* document = owner.document.get();
        const StChanges batch(document);
        Node* lastContainer = nullptr;
        for (int c = 0; c < kContainers; ++c) {
            lastContainer = Node::Create(ContainerName(c), document->Root(), lastContainer, 0, 0);
            Node* last = nullptr;
            for (int n = 0; n < kPerContainer; ++n) {
                last = Node::Create(NoteName(c, n), lastContainer, last, 0, 0);
                notes.push_back(last);
                if (n == 0)
                    leaves.push_back(Node::Create("Leaf", last, nullptr, 0, 0));
            }
        }
    }
    ~Finding() { bench::DrainMainQueue(); }
    Hypertext* Document() const { return owner.document.get(); }
    NodeIndex& Index() const { return *owner.document->GetIndex(); }

    bench::BenchDocument owner;
    std::vector<Node*> notes;
    std::vector<Node*> leaves;
};

void AbsolutePaths(Finding& finding)
{
    // Steps go to the index's child table, valid as after the index queue has run.
    finding.Index().UpdateIfNeeded();
    std::vector<std::string> paths;
    for (int c = 0; c < kContainers; ++c)
        paths.push_back(Concat({"/", ContainerName(c), "/", NoteName(c, 0), "/Leaf"}));
    Node* root = finding.Document()->Root();
    size_t misses = 0;
    const double rate = PerSecond(kCalls, [&](int i) {
        const size_t c = static_cast<size_t>(i) * kStride % paths.size();
        misses += HTPath(paths[c]).Get(root) != finding.leaves[c];
    });
    // The bare walk: the same three children found by name, with nothing parsed.
    const double bare = PerSecond(kCalls, [&](int i) {
        const size_t c = static_cast<size_t>(i) * kStride % paths.size();
        const Node* container = NodeFacade(root).ChildNamed(ContainerName(static_cast<int>(c)));
        const Node* note = NodeFacade(container).ChildNamed(NoteName(static_cast<int>(c), 0));
        benchmark::DoNotOptimize(NodeFacade(note).ChildNamed("Leaf"));
    });
    std::printf("absolute address: %.0f /s (goal >= %.0f: %s), %zu wrong; a bare walk by child names %.0f /s\n",
        rate, kPathGoal, Verdict(rate >= kPathGoal && misses == 0), misses, bare);
}

void PlainNames(Finding& finding)
{
    finding.Index().UpdateIfNeeded();
    std::vector<std::string> names;
    for (const Node* note : finding.notes)
        names.push_back(note->Name());
    // A context without children, so that the name goes to the index.
    const Node* context = finding.leaves.front();
    size_t misses = 0;
    const double rate = PerSecond(kCalls, [&](int i) {
        const size_t n = static_cast<size_t>(i) * kStride % names.size();
        misses += HTPath(names[n]).Get(context) != finding.notes[n];
    });
    std::map<std::string, Node*, std::less<>> bareTable;
    for (size_t n = 0; n < names.size(); ++n)
        bareTable.emplace(names[n], finding.notes[n]);
    const double bare = PerSecond(kCalls, [&](int i) {
        benchmark::DoNotOptimize(bareTable.find(names[static_cast<size_t>(i) * kStride % names.size()]));
    });
    std::printf("plain name, valid table: %.0f /s (goal >= %.0f: %s), %zu wrong; a bare ordered map %.0f /s\n", rate,
        kNameGoal, Verdict(rate >= kNameGoal && misses == 0 && !finding.Index().NeedsUpdate()), misses, bare);
}

void Identifiers(const Finding& finding)
{
    // The lookups in stride order, laid out in advance: the benchmark's own reads run in
    // sequence, the lookups hop over the whole table.
    struct Probe {
        uint32_t number;
        std::string_view creator;
        const Node* expected;
    };
    std::vector<Probe> probes;
    std::unordered_map<uint32_t, Node*> bareMap;
    for (size_t i = 0; i < finding.notes.size(); ++i) {
        const Node* note = finding.notes[i * kStride % finding.notes.size()];
        probes.push_back({note->GetID().GetID(), note->GetID().CreatorView(), note});
        bareMap.emplace(note->GetID().GetID(), const_cast<Node*>(note));
    }
    const NodeFinder finder(finding.Document());
    size_t misses = 0;
    const double rate = PerSecond(kCalls * 5, [&](int i) {
        const Probe& probe = probes[static_cast<size_t>(i) % probes.size()];
        misses += finder.Find(probe.number, probe.creator) != probe.expected;
    });
    const double bare = PerSecond(kCalls * 5, [&](int i) {
        benchmark::DoNotOptimize(bareMap.find(probes[static_cast<size_t>(i) % probes.size()].number));
    });
    std::printf("identifier and creator: %.2f M/s (goal >= %.0f M/s: %s), %zu wrong; a bare hash map %.2f M/s\n",
        rate / 1e6, kFindGoal / 1e6, Verdict(rate >= kFindGoal && misses == 0), misses, bare / 1e6);
}

void Rebuilds(Finding& finding)
{
    const NodeFinder finder(finding.Document());
    std::atomic<bool> stop{false};
    std::atomic<size_t> during{0};
    Node* renamed = finding.notes.back();
    std::thread looking([&] {
        size_t i = 0;
        while (!stop.load()) {
            Node* expected = finding.notes[++i * kStride % finding.notes.size()];
            benchmark::DoNotOptimize(finder.Find(expected->GetID().GetID(), expected->GetID().CreatorView()));
            during.fetch_add(1, std::memory_order_relaxed);
        }
    });
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        // A rename makes the table stale; the rebuild runs off the main thread, as on the
        // index queue.
        renamed->SetName("renamed " + std::to_string(run));
        std::thread rebuilding([&] {
            const auto start = bench::Clock::now();
            finding.Index().UpdateIfNeeded();
            times.push_back(bench::Seconds(start));
        });
        rebuilding.join();
    }
    std::sort(times.begin(), times.end());
    const double rebuilt = times[times.size() / 2];
    stop.store(true);
    looking.join();
    const NodeVector snapshot = finding.Document()->TreeSnapshot();
    const double bare = Median(kRuns, [&] {
        size_t bytes = 0;
        for (Node* note : snapshot)
            bytes += note->Name().size();
        benchmark::DoNotOptimize(bytes);
    });
    const bool valid = !finding.Index().NeedsUpdate() && finder.FindNodeNamed(renamed->Name()) == renamed;
    std::printf("name-table rebuild: %.1f ms (goal < %.0f ms: %s) with %zu lookups by identifier on another thread "
                "meanwhile; a bare walk reading every name %.1f ms\n",
        rebuilt * 1e3, kRebuildGoal * 1e3, Verdict(rebuilt < kRebuildGoal && valid), during.load(), bare * 1e3);
}

} // namespace

int main()
{
    Finding finding;
    bench::DrainMainQueue();
    std::printf("document: %lld notes in %d containers\n", static_cast<long long>(finding.Index().count()),
        kContainers);
    AbsolutePaths(finding);
    PlainNames(finding);
    Identifiers(finding);
    Rebuilds(finding);
    return 0;
}
