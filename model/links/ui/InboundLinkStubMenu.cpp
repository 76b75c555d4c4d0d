/*
 * Reuses the outbound menu's build and lookup on inbound stub links, taking each link's source
 * instead of its destination.
 */
#include "model/links/ui/InboundLinkStubMenu.h"

#include "model/links/Link.h"
#include "model/links/NodeLinks.h"

void InboundLinkStubMenu::Build()
{
    BuildStubs(NodeLinks(node_).InboundStubLinks(), kAction, &Link::SourceNode);
}

Node* InboundLinkStubMenu::GetNode(int64_t tag) const { return StubAt(tag, &Link::SourceNode); }
