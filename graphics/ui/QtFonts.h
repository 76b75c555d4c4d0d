#pragma once

#include <QFont>

#include <string_view>

// Turns a font name as documents store it (a family or a face name such as
// "Helvetica-Bold") and a size in points into an installed Qt font, through
// the font resolution of the font cache.
namespace QtFonts {
QFont FontFor(std::string_view name, double size);
}
