#include "model/attributes/ValueReclaimer.h"
#include "model/links/LinkType.h"
#include "model/links/LinkTypes.h"
#include "model/links/NodeLinks.h"
#include "model/links/Path.h"
#include "platform/dispatch/MainQueue.h"
#include "tests/model/links/StoreFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kReaders = 8;
constexpr int kNotes = 12;
constexpr int kRounds = 400;
const char* const kTypes[] = {"agrees", "disagrees", "example"};

class LinkConcurrencyTest : public StoreTest {
protected:
    LinkConcurrencyTest()
    {
        for (int i = 0; i < kNotes; ++i)
            notes.push_back(Make("note " + std::to_string(i)));
        for (const char* type : kTypes)
            document->GetLinkTypes()->Add(LinkType::ForName(type));
    }

    Node* NoteAt(size_t i) const { return notes[i % notes.size()]; }

    // What an agent reads of one note's links: its lists, the path, and each link's looks.
    size_t ReadAround(Node* note, const Path& path) const
    {
        size_t read = 0;
        const NodeLinks links(note);
        for (const LinkBundle& bundle : {links.OutboundLinks(), links.InboundLinks(), links.LinksOnPath(&path)}) {
            for (Link* link : bundle) {
                read += link->Label().size() + link->GetColorString().size() + link->Name().size();
                read += link->Comment().size() + (link->Visible() ? 1 : 0) + link->GetStyle().AsInt();
                read += link->AnchorText().size() + static_cast<size_t>(link->ArrowType() + 1);
            }
        }
        return read;
    }

    std::vector<Node*> notes;
};

// Eight readers on other threads, each read inside a read scope as the document's queues
// run their work, list and read links while the main thread makes, deletes, moves and edits
// them and edits their types; under the sanitizers a freed link read, or an unguarded
// field, shows.
TEST_F(LinkConcurrencyTest, ReadersListAndReadLinksWhileTheMainThreadEditsThem)
{
    for (size_t i = 0; i < notes.size(); ++i)
        Connect(NoteAt(i), NoteAt(i + 1), kTypes[i % 3], static_cast<int32_t>(i % 2) - 1, 1);

    std::atomic<bool> stop{false};
    std::atomic<size_t> reads{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r) {
        readers.emplace_back([&, r] {
            const Path path(kTypes[r % 3]);
            for (size_t i = static_cast<size_t>(r); !stop.load(); ++i) {
                const ValueReclaimer::ReadScope reading;
                reads.fetch_add(ReadAround(NoteAt(i), path) > 0 ? 1 : 0);
            }
        });
    }

    for (int round = 0; round < kRounds; ++round) {
        const size_t i = static_cast<size_t>(round);
        Link* made = Connect(NoteAt(i), NoteAt(i * 7 + 3), kTypes[i % 3], static_cast<int32_t>(i % 3) - 1, 2);
        made->SetComment("comment " + std::to_string(round));
        const LinkBundle all = Store().All();
        if (all.size() > 2) {
            Store().Reorder(all[0], all[all.size() - 1]);
            Store().Exchange(all[1], all[all.size() / 2]);
        }
        if (Link* victim = all[i % all.size()]; round % 3 == 0 && victim != made)
            victim->Delete();
        if (round % 5 == 0)
            made->SetDestNode(NoteAt(i + 5));
        if (round % 7 == 0)
            made->SetName(kTypes[(i + 1) % 3]);
        if (round % 4 == 0) {
            LinkType type = LinkType::ForName(kTypes[i % 3]);
            type.SetLabel("label " + std::to_string(round));
            type.SetColorString(round % 8 == 0 ? "red" : "normal");
            document->GetLinkTypes()->Add(type);
        }
        // The end of a main-queue turn, where deleted links may be freed.
        platform::MainQueue::RunPending();
    }
    stop.store(true);
    for (std::thread& reader : readers)
        reader.join();
    platform::MainQueue::RunPending();
    platform::MainQueue::RunPending();
    EXPECT_GT(reads.load(), 0u);
    EXPECT_EQ(ValueReclaimer::Waiting(), 0u);

    // The caches still agree with a scan of the whole list.
    for (Node* note : notes) {
        EXPECT_EQ(Of(Store().ListLinksFrom(note, false)), Of(Store().All().ListLinksFrom(note, false)));
        EXPECT_EQ(Of(Store().ListLinksTo(note, false)), Of(Store().All().ListLinksTo(note, false)));
    }
}

} // namespace
