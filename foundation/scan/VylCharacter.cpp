/*
 * Builds composed characters and turns characters back into UTF-8 where the inline ASCII case does
 * not apply. The class tests here look at the plain code unit, which is 0 for a composed
 * character.
 */
#include "foundation/scan/VylCharacter.h"

#include "foundation/unicode/CharacterClass.h"
#include "foundation/unicode/Utf16.h"

#include <string_view>

VylCharacter VylCharacter::Composed(char16_t lead, char16_t trail)
{
    VylCharacter c(Kind::Composed, 0);
    c.units_[0] = lead;
    c.units_[1] = trail;
    // A trail surrogate is never 0, so 0 can mark a single unit.
    c.length_ = trail == 0 ? 1 : 2;
    return c;
}

void VylCharacter::AppendOtherTo(std::string& utf8) const
{
    if (kind_ == Kind::Plain) {
        Utf16::AppendUtf8(utf8, character_);
    } else if (kind_ == Kind::Composed) {
        const char32_t first = units_[0];
        // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        Utf16::AppendUtf8(
            utf8, length_ == 2 ? 0x10000 + ((first - 0xD800) << 10) + (units_[1] - 0xDC00) : first);
    }
}

bool VylCharacter::isLetter() const { return CharacterClass::IsLetter(character_); }
bool VylCharacter::isAlphanumeric() const { return CharacterClass::IsAlphanumeric(character_); }

bool VylCharacter::isAssignmentOperator() const
{
    constexpr std::u16string_view operators = u"+-*/|&<>=";
    return kind_ == Kind::Plain && operators.find(character_) != std::u16string_view::npos;
}
