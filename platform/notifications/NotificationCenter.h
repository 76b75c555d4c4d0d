#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Application-wide notifications by name ("com.morvanda.vylanthor.allowMCP" …):
// a poster tells whoever listens without knowing them. Observers run on the
// posting thread, in the order they were added; an observer that must touch the
// interface hops to the main queue itself.
class NotificationCenter {
public:
    using UserInfo = std::map<std::string, std::any, std::less<>>;
    struct Notification {
        std::string name;
        // The sender, compared by address only; null when none was given.
        const void* object = nullptr;
        UserInfo userInfo;
    };
    using Observer = std::function<void(const Notification&)>;
    using Token = uint64_t;

    static NotificationCenter& Default();

    Token AddObserver(std::string_view name, Observer observer);
    // Later posts no longer reach the observer; a post already running on another
    // thread may still finish calling it.
    void RemoveObserver(Token token);
    void Post(std::string_view name, const void* object = nullptr, UserInfo userInfo = {});

private:
    struct Entry {
        Token token;
        std::string name;
        std::shared_ptr<Observer> observer;
    };

    std::mutex mutex_;
    std::vector<Entry> entries_;
    Token nextToken_ = 1;
};

} // namespace platform
