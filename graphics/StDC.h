#pragma once

#include <memory>

class DC;

// Owns the drawing context of one drawing pass and deletes it when the pass
// ends; everyone below it (policies, scribes, primitives) keeps a plain pointer.
class StDC {
public:
    // Takes ownership of dc.
    explicit StDC(DC* dc);
    explicit StDC(std::unique_ptr<DC> dc);
    StDC(const StDC&) = delete;
    StDC& operator=(const StDC&) = delete;
    virtual ~StDC();

    DC* Get() const { return dc; }
    DC* operator->() const { return dc; }
    // Holds dc instead of the current context, deleting the current one when
    // this scope owns it and it differs; answers a scope over dc that does not own it.
    StDC operator=(DC* other);

private:
    StDC(DC* dc, bool owns) : dc(dc), owns(owns) {}

    DC* dc = nullptr;
    bool owns = true;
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
