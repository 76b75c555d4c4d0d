#include "model/links/NodeLinks.h"

#include "model/links/Link.h"
#include "model/links/LinkManager.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"

LinkBundle NodeLinks::Select(const std::function<bool(Link*)>& test) const
{
    Hypertext* document = node_ ? node_->GetHypertext() : nullptr;
    if (!document || !document->Links())
        return {};
    return LinkBundle(document->Links()->AllLinks()).Collect(test);
}

LinkBundle NodeLinks::Visible(const Node* note, bool inbound) const
{
    if (!note || !note->IsValid() || note->IsHidden())
        return {};
    return Select([note, inbound](Link* link) {
        return (inbound ? link->DestNode() : link->SourceNode()) == note && !link->IsHidden();
    });
}

LinkBundle NodeLinks::OutboundLinks() const
{
    LinkBundle links = Visible(node_, false);
    const Node* original = node_ ? node_->GetOriginal() : nullptr;
    if (node_ && node_->IsAlias() && original && original->IsValid())
        links.Add(Visible(original, false).Collect([](Link* link) { return link->IsTextLink(); }));
    return links;
}

LinkBundle NodeLinks::InboundLinks() const { return Visible(node_, true); }

LinkBundle NodeLinks::OutboundLinksIncludeHidden() const
{
    return Select([this](Link* link) { return link->SourceNode() == node_; });
}

LinkBundle NodeLinks::AllLinksIncludeHidden() const
{
    return Select([this](Link* link) { return link->SourceNode() == node_ || link->DestNode() == node_; });
}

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
