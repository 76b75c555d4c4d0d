#include "foundation/json/JsonToken.h"

#include "foundation/json/JsonNumber.h"
#include "foundation/json/JsonReader.h"
#include "foundation/json/JsonValue.h"
#include "foundation/scan/Concat.h"
#include "foundation/scan/Fixer.h"
#include "foundation/scan/ParserStore.h"
#include "foundation/scan/VylStringBuilder.h"

#include <memory>
#include <optional>
#include <utility>

namespace {

const std::string kUnknownType = "Unknown JSON type";

// Where one step of a path walk leads: the token reached, or the message of the failed step.
struct Step {
    const JsonToken* reached = nullptr;
    const char* error = nullptr;
};

Step StepInto(const JsonToken& token, std::string_view component)
{
    if (token.IsArray()) {
        const std::optional<int64_t> index = JsonNumber::LeadingInteger(component);
        if (!index || *index < 0 || *index >= static_cast<int64_t>(token.arrayVal.size()))
            return {nullptr, "Out of Bounds"};
        return {&token.arrayVal[static_cast<size_t>(*index)], nullptr};
    }
    const auto found = token.objectVal.find(component);
    if (found == token.objectVal.end())
        return {nullptr, "no such field"};
    return {&found->second, nullptr};
}

// What one of the appending text forms writes into an empty buffer.
template <class Append> std::string Written(Append append)
{
    std::string out;
    append(out);
    return out;
}

} // namespace

JsonToken::JsonToken() : kind(kError) {}

JsonToken::JsonToken(std::string_view kind, std::string value) : kind(kind), value(std::move(value))
{
    if (this->kind == kNumber)
        numVal = JsonNumber::LeadingDouble(this->value);
}

JsonToken::JsonToken(const JsonValue* object)
    : JsonToken(object ? JsonToken(*object, 0) : JsonToken(kError, kUnknownType))
{
}

JsonToken::JsonToken(const JsonValue& object, int32_t depth)
{
    const bool container = object.IsArray() || object.IsObject();
    if (container && depth >= JsonReader::kMaxDepth) {
        kind = kError;
        value = JsonReader::TooDeepMessage();
        return;
    }
    switch (object.type()) {
    case JsonValue::Type::Object:
        kind = kObject;
        for (const JsonValue::Member& member : object.Members())
            objectVal.insert_or_assign(member.first, JsonToken(member.second, depth + 1));
        return;
    case JsonValue::Type::Array:
        kind = kArray;
        arrayVal.reserve(object.size());
        for (const JsonValue& element : object.Elements())
            arrayVal.push_back(JsonToken(element, depth + 1));
        return;
    case JsonValue::Type::String:
        kind = kString;
        value = object.AsString();
        return;
    case JsonValue::Type::Boolean:
        kind = object.AsBoolean() ? kTrue : kFalse;
        value = kind;
        return;
    case JsonValue::Type::Number:
        kind = kNumber;
        numVal = object.AsDouble();
        value = object.IsInteger() ? JsonNumber::Integer(object.AsInteger()) : JsonNumber::Shortest(numVal);
        return;
    case JsonValue::Type::Null: kind = kNull; return;
    }
}

JsonToken::~JsonToken() = default;

JsonToken& JsonToken::operator=(const JsonToken& other)
{
    if (this != &other)
        *this = JsonToken(other);
    return *this;
}

JsonToken& JsonToken::operator=(JsonToken&& other) noexcept
{
    if (this == &other)
        return *this;
    // Taken out first: `other` may live inside this token's old contents, which go last.
    JsonToken taken(std::move(other));
    kind.swap(taken.kind);
    value.swap(taken.value);
    arrayVal.swap(taken.arrayVal);
    std::swap(numVal, taken.numVal);
    objectVal.swap(taken.objectVal);
    return *this;
}

std::string JsonToken::Value() const
{
    return Written([this](std::string& out) { AppendValue(out); });
}

std::string JsonToken::QuotedValue() const
{
    return Written([this](std::string& out) { AppendQuotedValue(out); });
}

double JsonToken::AsNumber() const
{
    if (kind == kString)
        return JsonNumber::LeadingDouble(value);
    return numVal;
}

