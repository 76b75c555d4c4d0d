#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

class Link;
class Node;

// Remembers a note's prototype link (its source is the prototype) and the name of a
// prototype requested while the note was read and not yet resolved. Links are added and
// removed on the main thread while other threads read the prototype, so the fields are
// guarded, and the prototype is kept beside its link: a reader never touches a link that
// the main thread may be freeing.
class PrototypeCache {
public:
    PrototypeCache() = default;
    PrototypeCache(const PrototypeCache&) = delete;
    PrototypeCache& operator=(const PrototypeCache&) = delete;
    virtual ~PrototypeCache() = default;

    // Valid exactly when the link is not null.
    virtual void Set(const Link* link);
    virtual void Clear();
    virtual const Link* Get() const;
    // The link's source, unless it is deleted (hidden); null without a link.
    virtual Node* GetNode() const;
    virtual void RequestPrototype(std::string_view name);
    virtual std::string GetPrototypeRequest() const;

private:
    std::atomic<const Link*> link_{nullptr};
    std::atomic<Node*> source_{nullptr};
    mutable std::mutex requestLock_;
    std::string request_;
};
