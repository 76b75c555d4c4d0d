#include "model/links/Link.h"

Link::Link(Node* source, Node* destination, std::string_view type)
    : source_(source), destination_(destination), type_(type)
{
}

std::unique_ptr<Link> Link::Clone() const
{
    auto copy = std::make_unique<Link>(source_, destination_, type_);
    copy->hidden_ = hidden_;
    copy->url_ = url_;
    copy->sourceStart_ = sourceStart_;
    copy->sourceLength_ = sourceLength_;
    return copy;
}

bool Link::IsTextLink() const
{
    if (sourceStart_ == 0 && sourceLength_ == 0)
        return false;
    return sourceStart_ >= 0;
}
