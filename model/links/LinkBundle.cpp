#include "model/links/LinkBundle.h"

#include "model/links/Link.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"

LinkBundle LinkBundle::OmitPrototypes() const
{
    std::vector<Link*> kept;
    for (Link* link : links_)
        if (!link->IsPrototype())
            kept.push_back(link);
    return LinkBundle(std::move(kept));
}

void LinkBundle::CloneLinksFrom(Node* note, Node* source) const
{
    Hypertext* document = note->GetHypertext();
    if (!document)
        return;
    for (Link* link : links_) {
        std::unique_ptr<Link> clone = link->Clone();
        clone->SetSourceNode(source);
        document->AddLink(clone.release());
    }
}

void LinkBundle::Apply(const std::function<void(Link*)>& block) const
{
    for (Link* link : links_)
        block(link);
}
