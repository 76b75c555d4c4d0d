/*
 * Feeds text to expat in pieces, stops a parse with a stated reason and words the resulting error.
 */
#include "foundation/xml/Expat.h"

#include <algorithm>
#include <charconv>
#include <limits>

bool Expat::Feed(XML_Parser parser, std::string_view text, bool isFinal)
{
    constexpr size_t piece = std::numeric_limits<int>::max() / 2;
    // The body runs once even for empty text, so the end of input still reaches the parser.
    do {
        const size_t length = std::min(text.size(), piece);
        // Just the piece that exhausts the text may be final; an earlier one would end the
        // document too soon.
        const bool last = isFinal && length == text.size();
        if (XML_Parse(parser, text.data(), static_cast<int>(length), last) == XML_STATUS_ERROR)
            return false;
        text.remove_prefix(length);
    } while (!text.empty());
    return true;
}

void Expat::Abort(XML_Parser parser, std::string& reason, std::string_view why)
{
    if (reason.empty())
        reason = why;
    // A stop that cannot be resumed makes expat report XML_ERROR_ABORTED, which ErrorDescription
    // replaces with the stored reason.
    XML_StopParser(parser, XML_FALSE);
}

std::string Expat::ErrorDescription(XML_Parser parser, std::string_view reason)
{
    const XML_Error code = XML_GetErrorCode(parser);
    if (code == XML_ERROR_NONE)
        return std::string();
    std::string description = code == XML_ERROR_ABORTED && !reason.empty()
        ? std::string(reason)
        : std::string(XML_ErrorString(code));
    // A 64-bit line number has at most 20 digits, so the conversion fits.
    char line[24];
    const auto written = std::to_chars(line, line + sizeof line, XML_GetCurrentLineNumber(parser));
    description += " at line:";
    description.append(line, written.ptr);
    return description;
}
