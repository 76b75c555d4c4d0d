#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// A plain JSON value: what the JSON readers produce and the writer writes, and
// what the MCP server, the web clients and the editing of AI clients' settings
// files work on. Objects keep their members in insertion order, so a file read,
// changed and written back keeps its layout; numbers keep whether they were
// integers. Copying, comparing and destroying walk the tree without recursion,
// so a value nested however deep by code is safe to handle.
class JsonValue {
public:
    enum class Type : uint8_t { Null, Boolean, Number, String, Array, Object };
    using Array = std::vector<JsonValue>;
    using Member = std::pair<std::string, JsonValue>;
    using Object = std::vector<Member>;

    // Null.
    JsonValue() = default;
    static JsonValue Boolean(bool value);
    static JsonValue Integer(int64_t value);
    static JsonValue Number(double value);
    static JsonValue String(std::string value);
    static JsonValue MakeArray(Array elements = {});
    // Of members with equal keys the last value wins, at the place of the first.
    static JsonValue MakeObject(Object members = {});

    JsonValue(const JsonValue& other);
    // The moved-from value is null.
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue();

    Type type() const { return static_cast<Type>(data_.index()); }
    bool IsNull() const { return type() == Type::Null; }
    bool IsBoolean() const { return type() == Type::Boolean; }
    bool IsNumber() const { return type() == Type::Number; }
    // A number that was read or made as an integer.
    bool IsInteger() const { return IsNumber() && std::get<NumberData>(data_).isInteger; }
    bool IsString() const { return type() == Type::String; }
    bool IsArray() const { return type() == Type::Array; }
    bool IsObject() const { return type() == Type::Object; }

    // False for every other kind.
    bool AsBoolean() const;
    // A number's value (an integer converted); 0 for every other kind.
    double AsDouble() const;
    // An integer's value; 0 for every other kind, non-integer numbers included.
    int64_t AsInteger() const;
    // Empty for every other kind.
    const std::string& AsString() const;

    // The elements of an array, the members of an object; 0 for the other kinds.
    size_t size() const;

    // Arrays. The element, or null when this is no array or the index is outside it.
    const JsonValue* At(size_t index) const;
    JsonValue* At(size_t index);
    // Appends to an array; false, and nothing changed, for every other kind.
    bool Append(JsonValue element);
    // Empty for every other kind.
    const Array& Elements() const;

    // Objects. The member of exactly that key, or null when this is no object or lacks it.
    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);
    // Replaces the member of that key where it stands, or appends a new one, and
    // returns it as stored, so a path of members can be made one step at a time;
    // null, and nothing changed, for every other kind.
    JsonValue* Set(std::string key, JsonValue member);
    // Whether the member was there.
    bool Erase(std::string_view key);
    // In insertion order; empty for every other kind.
    const Object& Members() const;

    // Same kind and contents; numbers must agree in being integers, members in their order.
    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    struct NumberData {
        double value = 0;
        int64_t integer = 0;
        bool isInteger = false;
    };
    using Data = std::variant<std::monostate, bool, NumberData, std::string, Array, Object>;

    // The value without its elements or members: what a walk copies before filling them in.
    JsonValue ShallowCopy() const;
    bool HasNestedContainers() const;
    // Destroys the subtree from the bottom up through an explicit list.
    void ReleaseChildren() noexcept;

    Data data_;
};
