#pragma once

#include <string>
#include <string_view>

// Writes text into one part of a URL: every byte outside the characters that
// part may hold becomes "%" and two upper-case hexadecimal digits, so UTF-8
// letters become their escaped bytes and the URL reads back to the same text.
class PercentEncoding {
public:
    // The characters allowed to stand as they are (RFC 3986).
    enum class Part {
        // A registered host name: unreserved characters and sub-delimiters.
        Host,
        // A path: those, ":", "@" and "/"; "?" and "#" are escaped, since they would
        // start the query or the fragment.
        Path,
    };

    static std::string Encode(std::string_view text, Part part);
};
