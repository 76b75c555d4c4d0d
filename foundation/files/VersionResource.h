#pragma once

#include "foundation/files/Version.h"

#include <string>
#include <string_view>

// The running program's own version: the three numbers, the short text that
// export templates write, and the full text with the build number that the
// preferences record. Both texts are fixed when the program is built.
class VersionResource : public Version {
public:
    // The argument has no effect.
    explicit VersionResource(int);
    // From a short version such as "3.4.1" and a build number; an empty text
    // stands for a missing one.
    VersionResource(std::string_view shortVersionText, std::string_view buildNumber);
    ~VersionResource() override = default;

    std::string shortVersion;
    std::string fullVersion;
};
