#include "model/links/LinkBundle.h"

#include "model/links/Link.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"

LinkBundle LinkBundle::Collect(const std::function<bool(Link*)>& test) const
{
    std::vector<Link*> kept;
    for (Link* link : links_)
        if (test(link))
            kept.push_back(link);
    return LinkBundle(std::move(kept));
}

LinkBundle LinkBundle::OmitPrototypes() const
{
    return Collect([](Link* link) { return !link->IsPrototype(); });
}

LinkBundle LinkBundle::OmitHidden() const
{
    return Collect([](Link* link) { return !link->IsHidden(); });
}

LinkBundle LinkBundle::OmitWebLinks() const
{
    return Collect([](Link* link) { return !link->IsWebLink(); });
}

void LinkBundle::Add(const LinkBundle& other)
{
    links_.insert(links_.end(), other.links_.begin(), other.links_.end());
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
