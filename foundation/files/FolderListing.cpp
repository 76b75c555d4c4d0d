/*
 * Collects a folder's entry names and sorts them, taking errors as codes: a folder that cannot be
 * opened gives an empty list, and an error midway ends the walk with the names found so far.
 */
#include "foundation/files/FolderListing.h"

#include "foundation/unicode/Utf16.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace {

bool NameBefore(const std::string& a, const std::string& b)
{
    int8_t folded
        = icu::UnicodeString::fromUTF8(a).caseCompare(icu::UnicodeString::fromUTF8(b), U_FOLD_CASE_DEFAULT);
    // Bytes decide between equal foldings: "Note" comes before "note".
    return folded != 0 ? folded < 0 : a < b;
}

} // namespace

std::vector<std::string> FolderListing::Names(std::string_view folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entries(std::filesystem::path(folder), error), end;
         !error && entries != end; entries.increment(error)) {
        std::string name = entries->path().filename().string();
        if (Utf16::IsValidUtf8(name))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), NameBefore);
    return names;
}
