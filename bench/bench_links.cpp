// The links of a document of 100,000 notes and 100,000 links, each figure beside a bare
// baseline measured in the same run: building the links from the parsed links section
// (goal: at most 3 times a single-threaded pass that only reads every element into a
// record), the visible outbound links of a note (goal: at least 3 million a second on one
// core, and at least 4 times that on 8 threads, beside copying the same links from a plain
// per-note list), and writing the links section (goal: at most 2 times a bare writer pass
// that writes the same attributes).

#include "bench/BenchSupport.h"
#include "foundation/xml/XMLItem.h"
#include "foundation/xml/XMLReader.h"
#include "foundation/xml/XMLWriter.h"
#include "model/links/Link.h"
#include "model/links/LinkBundle.h"
#include "model/links/LinkManager.h"
#include "model/links/LinkRecord.h"
#include "model/links/NodeLinks.h"
#include "model/links/StChanges.h"
#include "model/links/VylLinkBuilder.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "tests/support/FakeVylDocument.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

using bench::Median;
using bench::Verdict;

constexpr int kNotes = 100000;
// With as many links as notes, Connect gives each note exactly one outbound link.
constexpr int kLinks = 100000;
constexpr int kRuns = 3;
// Calls made by each thread, so Rate does eight times the total work when it runs on kThreads
// threads.
constexpr int kCalls = 2000000;
constexpr int kThreads = 8;
constexpr double kBuildGoal = 3.0;
constexpr double kOutboundGoal = 3e6;
constexpr double kThreadGoal = 4.0;
constexpr double kWriteGoal = 2.0;
constexpr const char* kTypes[] = {"next", "see also", "cites", "part of"};

// A document object with a real identifier, so that links within the document are
// written as links within one document.
class BenchObject : public FakeVylDocument {
public:
    std::string UUID() const override { return "3F2504E0-4F89-11D3-9A0C-0305E82C3301"; }
};

// A document of kNotes notes under the root; the identities may be given.
struct BenchLinks {
    // With an empty list the notes keep the identifiers they were created with. Otherwise the list
    // must hold at least kNotes entries in creation order, because it is indexed without a check.
    // Giving note i of a second document the identifier of note i in the first lets a links
    // section written from one be built in the other.
    explicit BenchLinks(const std::vector<NodeID>& identities = {})
        : object(boost::make_shared<BenchObject>()), document(std::make_unique<Hypertext>())
    {
        document->SetDocument(object);
        const StChanges batch(document.get());
        Node* after = nullptr;
        notes.reserve(kNotes);
        for (int i = 0; i < kNotes; ++i) {
            after = Node::Create("note " + std::to_string(i), document->Root(), after, 0, 0);
            if (!identities.empty())
                after->SetID(identities[static_cast<size_t>(i)]);
            notes.push_back(after);
        }
    }
    ~BenchLinks()
    {
        // Work queued while the document was alive runs before it is destroyed. The second drain
        // runs what the destruction itself may queue, so nothing is left over for the next
        // measurement.
        bench::DrainMainQueue();
        document.reset();
        bench::DrainMainQueue();
    }

    void Connect()
    {
        const StIgnoreChanges ignore(document.get());
        for (int i = 0; i < kLinks; ++i) {
            // The source walks the notes in order while the target hops: link 0 goes to note 13,
            // link 1 to note 7932, link 13 to note 2960. Since 7919 shares no factor with 100,000,
            // each note is the target of exactly one link, and none links to itself. The product
            // is taken in 64 bits so that a larger kLinks cannot overflow an int.
            LinkRecord record(notes[static_cast<size_t>(i % kNotes)],
                notes[static_cast<size_t>((static_cast<int64_t>(i) * 7919 + 13) % kNotes)]);
            // The four names take turns, 25,000 links each.
            record.name = kTypes[i % 4];
            record.CreateLink();
        }
    }

    std::vector<NodeID> Identities() const
    {
        std::vector<NodeID> identities;
        // Keeps the order of notes, which the constructor relies on when it hands the identifiers
        // out again by position.
        for (Node* note : notes)
            identities.push_back(note->GetID());
        return identities;
    }

