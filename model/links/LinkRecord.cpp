#include "model/links/LinkRecord.h"

#include "model/links/Link.h"
#include "model/links/NodeLinks.h"

LinkRecord::LinkRecord(const Link& link)
    : source(link.SourceNode()),
      destination(link.DestNode()),
      sourceStart(link.GetSourceStart()),
      sourceLength(link.GetSourceLength()),
      name(link.Type()),
      url(link.URL()),
      hidden(link.IsHidden())
{
}

Link* LinkRecord::CreateLink() const
{
    if (!source)
        return nullptr;
    return NodeLinks(source).CreateLink(*this);
}
