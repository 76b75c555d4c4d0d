/*
 * Checks regular-expression search through static calls that keep compiled patterns between uses.
 * Matches answers false both for text without a hit and for a pattern that can't be compiled;
 * Compiles tells those two apart. The tests cover plain answers, a match stopped by its time
 * limit, bytes that aren't UTF-8, and many threads using more patterns than the cache can hold.
 */
#include "foundation/scan/PatternCache.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(PatternCacheTest, MatchesAnywhereWithCaseAndFailingPatternsMatchNothing)
{
    struct Case {
        const char* pattern;
        const char* text;
        bool matches;
    };
    // Characters count, not bytes: the emoji is four bytes, but with "xy" it makes three
    // characters, so `^.{3}$` matches six bytes of text.
    const Case cases[] = {
        {"link", "weblink", true},
        {"Link", "weblink", false},
        {"^web", "weblink", true},
        {"^link", "weblink", false},
        {"l.nk$", "weblink", true},
        {"\\*untitled", "*untitled", true},
        {"\\*untitled", "untitled", false},
        {"a|b", "xxb", true},
        {"\\x{1F600}", "smile \xF0\x9F\x98\x80 here", true},
        {"^.{3}$", "\xF0\x9F\x98\x80xy", true},
        {"(", "(", false},
        {"[a-", "a", false},
        {"*", "*", false},
        {"x", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " in " + c.text);
        EXPECT_EQ(PatternCache::Matches(c.pattern, c.text), c.matches);
        // A second call answers from the cache and must agree.
        EXPECT_EQ(PatternCache::Matches(c.pattern, c.text), c.matches);
    }
}

TEST(PatternCacheTest, CompilesTellsABadPatternFromAMiss)
{
    EXPECT_TRUE(PatternCache::Compiles("never-there"));
    EXPECT_FALSE(PatternCache::Matches("never-there", "text"));
    EXPECT_FALSE(PatternCache::Compiles("(unclosed"));
    EXPECT_FALSE(PatternCache::Compiles("+"));
}

TEST(PatternCacheTest, RunawayMatchIsCutOffAndMatchesNothing)
{
    // Only a match that gives up at its time limit answers false here: the text does end
    // in "z", but the first alternative backtracks exponentially before it is reached.
    const std::string text = std::string(40, 'a') + "!z";
    // Forty letters can be split into runs in 2^39 ways, and the "!" makes each of them fail at
    // `$`.
    EXPECT_FALSE(PatternCache::Matches("^(a+)+$|z", text));
    // The same matcher serves the next call normally.
    EXPECT_TRUE(PatternCache::Matches("^(a+)+$|z", "aaa"));
}

TEST(PatternCacheTest, IllFormedTextIsSearchedWithoutFault)
{
    // 0xFF and 0xFE occur nowhere in UTF-8, and 0xC3 needs a continuation byte that "o" isn't. The
    // bad byte still takes up a place, so `^ok` misses behind it.
    EXPECT_TRUE(PatternCache::Matches("ok", std::string("\xFF\xFEok")));
    EXPECT_FALSE(PatternCache::Matches("^ok", std::string("\xC3ok")));
}

TEST(PatternCacheTest, ManyThreadsAndMorePatternsThanTheCacheHolds)
{
    constexpr int kThreads = 8;
    // Twice the capacity, so the patterns can't all be held at once; answers must not depend on
    // which are.
    const int patterns = static_cast<int>(PatternCache::kCapacity) * 2;
    // Each thread writes only its own slot, and the vector keeps its size, so the counts need no
    // lock.
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, patterns, &wrong] {
            for (int i = 0; i < patterns; ++i) {
                // Threads start 13 apart and step by 7, so they meet the same patterns at
                // different moments.
                const int n = (i * 7 + t * 13) % patterns;
                const std::string pattern = "^n" + std::to_string(n) + "$";
                if (!PatternCache::Matches(pattern, "n" + std::to_string(n)))
                    ++wrong[t];
                // The next number must miss, such as `^n9$` on "n10"; a matcher mixed up between
                // patterns would show here or above.
                if (PatternCache::Matches(pattern, "n" + std::to_string(n + 1)))
                    ++wrong[t];
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

} // namespace
