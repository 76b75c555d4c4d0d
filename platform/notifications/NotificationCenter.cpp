/*
 * Keeps a list of named observers and calls the matching ones on the posting thread. Post copies
 * the matches under the lock first, so an observer added during a post misses that post.
 */
#include "platform/notifications/NotificationCenter.h"

#include <algorithm>

namespace platform {

NotificationCenter& NotificationCenter::Default() {
    static NotificationCenter center;
    return center;
}

NotificationCenter::Token NotificationCenter::AddObserver(std::string_view name, Observer observer) {
    std::lock_guard lock(mutex_);
    const Token token = nextToken_++;
    // Shared ownership keeps an observer alive while a running post calls it, even if it is
    // removed meanwhile.
    entries_.push_back({token, std::string(name), std::make_shared<Observer>(std::move(observer))});
    return token;
}

void NotificationCenter::RemoveObserver(Token token) {
    std::lock_guard lock(mutex_);
    // An unknown or already removed token matches nothing and is ignored.
    std::erase_if(entries_, [token](const Entry& entry) { return entry.token == token; });
}

void NotificationCenter::Post(std::string_view name, const void* object, UserInfo userInfo) {
    // Observers are called outside the lock, so one may add or remove observers or post again.
    std::vector<std::shared_ptr<Observer>> observers;
    {
        std::lock_guard lock(mutex_);
        for (const Entry& entry : entries_) {
            if (entry.name == name)
                observers.push_back(entry.observer);
        }
    }
    const Notification notification{std::string(name), object, std::move(userInfo)};
    for (const auto& observer : observers)
        (*observer)(notification);
}

} // namespace platform
