/*
 * Gathers face names by font number, splitting the table's text at semicolons.
 */
#include "graphics/styledtext/RTFFontTable.h"

#include "graphics/styledtext/RTFText.h"

void RTFFontTable::Start(int32_t fontNumber)
{
    number = fontNumber;
    name.clear();
}

void RTFFontTable::Add(std::string_view utf8)
{
    // A name can come in pieces: "Helv" waits in the buffer until "etica;" closes it as
    // "Helvetica".
    for (size_t end; (end = utf8.find(';')) != std::string_view::npos; utf8.remove_prefix(end + 1)) {
        name.append(utf8.substr(0, end));
        faces[number] = std::string(RTFText::Trimmed(name));
        name.clear();
    }
    name.append(utf8);
}

std::string_view RTFFontTable::Face(int32_t fontNumber) const
{
    const auto found = faces.find(fontNumber);
    return found == faces.end() ? std::string_view() : std::string_view(found->second);
}
