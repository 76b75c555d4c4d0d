/*
 * Reduces three integers or a dotted text to three bytes and orders versions by the first part
 * that differs, major before minor before fix.
 */
#include "foundation/files/Version.h"

#include "foundation/lists/ArgList.h"

#include <locale>
#include <sstream>

Version::Version(int major, int minor, int fix)
    : major_(static_cast<uint8_t>(major)),
      minor_(static_cast<uint8_t>(minor)),
      fix_(static_cast<uint8_t>(fix))
{
}

Version::Version(std::string_view text)
{
    const ArgList items(text, '.');
    major_ = static_cast<uint8_t>(parse(items, 0));
    minor_ = static_cast<uint8_t>(parse(items, 1));
    fix_ = static_cast<uint8_t>(parse(items, 2));
}

int Version::compare(const Version& other) const
{
    // Parts compare as numbers, not as text, so 3.10.0 is higher than 3.9.9.
    if (major_ != other.major_)
        return major_ < other.major_ ? -1 : 1;
    if (minor_ != other.minor_)
        return minor_ < other.minor_ ? -1 : 1;
    if (fix_ != other.fix_)
        return fix_ < other.fix_ ? -1 : 1;
    return 0;
}

int Version::parse(const ArgList& items, int index) const
{
    if (index < 0 || index >= items.size())
        return 0;
    std::istringstream stream(items.at(index));
    // The classic locale keeps digit grouping of the user's locale out of the reading.
    stream.imbue(std::locale::classic());
    int value = 0;
    stream >> value;
    return value;
}
