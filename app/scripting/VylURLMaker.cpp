#include "app/scripting/VylURLMaker.h"

#include "app/scripting/PercentEncoding.h"

#include <charconv>

std::string VylURLMaker::forNote(
    std::string_view rootName, std::string_view containerPathName, uint32_t noteID)
{
    // The container's own trailing "/" goes, so a top-level note's path is empty.
    std::string_view path = containerPathName;
    // "/A/B/" becomes "/A/B" and "/" becomes empty. The last character is removed without a look
    // at it, so a path that is not empty must end with "/".
    if (!path.empty())
        path.remove_suffix(1);
    return Compose(rootName, path, "outline", selectionStringForNode(noteID));
}

std::string VylURLMaker::forViewState(std::string_view rootName, std::string_view containerPathName,
    std::string_view viewTypeString, const std::vector<uint32_t>& selection)
{
    // A view of the root keeps its "/".
    std::string_view path = containerPathName;
    if (path.size() > 1)
        path.remove_suffix(1);
    return Compose(rootName, path, viewTypeString, selectionString(selection));
}

std::string VylURLMaker::documentName(std::string_view rootName)
{
    return PercentEncoding::Encode(rootName, PercentEncoding::Part::Host);
}

std::string VylURLMaker::selectionStringForNode(uint32_t noteID)
{
    // The largest uint32_t has 10 digits, so to_chars cannot run out of room; it writes no
    // terminator, hence the end pointer.
    char digits[16];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, noteID).ptr);
}

std::string VylURLMaker::selectionString(const std::vector<uint32_t>& selection)
{
    std::string joined;
    for (uint32_t noteID : selection) {
        if (!joined.empty())
            joined += ';';
        joined += selectionStringForNode(noteID);
    }
    return joined;
}

std::string VylURLMaker::Compose(
    std::string_view rootName, std::string_view path, std::string_view viewName, std::string_view selection)
{
    std::string url(kScheme);
    url += documentName(rootName);
    url += PercentEncoding::Encode(path, PercentEncoding::Part::Path);
    url += "?view=";
    // The view name goes in unescaped, so callers must pass one that can stand in a query as it
    // is.
    url += viewName;
    url += "+select=";
    url += selection;
    return url;
}
