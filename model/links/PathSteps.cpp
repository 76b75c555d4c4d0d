/*
 * Decides whether a path can be cut in place, and supplies Apply with the trimming and the list
 * reading.
 */
#include "model/links/PathSteps.h"

#include "foundation/lists/ArgList.h"

bool PathSteps::IsPlain(std::string_view text)
{
    for (const char c : text) {
        // Unsigned, so that a byte such as 0xC3 counts as 195 on every platform.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t') || byte >= 0x7F)
            return false;
        switch (c) {
        case '[':
        case '{':
        case '(':
        case '"':
        case '\'':
        case '\\': return false;
        default: break;
        }
    }
    return true;
}

std::string_view PathSteps::TrimBlanks(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // For " a b " first is 1 and the last non-blank is at 3, giving a length of 3.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> PathSteps::Read(std::string_view text) { return ArgList(text, '/', true).GetList(); }
