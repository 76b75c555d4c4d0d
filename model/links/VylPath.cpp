/*
 * Keeps no results: each call asks NodeLinks or a Path built on the spot, so a new name or
 * document counts from the next call.
 */
#include "model/links/VylPath.h"

#include "model/links/NodeLinks.h"
#include "model/links/Path.h"

std::vector<std::string> VylPath::LinkTypes(Hypertext* hypertext)
{
    return NodeLinks::ForHypertext(hypertext).LinkTypeNamesInUse();
}

LinkBundle VylPath::LinksOnPath() const
{
    const Path path(pathname_);
    return NodeLinks::ForHypertext(hypertext_).LinksOnPath(&path);
}

NodeVector VylPath::NodesOnPath() const { return Path(pathname_).NodesOnPath(hypertext_); }
