/*
 * Fills a map from each note to its visible outbound text links by passing every link of the
 * document once through Add; ForNode then answers from the map alone.
 */
#include "model/links/LinkIndex.h"

#include "model/links/Link.h"
#include "model/links/NodeLinks.h"
#include "model/notes/Node.h"

#include <functional>

bool LinkIndex::ByIdentifier::operator()(const Node* a, const Node* b) const
{
    // A null note sorts as number 0, so links without a source share one entry with a fixed place.
    const uint32_t left = a ? a->GetID().GetID() : 0;
    const uint32_t right = b ? b->GetID().GetID() : 0;
    if (left != right)
        return left < right;
    // Notes that share a number (another creator's) keep apart.
    return std::less<const Node*>()(a, b);
}

LinkIndex::LinkIndex(Hypertext* document)
{
    const NodeLinks links = NodeLinks::ForHypertext(document);
    if (links.Valid())
        links.All().Apply([this](Link* link) { Add(link); });
}

LinkBundle LinkIndex::ForNode(const Node* note) const
{
    auto found = links_.find(note);
    return found == links_.end() ? LinkBundle() : found->second;
}

void LinkIndex::Add(Link* link)
{
    if (link && link->IsTextLink() && !link->IsHidden())
        links_[link->SourceNode()].Add(link);
}
