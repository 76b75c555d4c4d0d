/*
 * Builds one menu from a note's outbound and inbound links and turns a tag back into the note at
 * the link's far end. Both lists are kept as Build read them, web links included, because GetNode
 * uses tags as positions in them.
 */
#include "model/links/ui/OutlineLinkMenu.h"

#include "model/links/Link.h"
#include "model/links/NodeLinks.h"
#include "model/notes/NodeFacade.h"

#include <string>

void OutlineLinkMenu::Build()
{
    const NodeLinks links(node_);
    links_ = links.OutboundLinks();
    inbound_ = links.InboundLinks();
    if (!menu_)
        return;
    Prepare(kAction);
    for (size_t i = 0; i < links_.size(); ++i) {
        if (!links_[i]->IsWebLink())
            AddItem(NodeFacade(links_[i]->DestNode()).Name(), static_cast<int64_t>(i));
    }
    menu_->AddSeparator();
    for (size_t i = 0; i < inbound_.size(); ++i) {
        // Skipped web links leave gaps in the tags. With 3 outbound links, the second inbound link
        // gets tag 3 + 1 = 4, and GetNode takes 4 - 3 = 1 as its position.
        if (!inbound_[i]->IsWebLink())
            AddItem(kInboundMark + NodeFacade(inbound_[i]->SourceNode()).Name(),
                static_cast<int64_t>(links_.size() + i));
    }
}

Node* OutlineLinkMenu::GetNode(int64_t tag) const
{
    if (tag < 0 || !menu_)
        return nullptr;
    const auto index = static_cast<size_t>(tag);
    if (index < links_.size())
        return links_[index]->DestNode();
    if (index - links_.size() < inbound_.size())
        return inbound_[index - links_.size()]->SourceNode();
    return nullptr;
}
