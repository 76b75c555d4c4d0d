#pragma once

#include "foundation/json/JsonValue.h"

#include <cstdint>
#include <string>

// Writes a JsonValue as JSON text that every JSON reader accepts: strings in
// valid UTF-8 with control characters escaped, numbers in their shortest form
// that reads back the same (integers as integers, other numbers with a
// fraction or exponent), and null for infinities and NaN. Deep values are
// written without recursion.
class JsonWriter {
public:
    enum class Style : uint8_t {
        // No white space at all.
        Compact,
        // One element or member a line, indented by two blanks a level; no final line feed.
        Pretty,
    };

    static std::string Write(const JsonValue& value, Style style = Style::Compact);
};
