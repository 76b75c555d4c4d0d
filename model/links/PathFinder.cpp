/*
 * Searches breadth-first from the start note and rebuilds the chain afterwards. Run fills the
 * queue, the visited set and the predecessor map, then ChainTo walks that map backwards from the
 * note reached. Run clears all three first, so one finder can run again.
 */
#include "model/links/PathFinder.h"

#include "model/links/Link.h"
#include "model/links/LinkBundle.h"
#include "model/links/NodeLinks.h"

#include <algorithm>
#include <vector>

PathFinder::PathFinder(Node* start, Node* target, std::string_view pathName)
    : start_(start), target_(target), pathName_(pathName)
{
}

NodeVector PathFinder::Run()
{
    queue_.clear();
    visited_.clear();
    previous_.clear();
    if (!start_)
        return {};
    queue_.push_back(start_);
    visited_.insert(start_);
    Node* reached = nullptr;
    while (!queue_.empty()) {
        Node* last = queue_.front();
        queue_.pop_front();
        for (const Link* link : NodeLinks(last).OutboundLinks().OnPath(pathName_)) {
            Node* destination = link->DestNode();
            // A link into another document has no note to enter in a chain.
            if (!destination || visited_.count(destination) != 0)
                continue;
            previous_[destination] = last;
            reached = destination;
            if (destination == target_)
                return ChainTo(reached);
            queue_.push_back(destination);
            visited_.insert(destination);
        }
    }
    // A start that is also the target ends here with an empty result, because it was marked
    // visited before the loop.
    return target_ ? NodeVector() : ChainTo(reached);
}

NodeVector PathFinder::ChainTo(Node* last) const
{
    // With links A to B and B to C, this collects C, B, A, and the reversed copy gives A, B, C.
    std::vector<Node*> chain;
    for (Node* note = last; note; ) {
        chain.push_back(note);
        if (note == start_)
            break;
        const auto found = previous_.find(note);
        note = found == previous_.end() ? nullptr : found->second;
    }
    NodeVector result;
    result.Reserve(chain.size());
    std::for_each(chain.rbegin(), chain.rend(), [&](Node* note) { result.push_back(note); });
    return result;
}
