#include "model/attributes/DateValue.h"
#include "model/attributes/ValueReclaimer.h"
#include "model/attributes/ValueRecyclingPool.h"
#include "model/attributes/Value.h"
#include "platform/dispatch/MainQueue.h"
#include "tests/model/attributes/AttributesFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

class ValueReclaimerTest : public AttributesTest {
protected:
    void SetUp() override { platform::MainQueue::RunPending(); }
};

// A reader that opened its scope before values were retired keeps them alive until it
// closes the scope; readers opening later never see them, so they do not hold them up.
TEST_F(ValueReclaimerTest, RetiredValuesWaitForTheReadersOpenWhenTheyWereRetired)
{
    OwnedValue owned = Value::ForDate(STime(1700000000.0));
    auto* date = static_cast<DateValue*>(owned.get());
    std::promise<void> reading;
    std::promise<void> release;
    std::thread reader([&] {
        const ValueReclaimer::ReadScope scope;
        reading.set_value();
        release.get_future().wait();
    });
    reading.get_future().wait();

    ValueRecyclingPool pool;
    pool.Add(date->Clone());
    pool.Drain();
    platform::MainQueue::RunPending();
    EXPECT_EQ(ValueReclaimer::Waiting(), 1u);
    EXPECT_EQ(date->ReferenceCount(), 2);
    {
        // A scope opened after the retirement does not delay it.
        const ValueReclaimer::ReadScope late;
        release.set_value();
        reader.join();
        platform::MainQueue::RunPending();
    }
    platform::MainQueue::RunPending();
    EXPECT_EQ(ValueReclaimer::Waiting(), 0u);
    EXPECT_EQ(date->ReferenceCount(), 1);
}

// Eight threads hold values borrowed from a note while the main thread replaces them and
// drains the recycling pool; under the sanitizers a value freed under a reader shows.
TEST_F(ValueReclaimerTest, BorrowedValuesOutliveTheirReplacementOnTheMainQueue)
{
    constexpr int kReaders = 8;
    constexpr int kWrites = 5000;
    Node* note = Make("note");
    Attribute* status = Define("Phase", Type::kString);
    note->Set(status, Value::ForString("phase 0"));

    std::atomic<bool> done{false};
    std::atomic<int64_t> badReads{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r) {
        readers.emplace_back([&] {
            while (!done.load()) {
                const ValueReclaimer::ReadScope scope;
                const Value* held = note->Get(status);
                for (int i = 0; i < 4; ++i) {
                    if (held->AsString().rfind("phase ", 0) != 0)
                        badReads.fetch_add(1);
                    std::this_thread::yield();
                }
            }
        });
    }
    for (int i = 1; i <= kWrites; ++i) {
        note->Set(status, Value::ForString("phase " + std::to_string(i)));
        if (i % 100 == 0) {
            document->ValuePool()->Drain();
            platform::MainQueue::RunPending();
        }
    }
    done.store(true);
    for (std::thread& reader : readers)
        reader.join();
    platform::MainQueue::RunPending();
    platform::MainQueue::RunPending();
    EXPECT_EQ(badReads.load(), 0);
    EXPECT_EQ(note->GetString(status), "phase " + std::to_string(kWrites));
    EXPECT_EQ(ValueReclaimer::Waiting(), 0u);
}

} // namespace