std::string JsonToken::AsList() const
{
    if (kind != kArray)
        return {};
    VylStringBuilder builder;
    for (size_t i = 0; i < arrayVal.size(); ++i) {
        if (i > 0)
            builder.addAscii(";");
        builder.adds(arrayVal[i].Value());
    }
    return Concat({"[", std::move(builder).stringValue(), "]"});
}

JsonToken JsonToken::operator[](int32_t index) const
{
    if (!IsArray())
        return JsonToken(kError, "not an array");
    if (index < 0 || index >= Length())
        return JsonToken(kError, "array bounds error");
    return arrayVal[static_cast<size_t>(index)];
}

JsonToken JsonToken::Get(std::string_view path) const
{
    if (Fixer::Trim(path).empty())
        return *this;
    // Walks by reference and copies only what it ends on; the result is the same as
    // copying at every step.
    const JsonToken* current = this;
    size_t start = 0;
    for (;;) {
        const size_t stop = path.find('.', start);
        const Step step = StepInto(*current, path.substr(start, stop - start));
        if (step.error)
            return JsonToken(kError, step.error);
        current = step.reached;
        if (stop == std::string_view::npos || current->IsError())
            return *current;
        start = stop + 1;
    }
}

JsonToken JsonToken::Get(std::string_view key, std::string_view fallback) const
{
    if (!IsObject())
        return JsonToken(kError, "not an object");
    const auto found = objectVal.find(key);
    if (found == objectVal.end())
        return JsonToken(kString, std::string(fallback));
    return found->second;
}

bool JsonToken::Has(std::string_view key) const
{
    return IsObject() && objectVal.find(key) != objectVal.end();
}

// Copied before the old contents go, since the new ones may lie inside them.
void JsonToken::Set(const std::vector<JsonToken>& elements) { arrayVal = std::vector<JsonToken>(elements); }

void JsonToken::Set(const Members& members) { objectVal = Members(members); }

std::vector<std::string> JsonToken::Keys() const
{
    std::vector<std::string> keys;
    keys.reserve(objectVal.size());
    for (const auto& member : objectVal)
        keys.push_back(member.first);
    return keys;
}

JsonToken JsonToken::DoGet(std::string_view component) const
{
    const Step step = StepInto(*this, component);
    if (step.error)
        return JsonToken(kError, step.error);
    return *step.reached;
}

std::string JsonToken::ArrayValue() const
{
    return Written([this](std::string& out) { AppendArrayValue(out); });
}

std::string JsonToken::ObjectValue() const
{
    return Written([this](std::string& out) { AppendObjectValue(out); });
}

void JsonToken::AppendValue(std::string& out) const
{
    if (kind == kArray)
        AppendArrayValue(out);
    else if (kind == kObject)
        AppendObjectValue(out);
    else if (kind == kString)
        out += StringValue();
    else
        out += value;
}

void JsonToken::AppendQuotedValue(std::string& out) const
{
    if (kind != kString) {
        AppendValue(out);
        return;
    }
    out += '"';
    for (const char c : value) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
}

// Items joined by ";" with nothing quoted or escaped, as list values are written.
void JsonToken::AppendArrayValue(std::string& out) const
{
    out += "[ ";
    for (size_t i = 0; i < arrayVal.size(); ++i) {
        if (i > 0)
            out += ';';
        arrayVal[i].AppendValue(out);
    }
    out += " ]";
}

void JsonToken::AppendObjectValue(std::string& out) const
{
    out += "{ ";
    bool first = true;
    for (const auto& [key, member] : objectVal) {
        if (!first)
            out += ';';
        first = false;
        out += key;
        out += ':';
        member.AppendQuotedValue(out);
    }
    out += " }";
}

std::string JsonToken::StringValue() const
{
    const std::unique_ptr<ParserStore> source = ParserStore::Create(value);
    source->SkippingWhitespace(false);
    VylStringBuilder builder;
    while (source->good()) {
        const VylCharacter c = source->Get();
        if (!c.is(u'\\')) {
            builder.addCharacter(c);
            continue;
        }
        const VylCharacter escaped = source->Get();
        if (escaped.is(u't'))
            builder.add(u'\t');
        else if (escaped.is(u'n'))
            builder.add(u'\r');
        else
            builder.addCharacter(escaped);
    }
    return std::move(builder).stringValue();
}
