#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Attribute;
class Config;
class Node;
class Value;

// The aspect of a note that answers questions about attribute defaults for it: the
// default in its typed forms, whether the note holds a value of its own that differs
// from the default, and the configured limit of distinct values.
class NodeDefaults {
public:
    explicit NodeDefaults(const Node* note);

    Config* GetConfiguration() const;
    // The configuration's "UniqueValueLimit"; 0 without a note.
    int32_t UniqueValueLimit() const;
    Attribute* GetAttribute(std::string_view name) const;
    // The default for the note; null without an attribute. Not the caller's.
    const Value* GetDefault(std::string_view name) const;
    std::string GetDefaultValueOf(std::string_view name) const { return GetDefaultAsString(name); }
    std::string GetDefaultAsString(std::string_view name) const;
    double GetDefaultAsDouble(std::string_view name) const;
    bool GetDefaultAsBoolean(std::string_view name) const;
    // True when neither the note nor any prototype along its chain holds a value of its
    // own that differs from the default.
    bool UsesDefault(std::string_view name) const;
    bool UsesDefault(const Attribute* attribute) const;
    void SetDefaultValue(std::string_view name, std::string_view text) const;
    void SetDefaultAsBoolean(std::string_view name, bool flag) const;
    // Whether the note, or the note an alias stands for, stores a value that differs
    // from the default.
    bool HasImmediate(std::string_view name) const;
    bool HasImmediate(const Attribute* attribute) const;

private:
    const Node* note_;
};
