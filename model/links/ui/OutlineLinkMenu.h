#pragma once

#include "model/links/ui/OutboundLinkStubMenu.h"

// Fills a menu with every note one note links to, then a separator, then
// every note that links to it, marked "➛". Outbound items are tagged by
// their link's position, inbound ones after all outbound links.
class OutlineLinkMenu : public OutboundLinkStubMenu {
public:
    static constexpr const char* kAction = "doOutlineLinkMenu:";
    static constexpr const char* kInboundMark = "\u279B";

    using OutboundLinkStubMenu::OutboundLinkStubMenu;

    void Build() override;
    Node* GetNode(int64_t tag) const override;

private:
    LinkBundle inbound_;
};