    LinkBundle Links() const { return document->Links()->All(); }

    // Declared before document, so it is constructed first and destroyed last.
    boost::shared_ptr<BenchObject> object;
    std::unique_ptr<Hypertext> document;
    std::vector<Node*> notes;
};

// What a link's element holds, taken out beforehand for the bare writer pass.
struct Fields {
    // FieldsOf fills this struct by position, so the order of the members must match its
    // initializer.
    std::string name;
    uint32_t sourceID;
    std::string sourceCreator;
    int32_t start;
    int32_t length;
    uint32_t style;
    int32_t arrowType;
    double labelX;
    double labelY;
    double width;
    uint32_t destID;
    std::string destCreator;
};

std::string WriteSection(const LinkBundle& links)
{
    std::ostringstream stream;
    XMLWriter writer(stream);
    writer.Open("links");
    // Finishes the start tag but leaves the element open for the links inside it; the Close after
    // the loop ends it.
    writer.EndTag(false);
    for (const Link* link : links)
        if (!link->IsHidden())
            link->ToXML(writer);
    writer.Close("links");
    return stream.str();
}

std::string WriteBare(const std::vector<Fields>& all)
{
    std::ostringstream stream;
    XMLWriter writer(stream);
    writer.Open("links");
    writer.EndTag(false);
    for (const Fields& f : all) {
        writer.Open("link");
        writer.Put("name", f.name);
        writer.PutUnsigned("sourceid", f.sourceID);
        writer.Put("sourcecreator", f.sourceCreator);
        writer.Put("sstart", f.start);
        writer.Put("slen", f.length);
        writer.PutUnsigned("style", f.style);
        writer.Put("arrowtype", f.arrowType);
        writer.PutDouble("labelx", f.labelX);
        writer.PutDouble("labely", f.labelY);
        writer.PutDouble("linkWidth", f.width);
        writer.PutUnsigned("destid", f.destID);
        writer.Put("destcreator", f.destCreator);
        // A constant here, not a field read from the link.
        writer.Put("color", "normal");
        writer.Close();
    }
    writer.Close("links");
    return stream.str();
}

std::vector<Fields> FieldsOf(const LinkBundle& links)
{
    std::vector<Fields> all;
    all.reserve(links.size());
    for (const Link* link : links)
        all.push_back({link->Name(), link->SourceNode()->GetFablemarshID(), link->SourceNode()->Creator(),
            link->GetSourceStart(), link->GetSourceLength(), link->GetStyleImmediate().AsInt(), link->RawArrowType(),
            link->LabelOffset().x, link->LabelOffset().y, link->LinkWidth(), link->DestNode()->GetFablemarshID(),
            link->DestNode()->Creator()});
    return all;
}

std::string Writing(const BenchLinks& source)
{
    // The bundle and the fields are gathered before either timer starts, so both passes are
    // charged for writing alone.
    const LinkBundle links = source.Links();
    const std::vector<Fields> fields = FieldsOf(links);
    std::string section;
    size_t bareSize = 0;
    // Each run replaces the text of the one before, and the last is returned for Building to
    // parse.
    const double written = Median(kRuns, [&] { section = WriteSection(links); });
    const double bare = Median(kRuns, [&] { bareSize = WriteBare(fields).size(); });
    std::printf("write: %zu links in %.3f s, %zu bytes; the bare writer pass %.3f s, %zu bytes: %.2f times it "
                "(goal <= %.0f: %s)\n",
        links.size(), written, section.size(), bare, bareSize, written / bare, kWriteGoal,
        Verdict(written <= kWriteGoal * bare));
    return section;
}

