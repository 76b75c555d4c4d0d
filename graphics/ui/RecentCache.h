#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

// The most recently used values by text key, at most `capacity` of them: what
// drawing keeps of laid-out texts and rasterized shapes, since a view draws
// the same names and outlines on every pass. Main thread only.
template <class Value> class RecentCache {
public:
    explicit RecentCache(size_t capacity) : capacity(capacity) {}
    RecentCache(const RecentCache&) = delete;
    RecentCache& operator=(const RecentCache&) = delete;

    // The value for key, made the most recent; null when there is none.
    Value* Find(std::string_view key)
    {
        const auto found = index.find(key);
        if (found == index.end())
            return nullptr;
        recent.splice(recent.begin(), recent, found->second);
        return &recent.front().second;
    }

    // Keeps value for key (replacing an older one), dropping the least recent beyond capacity.
    Value& Insert(std::string key, Value value)
    {
        if (const auto found = index.find(key); found != index.end()) {
            const auto stale = found->second;
            index.erase(found);
            recent.erase(stale);
        }
        recent.emplace_front(std::move(key), std::move(value));
        index.emplace(recent.front().first, recent.begin());
        if (recent.size() > capacity) {
            index.erase(std::string_view(recent.back().first));
            recent.pop_back();
        }
        return recent.front().second;
    }

private:
    using Recent = std::list<std::pair<std::string, Value>>;

    size_t capacity;
    Recent recent; // most recent first
    std::unordered_map<std::string_view, typename Recent::iterator> index;
};
