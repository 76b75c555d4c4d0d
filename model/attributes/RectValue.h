#pragma once

#include "graphics/SRect.h"
#include "model/attributes/Value.h"

#include <string>

// A rectangle, such as a window's frame kept in a preference.
class RectValue : public Value {
public:
    std::string AsString() const override { return rect_.ToString(); }
    SRect AsRect() const override { return rect_; }
    // Edge by edge: top, left, right, bottom.
    int compare(const Value& other) const override;
    using Value::compare;

protected:
    OwnedValue MakeClone() const override;

private:
    friend class Value;
    explicit RectValue(const SRect& rect) : rect_(rect) {}

    const SRect rect_;
};
