#include "model/notes/NodeTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

namespace {

// Stand-ins for notes: the table only compares and hashes the addresses.
const Node* Key(uintptr_t n) { return reinterpret_cast<const Node*>(n * 16); }

// Every note of the reference is found with its value, and nothing else is.
void ExpectSame(const NodeTable<int>& table, const std::map<uintptr_t, int>& reference, uintptr_t keys)
{
    ASSERT_EQ(table.size(), reference.size());
    for (uintptr_t n = 0; n < keys; ++n) {
        const auto found = reference.find(n);
        const int* value = table.Find(n == 0 ? nullptr : Key(n));
        if (found == reference.end()) {
            EXPECT_EQ(value, nullptr) << n;
        } else {
            ASSERT_NE(value, nullptr) << n;
            EXPECT_EQ(*value, found->second) << n;
        }
    }
}

} // namespace

// Removing notes from the middle of a run of neighbours must leave every later note of the
// run findable; a dense mix of insertions and removals, held against a plain map, catches a
// note lost behind an emptied slot.
TEST(NodeTableTest, InsertAndEraseAgreeWithAPlainMap)
{
    struct Case {
        const char* what;
        uintptr_t keys;
        int steps;
    };
    const Case cases[] = {
        {"few notes, many collisions", 12, 400},
        {"a table that grows and shrinks", 3000, 20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::mt19937 random(7);
        std::uniform_int_distribution<uintptr_t> pick(0, c.keys - 1);
        NodeTable<int> table;
        std::map<uintptr_t, int> reference;
        for (int step = 0; step < c.steps; ++step) {
            const uintptr_t n = pick(random);
            const Node* key = n == 0 ? nullptr : Key(n);
            if (step % 3 == 2) {
                EXPECT_EQ(table.Erase(key), reference.erase(n) == 1);
                continue;
            }
            const auto [value, made] = table.Insert(key);
            EXPECT_EQ(made, !reference.contains(n));
            *value += step;
            reference[n] += step;
        }
        ExpectSame(table, reference, c.keys);
    }
}

TEST(NodeTableTest, ForEachVisitsEveryNoteOnceWithTheNullNoteFirst)
{
    NodeTable<int> table;
    table.Reserve(100);
    for (uintptr_t n = 1; n <= 100; ++n)
        *table.Insert(Key(n)).first = static_cast<int>(n);
    *table.Insert(nullptr).first = -1;
    std::map<const Node*, int> seen;
    bool first = true;
    table.ForEach([&](const Node* node, int value) {
        if (first)
            EXPECT_EQ(node, nullptr);
        first = false;
        EXPECT_TRUE(seen.emplace(node, value).second);
    });
    EXPECT_EQ(seen.size(), 101u);
    EXPECT_EQ(seen[Key(42)], 42);

    NodeTable<int> other;
    other.swap(table);
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(other.size(), 101u);
    other.clear();
    EXPECT_EQ(other.Find(Key(42)), nullptr);
    EXPECT_EQ(other.Find(nullptr), nullptr);
}
