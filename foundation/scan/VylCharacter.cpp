#include "foundation/scan/VylCharacter.h"

#include "foundation/unicode/CharacterClass.h"

#include <string_view>

VylCharacter VylCharacter::Composed(char16_t lead, char16_t trail)
{
    VylCharacter c(Kind::Composed, 0);
    c.units_[0] = lead;
    c.units_[1] = trail;
    c.length_ = trail == 0 ? 1 : 2;
    return c;
}

bool VylCharacter::isSpace() const { return CharacterClass::IsWhitespaceOrNewline(character_); }
bool VylCharacter::isLetter() const { return CharacterClass::IsLetter(character_); }
bool VylCharacter::isAlphanumeric() const { return CharacterClass::IsAlphanumeric(character_); }

bool VylCharacter::isAssignmentOperator() const
{
    constexpr std::u16string_view operators = u"+-*/|&<>=";
    return kind_ == Kind::Plain && operators.find(character_) != std::u16string_view::npos;
}

bool VylCharacter::isWhitespace() const { return CharacterClass::IsWhitespaceOrNewline(testedUnit()); }
bool VylCharacter::isNewline() const { return CharacterClass::IsNewline(testedUnit()); }
