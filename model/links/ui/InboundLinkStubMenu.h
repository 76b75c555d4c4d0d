#pragma once

#include "model/links/ui/OutboundLinkStubMenu.h"

// Fills a menu with the notes outside one note's container whose links lead
// to it (prototype links left out).
class InboundLinkStubMenu : public OutboundLinkStubMenu {
public:
    static constexpr const char* kAction = "doInboundStubMenu:";

    using OutboundLinkStubMenu::OutboundLinkStubMenu;

    void Build() override;
    Node* GetNode(int64_t tag) const override;
};
