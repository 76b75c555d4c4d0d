/*
 * Gathers the rows of all the built-in categories into one ordered list, pairing each table with
 * its function's name.
 */
#include "model/attributes/builtin/BuiltInAttributeTable.h"

namespace builtin {

// Appearance has to stay ahead of Map, whose "Shape" row is filed under the category that
// Appearance creates.
std::span<const CategoryTable> Tables()
{
    // The order in which the builder runs the category functions.
    static const CategoryTable tables[] = {
        {"Internal", Internal()},
        {"Agent", Agent()},
        {"General", General()},
        {"Textual", Textual()},
        {"Appearance", Appearance()},
        {"Iris", Iris()},
        {"Map", Map()},
        {"Outline", Outline()},
        {"Net", Net()},
        {"TextFormat", TextFormat()},
        {"Sorting", Sorting()},
        {"HTML", HTML()},
        {"Poster", Poster()},
        {"Events", Events()},
        {"People", People()},
        {"Places", Places()},
        {"References", References()},
        {"Sandbox", Sandbox()},
        {"Scrivener", Scrivener()},
        {"Simplenote", Simplenote()},
        {"Fablemarsh", Fablemarsh()},
        {"Table", Table()},
        {"Weblog", Weblog()},
        {"Grid", Grid()},
        {"Composites", Composites()},
        {"AI", AI()},
        {"Pelto", Pelto()},
        {"City", City()},
        {"Brelmont", Brelmont()},
    };
    // The list is built once, on the first call; the span and the rows it leads to are static, so
    // callers own nothing.
    return tables;
}

} // namespace builtin
