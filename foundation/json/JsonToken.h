#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class JsonValue;

// One node of a JSON tree as the action language and the web-service clients
// navigate it: a kind text, the text as read, and the elements or members it
// owns outright. A value type: every access hands back a copy, and a failed
// access an error token whose value says why. Its text forms are the system's
// list notation, not JSON text. Trees come from the JSON readers and the
// bridge from JsonValue, both of which stop at JsonReader::kMaxDepth levels,
// so copying and destroying recurse at most that deep.
class JsonToken {
public:
    // Members in ascending byte order of their keys.
    using Members = std::map<std::string, JsonToken, std::less<>>;

    static constexpr std::string_view kNumber = "number";
    static constexpr std::string_view kString = "string";
    static constexpr std::string_view kObject = "object";
    static constexpr std::string_view kArray = "array";
    static constexpr std::string_view kFalse = "false";
    static constexpr std::string_view kTrue = "true";
    static constexpr std::string_view kNull = "null";
    static constexpr std::string_view kError = "error";

    // An error token with an empty message.
    JsonToken();
    // A "number" token also takes the value text's leading number as numVal.
    JsonToken(std::string_view kind, std::string value);
    // The bridge: the token tree of a JSON value; no value at all gives the error
    // "Unknown JSON type", and a container nested deeper than the readers allow
    // becomes an error token in its place.
    explicit JsonToken(const JsonValue* object);
    JsonToken(const JsonToken&) = default;
    JsonToken(JsonToken&&) = default;
    // Both take a part of this token itself safely (token = token.arrayVal[0]).
    JsonToken& operator=(const JsonToken& other);
    JsonToken& operator=(JsonToken&& other) noexcept;
    virtual ~JsonToken();

    // The text form: a string's text with backslash sequences resolved, an array
    // as "[ a;b ]", an object as "{ key:value;... }", any other kind its value text.
    virtual std::string Value() const;
    // Like Value, but a string comes back in double quotes, its raw text with the
    // double quote and the backslash escaped.
    virtual std::string QuotedValue() const;
    virtual std::string Kind() const { return kind; }
    // numVal; for a string its text's leading number.
    virtual double AsNumber() const;
    // An array as "[a;b]" (no blanks of its own); empty text for every other kind.
    virtual std::string AsList() const;
    // The number of elements; 0 for every kind but array.
    virtual int32_t Length() const { return static_cast<int32_t>(arrayVal.size()); }
    // No elements: true for objects and scalars too.
    virtual bool empty() const { return arrayVal.empty(); }
    // The element, or "array bounds error" / "not an array".
    virtual JsonToken operator[](int32_t index) const;
    // The walk of a dotted path: steps by key, or by index into arrays; the first
    // failed step's error ("no such field", "Out of Bounds"), or the first error
    // token stored on the way, is the result. An empty path, or one of blanks
    // only, gives the token itself.
    virtual JsonToken Get(std::string_view path) const;
    // The member, or a string token of `fallback` when an object lacks it, or "not an object".
    virtual JsonToken Get(std::string_view key, std::string_view fallback) const;
    virtual bool Has(std::string_view key) const;
    virtual bool IsArray() const { return kind == kArray; }
    virtual bool IsObject() const { return kind == kObject; }
    virtual bool IsString() const { return kind == kString; }
    virtual bool IsNumber() const { return kind == kNumber; }
    virtual bool IsError() const { return kind == kError; }
    // Replace the elements or the members (which may be this token's own parts); the kind stays.
    virtual void Set(const std::vector<JsonToken>& elements);
    virtual void Set(const Members& members);
    // The member keys in member order; empty for every other kind.
    virtual std::vector<std::string> Keys() const;
    // One step of the path walk.
    virtual JsonToken DoGet(std::string_view component) const;
    virtual std::string ArrayValue() const;
    virtual std::string ObjectValue() const;
    // The value text with backslash sequences resolved: backslash-t a tab,
    // backslash-n a carriage return, a backslash before any other character that character.
    virtual std::string StringValue() const;

    // One of the kind constants.
    std::string kind;
    // See the readers and the bridge for what each kind holds here.
    std::string value;
    std::vector<JsonToken> arrayVal;
    double numVal = 0;
    Members objectVal;

private:
    JsonToken(const JsonValue& object, int32_t depth);
    // The text forms written into one buffer, so that a nested value is not
    // copied again at every level above it.
    void AppendValue(std::string& out) const;
    void AppendQuotedValue(std::string& out) const;
    void AppendArrayValue(std::string& out) const;
    void AppendObjectValue(std::string& out) const;
};
