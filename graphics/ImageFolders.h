#pragma once

#include "foundation/files/SFile.h"

#include <string_view>
#include <vector>

// Which picture file a badge or fill name stored in a document may select. A
// document is outside input, so its name must not reach files elsewhere on
// the disk: the name must be a plain file name, and the file the folder search
// finds must lie inside one of the folders searched (or inside what a link the
// user placed directly in one of them points to).
class ImageFolders {
public:
    // Not empty, no "/", no NUL, not "." or "..".
    static bool IsPlainName(std::string_view name);
    // The file lies in one of the folders, a folder below them, or what a link
    // directly inside one of them points to, after following every link.
    static bool Holds(const std::vector<SFile>& folders, const SFile& file);

    // The badge file of the name in the user's and built-in badge folders; the
    // no-file reference for a name that is not plain or a file found elsewhere.
    static SFile BadgeFile(std::string_view name);
    // The fill picture of the name in the user's and built-in fill folders, on
    // the same terms; a name is never taken as a path.
    static SFile FillFile(std::string_view name);
};
