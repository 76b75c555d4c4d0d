#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

class Link;
class LinkHolder;

// The document's store of all its links in one priority order. It owns the
// links it holds: a link removed from it is freed.
class LinkManager {
public:
    explicit LinkManager(LinkHolder* holder);
    ~LinkManager();
    LinkManager(const LinkManager&) = delete;
    LinkManager& operator=(const LinkManager&) = delete;

    // Takes the link; adding a held link again does nothing.
    void Add(Link* link);
    // Frees the link; nothing for a link not held.
    void Remove(Link* link);
    void Exchange(Link* a, Link* b);
    // Moves a directly before b.
    void Reorder(Link* a, Link* b);
    bool Has(const Link* link) const;
    size_t size() const;
    // Frees every link.
    void Clear();
    LinkHolder* Holder() const { return holder_; }
    // The held links in priority order; the store still owns them.
    std::vector<Link*> AllLinks() const;

private:
    size_t IndexOf(const Link* link) const;

    LinkHolder* holder_;
    mutable std::mutex lock_;
    std::vector<std::unique_ptr<Link>> links_;
};
