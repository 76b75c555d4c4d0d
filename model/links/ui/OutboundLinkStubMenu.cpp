/*
 * Fills a menu from a list of links and later finds a note from an item's tag. A pointer to a Link
 * member function says which end of a link to show, so the inbound menu shares BuildStubs and
 * StubAt. The lookup reads the links kept by Build, so Build must run first on the same object.
 */
#include "model/links/ui/OutboundLinkStubMenu.h"

#include "model/links/Link.h"
#include "model/links/NodeLinks.h"
#include "model/notes/NodeFacade.h"

#include <utility>

namespace {

// The end's display name, after its container's unless that is the root note.
std::string StubTitle(const Node* end)
{
    const NodeFacade note(end);
    const std::string name = note.DisplayName();
    const Node* container = note.Father();
    if (!container || NodeFacade(container).IsRoot())
        return name;
    return NodeFacade(container).DisplayName() + " : " + name;
}

} // namespace

void OutboundLinkStubMenu::Build()
{
    BuildStubs(NodeLinks(node_).OutboundStubLinks(), kAction, &Link::DestNode);
}

Node* OutboundLinkStubMenu::GetNode(int64_t tag) const { return StubAt(tag, &Link::DestNode); }

void OutboundLinkStubMenu::BuildStubs(LinkBundle links, const SMenu::Action& action, End end)
{
    links_ = std::move(links);
    if (!menu_)
        return;
    Prepare(action);
    for (const Link* link : links_) {
        if (!link->IsWebLink())
            AddItem(StubTitle((link->*end)()), menu_->GetCount());
    }
}

Node* OutboundLinkStubMenu::StubAt(int64_t tag, End end) const
{
    // A null menu gives null even when links are held, because BuildStubs keeps them before it
    // checks the menu.
    if (tag < 0 || !menu_ || tag >= menu_->GetCount() || static_cast<size_t>(tag) >= links_.size())
        return nullptr;
    return (links_[static_cast<size_t>(tag)]->*end)();
}

void OutboundLinkStubMenu::Prepare(const SMenu::Action& action) const
{
    menu_->Clear();
    menu_->AutoenableItems(false);
    menu_->SetSelector(action);
}

void OutboundLinkStubMenu::AddItem(const std::string& title, int64_t tag) const
{
    // Two links can give the same title, so duplicates are allowed; the new item is then the last
    // one, at GetCount() - 1.
    menu_->AddAllowingDuplicates(title);
    const int index = menu_->GetCount() - 1;
    menu_->Enable(index, true);
    menu_->SetTag(index, tag);
}
