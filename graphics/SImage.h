#pragma once

// A decoded picture (badge, fill, snapshot) that a drawing context can paint.
// The interface layer backs it with its own bitmap; core code only passes it
// along and asks its size.
class SImage {
public:
    virtual ~SImage() = default;
    virtual double Width() const = 0;
    virtual double Height() const = 0;
};
