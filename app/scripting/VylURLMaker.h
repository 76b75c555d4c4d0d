#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Writes the document URLs that the URL handler reads back: a link to one note,
// which reopens the note's container in outline view with the note selected, and
// a link to one view, which reopens its container in the same view kind with the
// same notes selected. Callers pass what they read from the model: the root note's
// name, the container's path name ("/" then each name below the root followed by
// "/"), view names and note IDs.
class VylURLMaker {
public:
    static constexpr std::string_view kScheme = "vylanthor://";

    // The note's container path and ID.
    static std::string forNote(
        std::string_view rootName, std::string_view containerPathName, uint32_t noteID);
    // The view's container path, view kind name and selected notes in selection order.
    static std::string forViewState(std::string_view rootName, std::string_view containerPathName,
        std::string_view viewTypeString, const std::vector<uint32_t>& selection);

    // The root note's name escaped as a URL host.
    static std::string documentName(std::string_view rootName);
    static std::string selectionStringForNode(uint32_t noteID);
    // The IDs joined by ";"; empty for no selection.
    static std::string selectionString(const std::vector<uint32_t>& selection);

private:
    static std::string Compose(std::string_view rootName, std::string_view path, std::string_view viewName,
        std::string_view selection);
};
