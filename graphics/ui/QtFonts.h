#pragma once

#include <QFont>

#include <string_view>

// Turns a font name as documents store it (a family or a face name such as
// "Helvetica-Bold") and a size in points into an installed Qt font, through
// the font resolution of the font cache. The font is sized in the screen's
// points; the drawing context resizes it so that one unit is one point of
// type, the unit the font back end measures in.
namespace QtFonts {
QFont FontFor(std::string_view name, double size);
}
