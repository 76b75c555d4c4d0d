#include "model/links/Path.h"

#include "model/links/Link.h"
#include "model/links/LinkBundle.h"
#include "model/links/NodeLinks.h"
#include "model/links/PathFinder.h"

#include <list>
#include <unordered_map>

std::string Path::Name() const { return name_.empty() ? std::string(untitled) : name_; }

const std::string& Path::ActualName() const { return name_; }

void Path::SetName(std::string_view name) { name_ = name == untitled ? std::string_view() : name; }

bool Path::IsNamed(std::string_view name) const
{
    if (name == untitled)
        return name_.empty();
    return name_ == name;
}

void Path::NodesOnPath(Hypertext* document, NodeVector& result) const
{
    result = NodesOnPath(document);
}

NodeVector Path::NodesOnPath(Hypertext* document) const
{
    return OrderNotes(NodeLinks::ForHypertext(document).LinksOnPath(this));
}

NodeVector Path::NodesOnPath(Node* start, Node* target) const
{
    return PathFinder(start, target, name_).Run();
}

NodeVector Path::OrderNotes(const LinkBundle& links)
{
    // A list keeps insertions next to a note cheap and the map finds a note's place at
    // once, so a path over a whole document's links is ordered in one linear pass.
    std::list<Node*> order;
    std::unordered_map<const Node*, std::list<Node*>::iterator> places;
    const auto insert = [&](Node* note, std::list<Node*>::iterator before) {
        places.emplace(note, order.insert(before, note));
    };
    for (const Link* link : links) {
        Node* source = link->SourceNode();
        Node* destination = link->DestNode();
        if (!source || !destination)
            continue;
        const auto sourcePlace = places.find(source);
        const auto destinationPlace = places.find(destination);
        const bool sourceWasThere = sourcePlace != places.end();
        const bool destinationWasThere = destinationPlace != places.end();
        if (!sourceWasThere)
            insert(source, destinationWasThere ? destinationPlace->second : order.end());
        // A link from a note to itself enters the note once.
        if (destinationWasThere || destination == source)
            continue;
        insert(destination, sourceWasThere ? std::next(sourcePlace->second) : order.end());
    }
    NodeVector result;
    result.Reserve(order.size());
    for (Node* note : order)
        result.push_back(note);
    return result;
}
