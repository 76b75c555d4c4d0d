/*
 * Publishes a note's prototype link and the link's source as two atomics, so GetNode answers
 * without following the link; the requested name is text and goes under a mutex.
 */
#include "model/attributes/PrototypeCache.h"

#include "model/links/Link.h"
#include "model/notes/Node.h"

void PrototypeCache::Set(const Link* link)
{
    source_ = link ? link->SourceNode() : nullptr;
    link_ = link;
}

void PrototypeCache::Clear()
{
    // Link first, source second, the reverse of Set, so Clear never leaves a link beside a cleared
    // source.
    link_ = nullptr;
    source_ = nullptr;
}

const Link* PrototypeCache::Get() const { return link_.load(); }

Node* PrototypeCache::GetNode() const
{
    Node* prototype = source_.load();
    return prototype && !prototype->IsHidden() ? prototype : nullptr;
}

void PrototypeCache::RequestPrototype(std::string_view name)
{
    std::lock_guard<std::mutex> hold(requestLock_);
    request_ = name;
}

std::string PrototypeCache::GetPrototypeRequest() const
{
    std::lock_guard<std::mutex> hold(requestLock_);
    return request_;
}