void Building(const std::string& section, const std::vector<NodeID>& identities)
{
    XMLReader reader;
    if (!reader.Parse(section) || !reader.Root()) {
        std::printf("build: the written section does not parse: %s\n", reader.ErrorMessage().c_str());
        return;
    }
    // A reference into what the reader parsed, so reader has to stay alive through all the runs
    // below.
    const XMLItem& links = *reader.Root();
    const double bare = Median(kRuns, [&] {
        for (const auto& element : links.Children())
            benchmark::DoNotOptimize(LinkRecord::FromXML(*element));
    });
    // Median is not used here because it would also time making and destroying the 100,000-note
    // target that each run needs.
    std::vector<double> times;
    size_t made = 0;
    for (int run = 0; run < kRuns; ++run) {
        // The elements name their ends by identifier and creator, so the target's notes must carry
        // the source's identities.
        BenchLinks target(identities);
        const auto start = bench::Clock::now();
        {
            const StIgnoreChanges ignore(target.document.get());
            VylLinkBuilder(target.document.get()).MakeLinks(links);
        }
        // Read after the inner block closes, so ending the ignored-changes scope counts towards
        // the build.
        times.push_back(bench::Seconds(start));
        made = target.Links().size();
    }
    std::sort(times.begin(), times.end());
    const double built = times[times.size() / 2];
    std::printf("build: %zu of %zu elements made links in %.3f s on %u hardware threads; a bare single-threaded "
                "FromXML pass %.3f s: %.2f times it (goal <= %.0f: %s)\n",
        made, links.Children().size(), built, std::thread::hardware_concurrency(), bare, built / bare, kBuildGoal,
        Verdict(built <= kBuildGoal * bare));
}

// Calls of count lookups on each of threads threads, a second over all of them.
template <class Work> double Rate(int threads, Work work)
{
    // Holds the threads in a spin until all have been created, so starting them is not timed and
    // they run side by side.
    std::atomic<bool> go{false};
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t)
        running.emplace_back([&, t] {
            while (!go.load()) {}
            // Thread t begins 7 * t places along, thread 3 at index 21, so the threads don't ask
            // for the same note in step. The index can pass the number of notes, so work has to
            // wrap it. All threads share one work object, which must therefore bear concurrent
            // calls.
            for (int i = 0; i < kCalls; ++i)
                work(static_cast<size_t>(t * 7 + i));
        });
    const auto start = bench::Clock::now();
    go.store(true);
    for (std::thread& thread : running)
        thread.join();
    // Eight threads that finish in 0.8 s give 8 * 2,000,000 / 0.8, or 20 million a second.
    return static_cast<double>(threads) * kCalls / bench::Seconds(start);
}

void Outbound(const BenchLinks& source)
{
    const std::vector<Node*>& notes = source.notes;
    std::unordered_map<const Node*, std::vector<Link*>> plain;
    for (Link* link : source.Links())
        plain[link->SourceNode()].push_back(link);
    const auto outbound = [&](size_t i) {
        benchmark::DoNotOptimize(NodeLinks(notes[i % notes.size()]).OutboundLinks().size());
    };
    const auto copied = [&](size_t i) {
        // Uses find because the subscript operator would insert an entry for a missing note,
        // changing the map while other threads read it.
        const auto found = plain.find(notes[i % notes.size()]);
        // The conditional yields a fresh vector, so each call really copies the list, as the
        // baseline intends.
        benchmark::DoNotOptimize(LinkBundle(found == plain.end() ? std::vector<Link*>() : found->second).size());
    };
    const double one = Rate(1, outbound);
    const double many = Rate(kThreads, outbound);
    const double bareOne = Rate(1, copied);
    const double bareMany = Rate(kThreads, copied);
    std::printf("outbound: %.2f M/s on one core (goal >= %.0f M/s: %s); copied from a plain list %.2f M/s\n",
        one / 1e6, kOutboundGoal / 1e6, Verdict(one >= kOutboundGoal), bareOne / 1e6);
    std::printf("outbound: %.2f M/s on %d threads, %.2f times one core (goal >= %.0f: %s); copied from a plain "
                "list %.2f M/s\n",
        many / 1e6, kThreads, many / one, kThreadGoal, Verdict(many >= kThreadGoal * one), bareMany / 1e6);
}

} // namespace

int main()
{
    // These two outlive the source document, which is gone before Building makes its targets.
    std::vector<NodeID> identities;
    std::string section;
    {
        BenchLinks source;
        source.Connect();
        // Runs what making the notes and links queued, so it does not fall into the timed passes.
        bench::DrainMainQueue();
        identities = source.Identities();
        section = Writing(source);
        Outbound(source);
    }
    Building(section, identities);
    return 0;
}
