// Finding a free place for a note next to a neighbour among 10,000 children of one
// container packed in a grid, so that the search tries all its 50 rows before it falls
// back below the children (goal: under 10 ms per search, the quadtree of the children
// built inside each search). A bare walk over the children reading their rectangles is
// printed beside it for scale.

#include "bench/BenchDocument.h"
#include "bench/BenchSupport.h"
#include "model/links/StChanges.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/NodeFacade.h"
#include "model/notes/NodePosition.h"

#include <cstdio>
#include <string>

namespace {

using bench::DrainMainQueue;
using bench::Median;
using bench::Verdict;

constexpr int kColumns = 100;
constexpr int kRows = 100;
constexpr int kRuns = 21;
constexpr double kGoalSeconds = 0.010;

// A grid of 4 by 2 notes, 0.5 apart: every row the search tries is full.
Node* BuildGrid(Hypertext& document)
{
    Node* container = Node::Create("container", document.Root(), nullptr, 0, 0);
    const StChanges batch(&document);
    Node* after = nullptr;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            after = Node::Create("n", container, after, column * 4.5, row * 2.5);
            after->SetDouble("Width", 4);
            after->SetDouble("Height", 2);
        }
    }
    return container;
}

} // namespace

int main()
{
    bench::BenchDocument doc;
    Node* container = BuildGrid(*doc.document);
    Node* newcomer = Node::Create("newcomer", doc.document->Root(), container, 0, 0);
    DrainMainQueue();
    Node* neighbour = container->Son();

    SPoint place;
    const double search
        = Median(kRuns, [&] { place = NodePosition(newcomer).FindAPlaceNear(neighbour, nullptr); });
    double sum = 0;
    const double walk = Median(kRuns, [&] {
        NodeFacade(container).ApplyToChildren(
            [&](Node* child) { sum += NodePosition(child).GetMapRect().Right(); });
    });

    std::printf("placement: FindAPlaceNear among %d children, quadtree included, %.3f ms (goal < %.0f ms: %s); "
                "a bare walk reading every child's rectangle %.3f ms; place found (%g, %g)\n",
        kColumns * kRows, search * 1e3, kGoalSeconds * 1e3, Verdict(search < kGoalSeconds), walk * 1e3, place.x,
        place.y);
    return sum > 0 ? 0 : 1;
}
