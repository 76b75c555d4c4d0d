#pragma once

#include "graphics/PColor.h"

#include <QColor>

// The one bridge between the system's colour values and Qt's: both keep 16
// bits a channel, so a colour crosses either way unchanged, opacity included.
class QtColor {
public:
    // An opacity outside 0 to 1 is held to it; one that is not a number is 0.
    static QColor ToQColor(const PColor& colour);
    static PColor FromQColor(const QColor& colour);

    QtColor() = delete;
};
