#include "model/links/NodeLinks.h"

#include "model/links/Link.h"
#include "model/links/LinkManager.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"

LinkBundle NodeLinks::Select(bool inbound) const
{
    Hypertext* document = node_->GetHypertext();
    if (!document || !document->Links())
        return {};
    std::vector<Link*> selected;
    for (Link* link : document->Links()->AllLinks())
        if (link->SourceNode() == node_ || (inbound && link->DestNode() == node_))
            selected.push_back(link);
    return LinkBundle(std::move(selected));
}

LinkBundle NodeLinks::OutboundLinksIncludeHidden() const { return Select(false); }

LinkBundle NodeLinks::AllLinksIncludeHidden() const { return Select(true); }

void NodeLinks::DeleteLinks(const LinkBundle& links) const
{
    Hypertext* document = node_->GetHypertext();
    if (!document)
        return;
    // The destination learns of a lost prototype before the store frees the link.
    links.Apply([document](Link* link) {
        document->LinkRemoved(link);
        document->RemoveLink(link);
    });
}
