#include "foundation/files/VersionResource.h"

#include <locale>
#include <sstream>

VersionResource::VersionResource(int) : VersionResource(VYL_SHORT_VERSION, VYL_BUILD_NUMBER) {}

VersionResource::VersionResource(std::string_view shortVersionText, std::string_view buildNumber)
    : shortVersion(shortVersionText), fullVersion(shortVersionText)
{
    // Any single mark between the numbers: 3-4-1 reads like 3.4.1. Once a
    // read fails, the numbers after it stay 0.
    std::istringstream stream(shortVersion);
    stream.imbue(std::locale::classic());
    int major = 0;
    int minor = 0;
    int fix = 0;
    char mark = 0;
    stream >> major >> mark >> minor >> mark >> fix;
    major_ = static_cast<uint8_t>(major);
    minor_ = static_cast<uint8_t>(minor);
    fix_ = static_cast<uint8_t>(fix);
    if (buildNumber.empty())
        return;
    fullVersion += ' ';
    fullVersion += buildNumber;
}
