#pragma once

#include "foundation/scan/Parser.h"

#include <string>
#include <string_view>

// Cuts a text of its own into lines, unquoting quoted parts (which may span lines).
class LineParser : public Parser {
public:
    explicit LineParser(std::string_view utf8);

    // The next line without its LF or CR (a CR LF pair gives an empty line at the LF).
    std::string Token();
};
