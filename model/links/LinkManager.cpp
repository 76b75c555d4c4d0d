#include "model/links/LinkManager.h"

#include "model/links/Link.h"

#include <algorithm>

LinkManager::LinkManager(LinkHolder* holder) : holder_(holder) {}

LinkManager::~LinkManager() = default;

size_t LinkManager::IndexOf(const Link* link) const
{
    auto found = std::find_if(links_.begin(), links_.end(),
        [link](const std::unique_ptr<Link>& held) { return held.get() == link; });
    return static_cast<size_t>(found - links_.begin());
}

void LinkManager::Add(Link* link)
{
    if (!link)
        return;
    std::lock_guard guard(lock_);
    if (IndexOf(link) == links_.size())
        links_.emplace_back(link);
}

void LinkManager::Remove(Link* link)
{
    std::unique_ptr<Link> removed;
    std::lock_guard guard(lock_);
    size_t index = IndexOf(link);
    if (index == links_.size())
        return;
    removed = std::move(links_[index]);
    links_.erase(links_.begin() + static_cast<std::ptrdiff_t>(index));
}

void LinkManager::Exchange(Link* a, Link* b)
{
    std::lock_guard guard(lock_);
    size_t i = IndexOf(a);
    size_t j = IndexOf(b);
    if (i == links_.size() || j == links_.size())
        return;
    std::swap(links_[i], links_[j]);
}

void LinkManager::Reorder(Link* a, Link* b)
{
    std::lock_guard guard(lock_);
    size_t i = IndexOf(a);
    if (i == links_.size() || IndexOf(b) == links_.size() || a == b)
        return;
    std::unique_ptr<Link> moved = std::move(links_[i]);
    links_.erase(links_.begin() + static_cast<std::ptrdiff_t>(i));
    links_.insert(links_.begin() + static_cast<std::ptrdiff_t>(IndexOf(b)), std::move(moved));
}

bool LinkManager::Has(const Link* link) const
{
    std::lock_guard guard(lock_);
    return IndexOf(link) != links_.size();
}

size_t LinkManager::size() const
{
    std::lock_guard guard(lock_);
    return links_.size();
}

void LinkManager::Clear()
{
    std::vector<std::unique_ptr<Link>> cleared;
    {
        std::lock_guard guard(lock_);
        cleared.swap(links_);
    }
}

std::vector<Link*> LinkManager::AllLinks() const
{
    std::lock_guard guard(lock_);
    std::vector<Link*> all;
    all.reserve(links_.size());
    for (const auto& link : links_)
        all.push_back(link.get());
    return all;
}
