#pragma once

#include "graphics/PColor.h"

#include <QColor>

#include <string>
#include <string_view>
#include <vector>

class Colors;

// The document's colours offered in the system's colour picker: a named list
// "Vylanthor" of the table's colours, whose first colours also become the
// custom colours of the standard colour dialog. Main thread only.
class ColorPalette {
public:
    static constexpr std::string_view kName = "Vylanthor";

    struct Entry {
        std::string name;
        QColor color;
    };

    // Replaces the list with every colour of the table but "normal", hidden
    // ones included, in name order.
    static void Publish(const Colors& table);
    static const std::vector<Entry>& Entries();
    // The platform colour of a colour value, opacity included.
    static QColor ToQColor(const PColor& colour);
};
