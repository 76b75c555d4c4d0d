#include "model/attributes/RectValue.h"

#include <array>

int RectValue::compare(const Value& other) const
{
    const SRect theirs = other.AsRect();
    const std::array<double, 4> mine = {rect_.Top(), rect_.Left(), rect_.Right(), rect_.Bottom()};
    const std::array<double, 4> others = {theirs.Top(), theirs.Left(), theirs.Right(), theirs.Bottom()};
    for (std::size_t edge = 0; edge < mine.size(); ++edge) {
        if (mine[edge] > others[edge])
            return 1;
        if (mine[edge] < others[edge])
            return -1;
    }
    return 0;
}

// The rectangle itself, not its six-digit text form, so a copy never loses precision.
OwnedValue RectValue::MakeClone() const { return OwnedValue(new RectValue(rect_)); }
