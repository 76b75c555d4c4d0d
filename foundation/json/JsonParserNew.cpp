#include "foundation/json/JsonParserNew.h"

#include "foundation/json/JsonReader.h"
#include "platform/log/Log.h"

JsonParserNew::JsonParserNew(std::string_view utf8) : text_(utf8) {}

JsonToken JsonParserNew::Token()
{
    const JsonReadResult read = JsonReader::Read(text_, JsonSyntax::Json5);
    if (!read.ok()) {
        platform::Log::Write("JSON", "parser error");
        return JsonToken(nullptr);
    }
    return JsonToken(&read.value);
}
