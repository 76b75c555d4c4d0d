#include "graphics/StDC.h"

#include "graphics/DC.h"

StDC::StDC(std::unique_ptr<DC> dc) : dc(std::move(dc)) {}

StDC::~StDC() = default;

StDC& StDC::operator=(std::unique_ptr<DC> other)
{
    // A second owner of the held context must not delete it under this scope.
    if (other.get() == dc.get()) {
        static_cast<void>(other.release());
        return *this;
    }
    dc = std::move(other);
    return *this;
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
