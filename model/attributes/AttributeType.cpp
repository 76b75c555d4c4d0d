/*
 * Two separate tables translate between type numbers and the lower-case names, so a type added to
 * one needs its entry in the other to survive a round trip. Unsigned, action and font are in
 * neither: converted to a name and back, they come out as string.
 */
#include "model/attributes/AttributeType.h"

#include <array>
#include <utility>

namespace {

using Type = AttributeType::Type;

// Folds only A to Z, so the result does not depend on the locale and other bytes pass unchanged.
std::string LowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

} // namespace

AttributeType::Type AttributeType::FromString(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, Type>, 12> kNamed = {{
        {"string", Type::kString},
        {"file", Type::kFile},
        {"url", Type::kURL},
        {"email", Type::kEmail},
        {"color", Type::kColor},
        {"number", Type::kNumber},
        {"boolean", Type::kBoolean},
        {"date", Type::kDate},
        {"set", Type::kSet},
        {"list", Type::kList},
        {"interval", Type::kInterval},
        {"dictionary", Type::kDictionary},
    }};
    // Folded once, "URL" matches "url"; nothing is trimmed, so " url" falls through to string.
    const std::string lower = LowerCase(name);
    for (const auto& [text, type] : kNamed)
        if (lower == text)
            return type;
    return Type::kString;
}

std::string AttributeType::TypeStringFor(Type type)
{
    switch (type) {
    case Type::kColor: return "color";
    case Type::kNumber: return "number";
    case Type::kFile: return "file";
    case Type::kBoolean: return "boolean";
    case Type::kDate: return "date";
    case Type::kSet: return "set";
    case Type::kURL: return "url";
    case Type::kList: return "list";
    case Type::kInterval: return "interval";
    case Type::kDictionary: return "dictionary";
    case Type::kEmail: return "email";
    default: return "string";
    }
}
