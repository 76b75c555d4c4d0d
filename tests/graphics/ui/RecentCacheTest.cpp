/*
 * Pins down how a bounded, string-keyed cache evicts, using nothing but inserts and lookups. Since
 * a lookup itself refreshes an entry, the order in which a test probes keys is part of its setup.
 */
#include "graphics/ui/RecentCache.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using Cache = RecentCache<int>;

// A hit also makes the key the most recent one, so calling this between inserts changes which
// entry goes next.
bool Holds(Cache& cache, std::string_view key) { return cache.Find(key) != nullptr; }

TEST(RecentCache, FindsByAViewAndReplacesAKeptKey)
{
    Cache cache(8);
    EXPECT_EQ(cache.Find(std::string_view("a")), nullptr);
    cache.Insert("a", 1);
    cache.Insert("a", 2);
    ASSERT_NE(cache.Find(std::string_view("a")), nullptr);
    EXPECT_EQ(*cache.Find(std::string_view("a")), 2);
}

TEST(RecentCache, PastCapacityTheLeastRecentlyUsedGoFirst)
{
    Cache cache(8);
    for (int i = 0; i < 8; ++i)
        cache.Insert(std::to_string(i), i);
    // A lookup makes "0" the most recent, so "1" is now the oldest.
    ASSERT_TRUE(Holds(cache, "0"));
    cache.Insert("8", 8);
    EXPECT_TRUE(Holds(cache, "0"));
    EXPECT_FALSE(Holds(cache, "1"));
    for (int i = 2; i <= 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Holds(cache, std::to_string(i)));
    }
}

TEST(RecentCache, ACacheOfOneKeepsOnlyTheLast)
{
    Cache cache(1);
    cache.Insert("a", 1);
    cache.Insert("b", 2);
    EXPECT_FALSE(Holds(cache, "a"));
    ASSERT_TRUE(Holds(cache, "b"));
    EXPECT_EQ(*cache.Find(std::string_view("b")), 2);
}

TEST(RecentCache, ManyInsertsStayWithinCapacityAndFindTheRecent)
{
    Cache cache(100);
    for (int i = 0; i < 10000; ++i)
        cache.Insert(std::to_string(i), i);
    int held = 0;
    for (int i = 0; i < 10000; ++i)
        held += Holds(cache, std::to_string(i)) ? 1 : 0;
    // An upper bound, not an exact count: the test proves the limit holds and that the newest key
    // survives, while the oldest is gone.
    EXPECT_LE(held, 100);
    EXPECT_TRUE(Holds(cache, "9999"));
    EXPECT_FALSE(Holds(cache, "0"));
}

} // namespace
