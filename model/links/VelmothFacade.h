#pragma once

#include "model/notes/HypertextFacade.h"

// The document aspect of the story simulation that one story document carries: its
// characters' state advances one step each time a note of the story is visited.
class VelmothFacade : public HypertextFacade {
public:
    using HypertextFacade::HypertextFacade;

    // One step of the simulation; a document without a story has nothing to advance.
    virtual void Tick() const {}
};
