#pragma once

#include <QImage>

#include <string_view>

class Colors;
class QComboBox;
class QMenu;

// The colour menus of the inspectors, pickers and note menus: the colour
// names of a document's table, each with a small swatch of its colour. A
// popup (QComboBox) keeps its titles unique, as the popup wrapper does; a
// menu (QMenu) takes every item it is given. Main thread only.
class ColorMenus {
public:
    // A new 16 x 16 point picture of the expression's colour, resolved by the table.
    static QImage ColorSwatch(const Colors& table, std::string_view expression);

    // Clears the menu, adds "normal", "custom" and a separator, then the
    // colours that are not hidden.
    static void BuildMenu(const Colors& table, QComboBox& popup);
    static void BuildMenu(const Colors& table, QMenu& menu);
    // Appends every colour, hidden ones included, to what the menu holds.
    static void BuildMenuOfAllColors(const Colors& table, QComboBox& popup);
    static void BuildMenuOfAllColors(const Colors& table, QMenu& menu);
    // Appends one item per colour in name order, except "normal" and, unless
    // includeHidden, the hidden colours.
    static void BuildMenuOnlyColors(const Colors& table, QComboBox& popup, bool includeHidden);
    static void BuildMenuOnlyColors(const Colors& table, QMenu& menu, bool includeHidden);
};
