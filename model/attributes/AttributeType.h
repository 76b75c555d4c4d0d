#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The type of an attribute: decides which kind of value a text turns into when a user
// types it, a document is read or an action assigns one. Attribute definitions derive
// from it; values are made for one of these numbers.
class AttributeType {
public:
    // Stored in documents by number: never renumber.
    enum class Type : int32_t {
        kString = 0,
        kColor = 1,
        kNumber = 2,
        kFile = 3,
        kBoolean = 4,
        kDate = 5,
        kUnsigned = 6,
        kAction = 7,
        kSet = 8,
        kURL = 9,
        kList = 10,
        kFont = 11,
        kInterval = 12,
        kDictionary = 13,
        kEmail = 14,
    };

    AttributeType() = default;
    explicit AttributeType(Type type) : type_(type) {}
    virtual ~AttributeType() = default;
    AttributeType(const AttributeType&) = default;
    AttributeType& operator=(const AttributeType&) = default;

    bool operator==(const AttributeType& other) const { return type_ == other.type_; }
    bool operator!=(const AttributeType& other) const { return type_ != other.type_; }

    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }

    // The type a scripting or action-language name stands for, ignoring case; names it
    // does not know (also "unsigned", "action" and "font") give string.
    static Type FromString(std::string_view name);
    // The lower-case name the action language and scripting show; unsigned, action and
    // font show as "string", and so does any number outside the table.
    static std::string TypeStringFor(Type type);

private:
    Type type_ = Type::kString;
};
