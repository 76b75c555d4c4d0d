/*
 * Parses JSON text into a message and answers lookups on the decoded object, which the accessors
 * search afresh at each call. Lookups deeper than one level go through helpers that pass null
 * along, so a missing level ends in a default value.
 */
#include "MCP/MCPMessage.h"

#include "foundation/json/JsonReader.h"
#include "foundation/json/JsonWriter.h"

#include <utility>

namespace {

const JsonValue* Member(const JsonValue* object, std::string_view key)
{
    return object ? object->Find(key) : nullptr;
}

// With the key "content", a result of {"content":[{"text":"hi"},{"text":"yo"}]} gives "hi": later
// elements are not looked at. A missing result, array or text gives an empty string.
std::string FirstText(const JsonValue* result, std::string_view arrayKey)
{
    const JsonValue* array = Member(result, arrayKey);
    const JsonValue* first = array ? array->At(0) : nullptr;
    const JsonValue* text = Member(first, "text");
    return text ? text->AsString() : std::string();
}

} // namespace

MCPMessage::MCPMessage(JsonValue dict) : dict(std::move(dict)) {}

std::optional<MCPMessage> MCPMessage::fromJSON(std::string_view text)
{
    JsonReadResult read = JsonReader::Read(text);
    if (!read.ok() || !read.value.IsObject())
        return std::nullopt;
    return MCPMessage(std::move(read.value));
}

const JsonValue* MCPMessage::method() const { return dict.Find("method"); }
const JsonValue* MCPMessage::params() const { return dict.Find("params"); }
const JsonValue* MCPMessage::result() const { return dict.Find("result"); }
const JsonValue* MCPMessage::error() const { return dict.Find("error"); }
const JsonValue* MCPMessage::requestId() const { return dict.Find("id"); }

bool MCPMessage::toolError() const
{
    const JsonValue* isError = Member(result(), "isError");
    return isError && isError->AsBoolean();
}

std::string MCPMessage::responseText() const { return FirstText(result(), "content"); }

std::string MCPMessage::responseTextForResources() const { return FirstText(result(), "contents"); }

// The writer replaces what JSON cannot carry (invalid UTF-8, infinities), so every
// message has a text.
std::string MCPMessage::json() const { return JsonWriter::Write(dict); }

std::optional<MCPRequest> MCPRequest::fromJSON(std::string_view text)
{
    // Parsing and the object check stay in the base version, so both kinds of message accept the
    // same texts; the decoded value is moved on, not parsed twice.
    std::optional<MCPMessage> message = MCPMessage::fromJSON(text);
    if (!message)
        return std::nullopt;
    return MCPRequest(std::move(*message));
}
