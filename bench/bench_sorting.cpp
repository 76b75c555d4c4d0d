// Sorting notes by attribute values: 10,000 children of one container ordered by "Name"
// then "Created" through the comparator's sort, which reads every note's keys once and
// sorts that snapshot (goal: at most 2 times a std::stable_sort of the same keys taken out
// beforehand, measured in the same run). The pairwise form, which reads the values at
// every comparison, is printed beside them for scale.

#include "bench/BenchDocument.h"
#include "bench/BenchSupport.h"
#include "foundation/time/STime.h"
#include "model/attributes/AttributeValueComparator.h"
#include "model/attributes/Props.h"
#include "model/attributes/ValueText.h"
#include "model/links/StChanges.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"


#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using bench::DrainMainQueue;
using Document = bench::BenchDocument;
using bench::Median;
using bench::Verdict;

constexpr int kNotes = 10000;
constexpr int kRuns = 15;

// Children in a shuffled order; every name is shared by four notes, so "Created" decides
// among them.
std::vector<Node*> BuildChildren(Hypertext& document)
{
    std::vector<Node*> notes;
    StChanges batch(&document);
    Node* after = nullptr;
    const STime start(12, 1, 2020);
    for (int i = 0; i < kNotes; ++i) {
        after = Node::Create("note " + std::to_string((i * 7919) % (kNotes / 4)), document.Root(), after, 0, 0);
        after->SetTime("Created", start.AddSeconds(60.0 * ((i * 37) % kNotes)));
        notes.push_back(after);
    }
    std::shuffle(notes.begin(), notes.end(), std::mt19937(42));
    return notes;
}

// The same keys as plain data, for the baseline.
struct Keys {
    std::string name;
    STime created;
    NodeID id;
    Node* note;
};

bool KeysBefore(const Keys* a, const Keys* b)
{
    if (const int r = ValueText::CompareLocalized(a->name, b->name, false); r != 0)
        return r < 0;
    if (!(a->created == b->created))
        return a->created < b->created;
    return a->id < b->id;
}

} // namespace

int main()
{
    Document doc;
    const std::vector<Node*> notes = BuildChildren(*doc.document);
    DrainMainQueue();
    const Props& props = *doc.document->AttributeStorage();
    const AttributeValueComparator comparator(
        props.GetAttribute("Name"), props.GetAttribute("Created"), false, false, "", "");

    std::vector<Keys> keys;
    keys.reserve(notes.size());
    for (Node* note : notes)
        keys.push_back(Keys{note->GetString("Name"), note->GetDate("Created"), note->GetID(), note});

    std::vector<Node*> bySnapshot;
    const double snapshot = Median(kRuns, [&] {
        bySnapshot = notes;
        comparator.Sort(bySnapshot);
    });
    std::vector<const Keys*> byKeys;
    const double bare = Median(kRuns, [&] {
        byKeys.clear();
        for (const Keys& k : keys)
            byKeys.push_back(&k);
        std::stable_sort(byKeys.begin(), byKeys.end(), KeysBefore);
    });
    std::vector<Node*> pairwise;
    const double perComparison = Median(3, [&] {
        pairwise = notes;
        std::stable_sort(pairwise.begin(), pairwise.end(), [&](Node* a, Node* b) { return comparator(a, b); });
    });
    DrainMainQueue();

    const bool same = std::equal(bySnapshot.begin(), bySnapshot.end(), byKeys.begin(), byKeys.end(),
                          [](Node* note, const Keys* k) { return note == k->note; })
        && bySnapshot == pairwise;
    const double ratio = snapshot / bare;
    std::printf("sorting: %d children by \"Name\" then \"Created\" in %.2f ms; std::stable_sort of the keys "
                "taken out beforehand %.2f ms: %.2fx (goal <= 2x: %s)\n",
        kNotes, snapshot * 1e3, bare * 1e3, ratio, Verdict(ratio <= 2.0));
    std::printf("sorting: reading the values at every comparison instead: %.2f ms; all three orders %s\n",
        perComparison * 1e3, same ? "agree" : "DIFFER");
    return same ? 0 : 1;
}
