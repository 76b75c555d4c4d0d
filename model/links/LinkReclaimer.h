#pragma once

#include <memory>

class Link;

// Frees deleted links once no reader may still hold one in a bundle: never in the
// main-queue turn that deleted the link, and only after every read scope of the
// document's queues that was open by then has closed (the grace replaced values wait for).
class LinkReclaimer {
public:
    // Main queue only.
    static void Retire(std::unique_ptr<Link> link);
};
