#pragma once

#include "model/attributes/AttributeType.h"

#include <string_view>

// An attribute a model test defines in its document's registry.
struct AttributeDefinition {
    std::string_view name;
    AttributeType::Type type;
};

// The attributes every note writes for itself when it is made (name, identity, dates,
// position and size); the built-in attribute table is not part of the model core yet.
inline constexpr AttributeDefinition kNoteOwnAttributes[] = {
    {"Name", AttributeType::Type::kString},
    {"ID", AttributeType::Type::kUnsigned},
    {"Creator", AttributeType::Type::kString},
    {"Created", AttributeType::Type::kDate},
    {"Modified", AttributeType::Type::kDate},
    {"Xpos", AttributeType::Type::kNumber},
    {"Ypos", AttributeType::Type::kNumber},
    {"Width", AttributeType::Type::kNumber},
    {"Height", AttributeType::Type::kNumber},
};
