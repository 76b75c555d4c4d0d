#include "graphics/StDC.h"

#include "graphics/DC.h"

StDC::StDC(DC* dc) : dc(dc) {}

StDC::StDC(std::unique_ptr<DC> dc) : dc(dc.release()) {}

StDC::~StDC()
{
    if (owns)
        delete dc;
    dc = nullptr;
}

StDC StDC::operator=(DC* other)
{
    if (other != dc) {
        // A scope that does not own its context must never delete it.
        if (owns)
            delete dc;
        dc = other;
    }
    return StDC(other, false);
}

StDrawingState::StDrawingState(DC* dc) : dc(dc)
{
    if (dc)
        dc->Save();
}

StDrawingState::~StDrawingState()
{
    if (dc)
        dc->Restore();
    dc = nullptr;
}

void StDrawingState::Reset()
{
    if (!dc)
        return;
    dc->Restore();
    dc->Save();
}
