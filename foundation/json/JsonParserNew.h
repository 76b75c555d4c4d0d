#pragma once

#include "foundation/json/JsonToken.h"

#include <string>
#include <string_view>

// Reads a whole JSON text into a JsonToken through the JSON module: JSON5 is
// accepted, and any value at the top level. The reader of the action
// language's stream-parsing JSON operator and of the web-service clients.
class JsonParserNew {
public:
    explicit JsonParserNew(std::string_view utf8);
    virtual ~JsonParserNew() = default;

    // Both read the whole text anew each time; a text that does not read logs
    // "parser error" and gives the error token "Unknown JSON type".
    virtual JsonToken Parse() { return Token(); }
    virtual JsonToken Token();

private:
    std::string text_;
};
