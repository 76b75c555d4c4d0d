#pragma once

#include <QColor>

#include <string>
#include <vector>

class Colors;

// The document's colours offered in the system's colour picker: a named list
// "Vylanthor" of the table's colours, whose first colours also become the
// custom colours of the standard colour dialog. Main thread only.
class ColorPalette {
public:
    struct Entry {
        std::string name;
        QColor color;
    };

    // Replaces the list with every colour of the table but "normal", hidden
    // ones included, in name order.
    static void Publish(const Colors& table);
    static const std::vector<Entry>& Entries();
};
