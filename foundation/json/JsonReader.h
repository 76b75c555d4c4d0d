#pragma once

#include "foundation/json/JsonValue.h"

#include <cstdint>
#include <string>
#include <string_view>

// The grammars the JSON reader knows.
enum class JsonSyntax : uint8_t {
    // Standard JSON text: any value at the top level.
    Strict,
    // JSON5: comments, trailing commas, identifier keys, single quotes, hexadecimal
    // numbers, leading and trailing decimal points, plus signs, Infinity and NaN,
    // line continuations in strings.
    Json5,
};

// What reading a JSON text gave: the value, or the first fault and where it is.
struct JsonReadResult {
    bool ok() const { return error.empty(); }

    // Null when the text was not read.
    JsonValue value;
    // Empty when the text was read; else the fault, "... at line L, column C".
    std::string error;
    // Where the fault is, both counted from 1 (columns in characters); 0 when the text was read.
    int32_t line = 0;
    int32_t column = 0;
};

// Reads JSON text from outside (files, network requests, replies of web services)
// into a JsonValue. The whole text must be one value with only white space (and
// in JSON5 comments) around it, in well-formed UTF-8; a leading byte-order mark
// is ignored. Strings that hold an unpaired surrogate escape get U+FFFD in its place.
class JsonReader {
public:
    // How deep arrays and objects may nest in text from outside; deeper text is
    // refused with TooDeepMessage rather than read at the risk of the stack.
    static constexpr int32_t kMaxDepth = 512;

    static JsonReadResult Read(std::string_view text, JsonSyntax syntax = JsonSyntax::Strict);
    // "nesting deeper than 512 levels": the fault every JSON reader reports for such text.
    static std::string TooDeepMessage();
};
