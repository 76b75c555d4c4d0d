#include "foundation/scan/PatternCache.h"

#include <unicode/regex.h>
#include <unicode/utext.h>

#include <deque>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace {

// A compiled pattern, or none when the pattern text does not compile. The serial tells
// apart entries made for the same text after an eviction, so that a thread's matcher is
// never used with a pattern other than its own.
struct Compiled {
    std::unique_ptr<const icu::RegexPattern> pattern;
    uint64_t serial = 0;
};

using CompiledPtr = std::shared_ptr<const Compiled>;

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

class Store {
public:
    CompiledPtr Get(std::string_view text)
    {
        {
            const std::shared_lock lock(mutex_);
            if (const auto found = entries_.find(text); found != entries_.end())
                return found->second;
        }
        // Compile outside the lock: a slow pattern must not hold up other threads' lookups.
        auto made = std::make_shared<Compiled>();
        made->pattern = Compile(text);
        const std::unique_lock lock(mutex_);
        if (const auto found = entries_.find(text); found != entries_.end())
            return found->second;
        made->serial = ++serial_;
        if (order_.size() >= PatternCache::kCapacity) {
            entries_.erase(order_.front());
            order_.pop_front();
        }
        order_.emplace_back(text);
        entries_.emplace(order_.back(), made);
        return made;
    }

private:
    static std::unique_ptr<const icu::RegexPattern> Compile(std::string_view text)
    {
        UErrorCode status = U_ZERO_ERROR;
        UParseError parseError{};
        const icu::UnicodeString source = icu::UnicodeString::fromUTF8(
            icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
        std::unique_ptr<icu::RegexPattern> pattern(
            icu::RegexPattern::compile(source, 0, parseError, status));
        if (U_FAILURE(status))
            return nullptr;
        return pattern;
    }

    std::shared_mutex mutex_;
    std::unordered_map<std::string, CompiledPtr, StringHash, std::equal_to<>> entries_;
    std::deque<std::string> order_;
    uint64_t serial_ = 0;
};

Store& TheStore()
{
    static Store store;
    return store;
}

// Matchers are stateful, so each thread keeps its own for the patterns it used last; the
// entry holds its pattern alive even after the store has dropped it.
struct ThreadMatcher {
    CompiledPtr compiled;
    std::unique_ptr<icu::RegexMatcher> matcher;
};

constexpr size_t kMatchersPerThread = 16;

icu::RegexMatcher* MatcherFor(const CompiledPtr& compiled)
{
    thread_local std::unordered_map<uint64_t, ThreadMatcher> matchers;
    if (const auto found = matchers.find(compiled->serial); found != matchers.end())
        return found->second.matcher.get();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(compiled->pattern->matcher(status));
    if (U_FAILURE(status))
        return nullptr;
    matcher->setTimeLimit(PatternCache::kTimeLimit, status);
    if (matchers.size() >= kMatchersPerThread)
        matchers.clear();
    auto* raw = matcher.get();
    matchers.emplace(compiled->serial, ThreadMatcher{compiled, std::move(matcher)});
    return raw;
}

} // namespace

bool PatternCache::Compiles(std::string_view pattern)
{
    return TheStore().Get(pattern)->pattern != nullptr;
}

bool PatternCache::Matches(std::string_view pattern, std::string_view text)
{
    const CompiledPtr compiled = TheStore().Get(pattern);
    if (!compiled->pattern)
        return false;
    icu::RegexMatcher* matcher = MatcherFor(compiled);
    if (!matcher)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    UText utext = UTEXT_INITIALIZER;
    utext_openUTF8(&utext, text.data(), static_cast<int64_t>(text.size()), &status);
    if (U_FAILURE(status))
        return false;
    matcher->reset(&utext);
    const bool found = matcher->find(0, status);
    // Detach the matcher from the caller's text before it goes away.
    static const icu::UnicodeString nothing;
    matcher->reset(nothing);
    utext_close(&utext);
    return found && U_SUCCESS(status);
}
