/*
 * Checks that a hash table with runs of colliding keys still finds what it holds after erasing,
 * growing and clearing. Tables are filled with values equal to their keys, then compared with the
 * keys that should be left and some that should not be there.
 */
#include "model/links/StoreTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Keys whose first slots are the same run into each other; sixteen slots hold twelve.
using Table = StoreTable<uint64_t, int, 0>;

// Every key of keys is found with its value, every key of gone is not.
void ExpectHolds(const Table& table, const std::vector<uint64_t>& keys, const std::vector<uint64_t>& gone)
{
    for (uint64_t key : keys) {
        SCOPED_TRACE(key);
        const int* value = table.Find(key);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, static_cast<int>(key));
    }
    for (uint64_t key : gone) {
        SCOPED_TRACE(key);
        EXPECT_EQ(table.Find(key), nullptr);
    }
    EXPECT_EQ(table.size(), keys.size());
}

TEST(StoreTableTest, ErasingFromARunKeepsTheRestFound)
{
    struct Case {
        const char* what;
        std::vector<uint64_t> keys;
        uint64_t erased;
    };
    // A key's first slot is key mod 16 here. 1, 17, 33 and 2 land in slots 1 to 4; with 1 erased,
    // the others have to move back, or a search would stop at the hole. In 1, 17, 3, by contrast,
    // 17 moves back to slot 1 but 3 has to stay in its own slot 3.
    const Case cases[] = {
        {"the run's first", {1, 17, 33, 2}, 1},
        {"the run's middle", {1, 17, 33, 2}, 17},
        {"the run's last", {1, 17, 33, 2}, 2},
        {"a run wrapping past the last slot", {15, 31, 47, 14, 0x10}, 15},
        {"keys after the hole coming back across the wrap", {15, 31, 0x10, 47}, 31},
        {"a key at its own first slot after the hole", {1, 17, 3}, 1},
        {"a key not held", {3, 19}, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table table;
        for (uint64_t key : c.keys)
            table[key] = static_cast<int>(key);
        table.Erase(c.erased);
        std::vector<uint64_t> kept;
        for (uint64_t key : c.keys)
            if (key != c.erased)
                kept.push_back(key);
        ExpectHolds(table, kept, {c.erased});
    }
}

TEST(StoreTableTest, GrowsAndClears)
{
    Table table;
    std::vector<uint64_t> keys;
    // Multiples of 16 share first slot 0 while there are sixteen slots, and more than twelve make
    // the table grow.
    for (uint64_t key = 1; key <= 1000; ++key) {
        table[key * 16] = static_cast<int>(key * 16);
        keys.push_back(key * 16);
    }
    ExpectHolds(table, keys, {8, 16 * 1001});
    EXPECT_EQ(table[16], 16) << "an existing key keeps its value";
    table.Clear();
    ExpectHolds(table, {}, {16, 32});
    EXPECT_EQ(table.Find(0), nullptr) << "the empty key is never held";
}

} // namespace
