#pragma once

#include "foundation/unicode/CharacterClass.h"

#include <cstdint>
#include <string>
#include <string_view>

// One character as a character source delivers it: a plain UTF-16 code unit
// (U+0000..U+07FF), a composed character (U+0800 up, one or two code units,
// which never act as syntax), the end-of-input marker, or no character at all
// (what a source gives once it has failed). A small value: pass it by value.
class VylCharacter {
public:
    enum class Kind : uint8_t { None, Plain, Composed, EndOfInput };

    // A plain character with any code unit.
    static VylCharacter For(char16_t unit) { return VylCharacter(Kind::Plain, unit); }
    // A new end-of-input marker.
    static VylCharacter Eof() { return VylCharacter(Kind::EndOfInput, 0); }
    // A composed character of one code unit, or of a surrogate pair when `trail` is not 0.
    static VylCharacter Composed(char16_t lead, char16_t trail = 0);
    // No character; every test on it answers false.
    static VylCharacter None() { return VylCharacter(); }

    VylCharacter() = default;

    Kind kind() const { return kind_; }
    bool isNone() const { return kind_ == Kind::None; }
    bool isComposed() const { return kind_ == Kind::Composed; }
    // True only for the end-of-input marker.
    bool invalid() const { return kind_ == Kind::EndOfInput; }
    // The code unit; 0 for the end marker, composed characters and no character.
    char16_t character() const { return character_; }
    // The composed text (a view into this value); empty unless composed.
    std::u16string_view composedSequence() const { return {units_, length_}; }
    // Appends the character's UTF-8 form: its code unit, or its whole composed text; the end
    // marker and no character append nothing.
    void AppendTo(std::string& utf8) const
    {
        if (kind_ == Kind::Plain && character_ < 0x80)
            utf8.push_back(static_cast<char>(character_));
        else
            AppendOtherTo(utf8);
    }

    // These look at `character` only, so composed characters and the end marker answer as 0.
    bool is(char16_t unit) const { return kind_ != Kind::None && character_ == unit; }
    bool isNot(char16_t unit) const { return kind_ != Kind::None && character_ != unit; }
    bool isDigit() const { return character_ >= u'0' && character_ <= u'9'; }
    bool isSpace() const { return CharacterClass::IsWhitespaceOrNewline(character_); }
    bool isLetter() const;
    bool isAlphanumeric() const;
    bool isAssignmentOperator() const;
    // These test the first code unit of the composed text when there is one.
    bool isWhitespace() const { return CharacterClass::IsWhitespaceOrNewline(testedUnit()); }
    bool isNewline() const { return CharacterClass::IsNewline(testedUnit()); }

private:
    VylCharacter(Kind kind, char16_t unit) : kind_(kind), character_(kind == Kind::Plain ? unit : 0) {}
    void AppendOtherTo(std::string& utf8) const;
    char16_t testedUnit() const { return length_ > 0 ? units_[0] : character_; }

    Kind kind_ = Kind::None;
    uint8_t length_ = 0;
    char16_t character_ = 0;
    char16_t units_[2] = {0, 0};
};
