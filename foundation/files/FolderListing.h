#pragma once

#include "foundation/files/SFile.h"

#include <string>
#include <string_view>
#include <vector>

// The order in which every listing of a folder shows its entries: the menus of
// support folders, the folder lists and the badge search all walk folders this way.
class FolderListing {
public:
    // The names in the folder (a path with "~" expanded), case-insensitive by Unicode
    // case folding; names equal but for case keep their byte order, so the listing is
    // the same on every run. A name that is not UTF-8 cannot travel as text and is
    // left out.
    static std::vector<std::string> Names(std::string_view folder);
    // Listings that skip hidden names skip entries with nothing before the extension.
    static bool IsHidden(const SFile& entry) { return entry.NameWithoutExtension().empty(); }
};
