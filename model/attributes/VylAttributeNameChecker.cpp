#include "model/attributes/VylAttributeNameChecker.h"

#include "foundation/unicode/CharacterClass.h"
#include "foundation/unicode/Utf16.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"

#include <array>
#include <optional>

namespace {

using Code = VylAttributeNameChecker::Code;

// What the registry answers for a name it does not define.
constexpr std::string_view kNullAttributeName = "NoSuchAttribute";

// Whether any character is white space or a line break; nullopt for text that is not UTF-8.
std::optional<bool> HasWhiteSpace(std::string_view name)
{
    std::size_t offset = 0;
    while (offset < name.size()) {
        const int32_t c = Utf16::NextCodePoint(name, offset);
        if (c < 0)
            return std::nullopt;
        if (CharacterClass::IsWhitespaceOrNewline(static_cast<char32_t>(c)))
            return true;
    }
    return false;
}

// The first UTF-16 unit is what counts: a character beyond the basic plane begins with
// a surrogate, which is no letter.
bool BeginsWithLetter(std::string_view name)
{
    std::size_t offset = 0;
    const int32_t first = Utf16::NextCodePoint(name, offset);
    return first >= 0 && first <= 0xFFFF && CharacterClass::IsLetter(static_cast<char32_t>(first));
}

} // namespace

VylAttributeNameChecker::Code VylAttributeNameChecker::InvalidAttributeName(
    std::string_view proposed, std::string_view currentName) const
{
    if (proposed == RegisteredName(currentName))
        return Code::kAcceptable;
    if (proposed.empty())
        return Code::kEmpty;
    if (proposed.find_first_of(" \t") != std::string_view::npos)
        return Code::kContainsSpaces;
    if (proposed.find_first_of(kReservedCharacters) != std::string_view::npos)
        return Code::kImproperCharacter;
    const std::optional<bool> spaced = HasWhiteSpace(proposed);
    // Bytes that are not UTF-8 cannot name anything a user can type again.
    if (!spaced)
        return Code::kImproperCharacter;
    if (*spaced)
        return Code::kContainsSpaces;
    if (!BeginsWithLetter(proposed))
        return Code::kNotLetterFirst;
    if (IsInUse(proposed))
        return Code::kInUse;
    return Code::kAcceptable;
}

std::string VylAttributeNameChecker::InvalidAttributeReason(int code)
{
    static constexpr std::array<std::string_view, 5> kReasons = {
        "Can\u2019t be empty",
        "Can\u2019t contain spaces",
        "Must begin with an ASCII letters",
        "Already in use",
        "Contains improper character",
    };
    if (code < 1 || code > static_cast<int>(kReasons.size()))
        return {};
    return std::string(kReasons[static_cast<std::size_t>(code - 1)]);
}

std::string VylAttributeNameChecker::RegisteredName(std::string_view name) const
{
    const Attribute* attribute = AttributeInfo(hypertext_).GetAttribute(name);
    return attribute ? attribute->Name() : std::string(kNullAttributeName);
}

bool VylAttributeNameChecker::IsInUse(std::string_view name) const
{
    const Attribute* attribute = AttributeInfo(hypertext_).GetAttribute(name);
    return attribute && attribute->IsValid();
}
