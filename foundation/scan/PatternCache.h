#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The one store of compiled regular expressions that link paths and the action language
// share: each pattern is compiled once, kept in a bounded cache, and matched with a time
// limit so that a runaway pattern over outside text cannot stall a pass. A pattern that
// does not compile, or a match that runs out of time, matches nothing.
class PatternCache {
public:
    // Whether the pattern is found anywhere in the text (case matters, no flags).
    static bool Matches(std::string_view pattern, std::string_view text);
    // Whether the pattern compiles; callers that treat a bad pattern apart from a miss ask.
    static bool Compiles(std::string_view pattern);

    // Patterns kept at once; the oldest is dropped to make room for a new one.
    static constexpr std::size_t kCapacity = 512;
    // The regex engine's time limit per match, in its steps of roughly a millisecond.
    static constexpr int32_t kTimeLimit = 100;
};
