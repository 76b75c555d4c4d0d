#pragma once

#include <memory>

class DC;

// Owns the drawing context of one drawing pass and deletes it when the pass
// ends; everyone below it (policies, scribes, primitives) keeps a plain pointer.
class StDC {
public:
    explicit StDC(std::unique_ptr<DC> dc);
    StDC(const StDC&) = delete;
    StDC& operator=(const StDC&) = delete;
    virtual ~StDC();

    DC* Get() const { return dc.get(); }
    DC* operator->() const { return dc.get(); }
    // Holds other instead of the current context, which is deleted; handing back the
    // context already held keeps it.
    StDC& operator=(std::unique_ptr<DC> other);

private:
    std::unique_ptr<DC> dc;
};

// Saves the drawing state when the scope begins and restores it when the scope
// ends, so a change of pen, colour, clip or transform stays inside the scope.
class StDrawingState {
public:
    explicit StDrawingState(DC* dc);
    StDrawingState(const StDrawingState&) = delete;
    StDrawingState& operator=(const StDrawingState&) = delete;
    virtual ~StDrawingState();

    // Returns to the state saved at the start of the scope and saves it again.
    virtual void Reset();

private:
    DC* dc = nullptr;
};
