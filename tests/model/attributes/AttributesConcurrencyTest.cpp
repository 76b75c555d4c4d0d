#include "foundation/scan/Concat.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/NodeInheritance.h"
#include "model/attributes/Props.h"
#include "model/attributes/Value.h"
#include "tests/model/attributes/AttributesFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Eight threads read values, inherited values, defaults and definitions while the main
// thread writes values, adds user attributes, renames one and changes a default. The
// outcome is checked after the readers stop; the run itself must show no race.
class AttributesConcurrency : public AttributesTest {};

TEST_F(AttributesConcurrency, ReadersRunWhileTheMainThreadWritesAndAddsAttributes)
{
    constexpr int kNotes = 16;
    constexpr int kWrites = 300;
    constexpr int kReaders = 8;
    std::vector<Node*> notes;
    for (int i = 0; i < kNotes; ++i)
        notes.push_back(Make("Note" + std::to_string(i)));
    // A chain of prototypes: each note inherits from the one before it.
    for (int i = 1; i < kNotes; ++i)
        LinkPrototype(notes[i - 1], notes[i]);
    notes.front()->Set("Status", "start");
    const AttributeInfo info(document.get());
    Attribute* temporary = info.CreateBasicAttribute("Temporary", "User", true, Type::kString);

    std::atomic<bool> done{false};
    std::atomic<int64_t> reads{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r) {
        readers.emplace_back([&, r] {
            int64_t local = 0;
            while (!done.load()) {
                Node* note = notes[static_cast<size_t>((r + local) % kNotes)];
                local += note->GetString("Status").empty() ? 0 : 1;
                local += note->GetLong("Width") >= 0 ? 1 : 0;
                if (const Value* value = note->Get("Status"))
                    local += value->AsString().size() > 100 ? 0 : 1;
                local += info.GetAttribute("User" + std::to_string(local % 50))->IsValid() ? 1 : 0;
                local += static_cast<int64_t>(Registry().AttributesStartingWith("user").size());
                local += note->GetString(temporary->Name()).size();
            }
            reads += local;
        });
    }

    for (int i = 0; i < kWrites; ++i) {
        Node* note = notes[static_cast<size_t>(i % kNotes)];
        note->Set("Status", "value " + std::to_string(i));
        const std::string name = "User" + std::to_string(i);
        info.CreateBasicAttribute(name, "User", true, Type::kNumber);
        note->SetLong(name, i);
        info.SetDefault("Width", std::to_string(i));
        note->Set(temporary, Value::ForString(Concat({"t", std::to_string(i)})));
        if (i == kWrites / 2)
            info.RenameAttribute(temporary, "Renamed");
        // Readers walk the chain while its middle link is freed and made again.
        if (i % 25 == 0) {
            NodeInheritance(notes[kNotes / 2]).SetPrototype(nullptr, false);
            NodeInheritance(notes[kNotes / 2]).SetPrototype(notes[kNotes / 2 - 1], false);
        }
    }
    done = true;
    for (std::thread& reader : readers)
        reader.join();

    EXPECT_GT(reads.load(), 0);
    // The fixture's "Status", the renamed one and every one added.
    EXPECT_EQ(info.CountUserAttributes(), kWrites + 2);
    EXPECT_EQ(notes[5]->GetLong("User5"), 5);
    EXPECT_EQ(notes[(kWrites - 1) % kNotes]->GetString("Status"), "value " + std::to_string(kWrites - 1));
    EXPECT_EQ(notes.front()->GetLong("Width"), kWrites - 1);
    EXPECT_EQ(notes[0]->GetString("Renamed"), "t" + std::to_string((kWrites - 1) / kNotes * kNotes));
    EXPECT_FALSE(info.GetAttribute("Temporary")->IsValid());
    EXPECT_EQ(notes[kNotes / 2]->GetPrototype(), notes[kNotes / 2 - 1]);
}

// A definition turns into a category when its first child is filed under it. Readers
// listing categories and searching names must learn that under the registry's own guard,
// not by reading the tree while the main thread links the child.
TEST_F(AttributesConcurrency, ListsRunWhileDefinitionsBecomeCategories)
{
    constexpr int kCategories = 300;
    constexpr int kReaders = 8;
    std::atomic<bool> done{false};
    std::atomic<int> started{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r) {
        readers.emplace_back([&] {
            bool counted = false;
            while (!done.load()) {
                const size_t shown = Registry().Categories().size()
                    + Registry().AttributesContaining("e").size()
                    + AttributeInfo(document.get()).CountSystemAttributes();
                if (!counted && shown > 0) {
                    counted = true;
                    ++started;
                }
            }
        });
    }
    while (started.load() < kReaders)
        std::this_thread::yield();

    const size_t before = Registry().Categories().size();
    for (int i = 0; i < kCategories; ++i) {
        const std::string category = "Kind" + std::to_string(i);
        Registry().CreateBasicAttribute(category, "System", false, Type::kString);
        Define("Entry" + std::to_string(i), Type::kString, category);
    }
    done = true;
    for (std::thread& reader : readers)
        reader.join();

    EXPECT_EQ(Registry().Categories().size(), before + kCategories);
}

// "Path" keeps one cached answer for all notes. Readers of different notes on different
// threads must each get their own note's path, even while the others replace the slot.
TEST_F(AttributesConcurrency, PathReadsOnManyThreadsAnswerTheirOwnNote)
{
    constexpr int kReaders = 8;
    constexpr int kReads = 2000;
    std::vector<Node*> notes;
    std::vector<std::string> expected;
    Node* parent = nullptr;
    std::string path;
    for (int i = 0; i < kReaders; ++i) {
        const std::string name = "Level" + std::to_string(i);
        parent = Make(name, parent);
        path += "/" + name;
        notes.push_back(parent);
        expected.push_back(path);
    }

    std::atomic<int> mismatches{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r) {
        readers.emplace_back([&, r] {
            const Node* note = notes[static_cast<size_t>(r)];
            for (int i = 0; i < kReads; ++i) {
                const Value* value = note->Get("Path");
                if (!value || value->AsString() != expected[static_cast<size_t>(r)])
                    ++mismatches;
            }
        });
    }
    for (std::thread& reader : readers)
        reader.join();

    EXPECT_EQ(mismatches.load(), 0);
}

} // namespace
