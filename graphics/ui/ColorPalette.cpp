#include "graphics/ui/ColorPalette.h"

#include "graphics/Colors.h"

#include <QColorDialog>

#include <algorithm>
#include <cmath>

namespace {

std::vector<ColorPalette::Entry>& List()
{
    static std::vector<ColorPalette::Entry> entries;
    return entries;
}

} // namespace

QColor ColorPalette::ToQColor(const PColor& colour)
{
    const double alpha = std::clamp(colour.alpha, 0.0, 1.0);
    return QColor::fromRgba64(colour.color.red, colour.color.green, colour.color.blue,
        static_cast<quint16>(std::lround(alpha * 65535)));
}

void ColorPalette::Publish(const Colors& table)
{
    std::vector<Entry>& entries = List();
    entries.clear();
    for (const auto& [name, record] : table.Records())
        if (name != "normal")
            entries.push_back({name, ToQColor(record.color)});

    // The dialog has a fixed number of custom places; unused ones go back to white.
    const int places = QColorDialog::customCount();
    for (int i = 0; i < places; ++i)
        QColorDialog::setCustomColor(
            i, i < static_cast<int>(entries.size()) ? entries[i].color : QColor(Qt::white));
}

const std::vector<ColorPalette::Entry>& ColorPalette::Entries() { return List(); }
