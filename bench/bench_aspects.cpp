// Two hot paths of the note aspects, each beside a bare baseline measured in the same run:
// the display name of 100,000 notes that have no display expression (goal: at least 3
// million names a second), and the sorting step of one change delivery over a
// 100,000-note document without a sorted container (goal: at most 1.5 times a bare walk
// over the document that reads "Sort" of every note).

#include "bench/BenchDocument.h"
#include "bench/BenchSupport.h"
#include "model/links/StChanges.h"
#include "model/notes/HypertextFacade.h"
#include "model/notes/Node.h"
#include "model/notes/NodeActions.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using bench::Median;
using bench::Verdict;

constexpr int kContainers = 1000;
constexpr int kChildrenEach = 99;
constexpr int kRuns = 9;

// 1,000 containers of 99 children each under the root: 100,000 notes with the root.
std::vector<Node*> BuildDocument(Hypertext& document)
{
    std::vector<Node*> notes;
    const StChanges batch(&document);
    Node* container = nullptr;
    for (int c = 0; c < kContainers; ++c) {
        container = Node::Create("container " + std::to_string(c), document.Root(), container, 0, 0);
        notes.push_back(container);
        Node* child = nullptr;
        for (int i = 0; i < kChildrenEach; ++i) {
            child = Node::Create("note " + std::to_string(i), container, child, 0, 0);
            notes.push_back(child);
        }
    }
    return notes;
}

} // namespace

int main()
{
    bench::BenchDocument fixture;
    Hypertext& document = *fixture.document;
    const std::vector<Node*> notes = BuildDocument(document);
    bench::DrainMainQueue();
    const double count = static_cast<double>(notes.size());

    size_t sink = 0;
    const double names = Median(kRuns, [&] {
        for (Node* note : notes)
            sink += note->Name().size();
    });
    const double displayNames = Median(kRuns, [&] {
        for (Node* note : notes)
            sink += note->DisplayName().size();
    });
    const double perSecond = count / displayNames;
    std::printf("display names: %.0f notes without a display expression %.2f M/s (goal >= 3 M/s: %s); "
                "Name alone %.2f M/s\n",
        count, perSecond / 1e6, Verdict(perSecond >= 3e6), count / names / 1e6);

    const HypertextFacade walk(&document);
    const double bareWalk = Median(kRuns, [&] {
        walk.Apply([&](Node* note) { sink += note->GetString("Sort").size(); });
    });
    const double sortStep = Median(kRuns, [&] { walk.Apply([](Node* note) { NodeActions(note).SortNow(); }); });
    std::printf("delivery sort step: %.0f notes, no sorted container, %.2f ms, %.2f times the bare walk "
                "(goal <= 1.5 times: %s); a bare walk reading \"Sort\" %.2f ms\n",
        count + 1, sortStep * 1e3, sortStep / bareWalk, Verdict(sortStep <= 1.5 * bareWalk), bareWalk * 1e3);
    return sink == 0 ? 1 : 0;
}
