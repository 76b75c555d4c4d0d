/*
 * Trims by narrowing the view without copying, so the result lives only as long as the caller's
 * text.
 */
#include "graphics/styledtext/RTFText.h"

std::string_view RTFText::Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}
