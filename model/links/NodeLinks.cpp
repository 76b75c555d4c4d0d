#include "model/links/NodeLinks.h"

#include "model/links/ChangeFacets.h"
#include "model/links/Link.h"
#include "model/links/LinkManager.h"
#include "model/links/LinkRecord.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"

#include <memory>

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

LinkBundle NodeLinks::OutboundTextLinks() const
{
    if (!node_ || !node_->IsValid())
        return {};
    return Select([this](Link* link) {
        return link->SourceNode() == node_ && link->IsTextLink() && !link->IsHidden();
    });
}

Link* NodeLinks::CreateLink(const LinkRecord& record) const
{
    Hypertext* document = node_ ? node_->GetHypertext() : nullptr;
    if (!document || !document->Links())
        return nullptr;
    auto link = std::make_unique<Link>(record.source, record.destination, record.name);
    link->SetSourceStart(record.sourceStart);
    link->SetSourceLength(record.sourceLength);
    link->SetURL(record.url);
    link->SetHidden(record.hidden);
    Link* made = link.get();
    document->AddLink(link.release());
    document->LinkAdded(made);
    if (record.source)
        record.source->Changed(ChangeFacet::kLink);
    return made;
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
