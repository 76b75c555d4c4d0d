/*
 * Keeps one list of named colours for the whole process and copies its beginning into Qt's colour
 * dialog.
 */
#include "graphics/ui/ColorPalette.h"

#include "graphics/Colors.h"
#include "graphics/ui/QtColor.h"

#include <QColorDialog>

namespace {

// Entries hands out this same vector, so the next Publish changes what its callers see.
std::vector<ColorPalette::Entry>& List()
{
    static std::vector<ColorPalette::Entry> entries;
    return entries;
}

} // namespace

void ColorPalette::Publish(const Colors& table)
{
    std::vector<Entry>& entries = List();
    entries.clear();
    for (const auto& [name, record] : table.Records())
        if (name != "normal")
            entries.push_back({name, QtColor::ToQColor(record.color)});

    // The dialog has a fixed number of custom places; unused ones go back to white.
    const int places = QColorDialog::customCount();
    // With 5 entries and 16 places, places 5 to 15 turn white.
    for (int i = 0; i < places; ++i)
        QColorDialog::setCustomColor(
            i, i < static_cast<int>(entries.size()) ? entries[i].color : QColor(Qt::white));
}

const std::vector<ColorPalette::Entry>& ColorPalette::Entries() { return List(); }
