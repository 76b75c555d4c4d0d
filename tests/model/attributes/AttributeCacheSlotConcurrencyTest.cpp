#include "model/attributes/AttributeCacheSlot.h"

#include "foundation/scan/Concat.h"
#include "model/attributes/StringValue.h"
#include "model/attributes/Value.h"
#include "tests/model/attributes/AttributesFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using AttributeCacheSlotConcurrencyTest = AttributesTest;

// Two readers of one slot for different notes each get the answer they computed, never
// the other's, whether the slot keeps equal answers or not.
TEST_F(AttributeCacheSlotConcurrencyTest, EachReaderGetsItsOwnAnswer)
{
    constexpr int kRounds = 2000;
    AttributeCacheSlot numbers;
    AttributeCacheSlot texts;
    const Node* notes[] = {Make("First"), Make("Second")};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int reader = 0; reader < 2; ++reader) {
        readers.emplace_back([&, reader] {
            const Node* note = notes[reader];
            const std::string path = Concat({"/", std::to_string(reader + 2)});
            for (int round = 0; round < kRounds; ++round) {
                if (numbers.StoreNumber(note, reader + 2)->AsLong() != reader + 2)
                    ++wrong;
                if (texts.StoreText(note, path, true)->AsString() != path)
                    ++wrong;
            }
        });
    }
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
