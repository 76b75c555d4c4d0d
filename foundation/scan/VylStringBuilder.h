#pragma once

#include "foundation/scan/VylCharacter.h"

#include <string>
#include <string_view>
#include <utility>

// The growing UTF-16 buffer in which token readers collect a token's text,
// handed out once at the end as UTF-8.
class VylStringBuilder {
public:
    VylStringBuilder();

    // Appends exactly one code unit, whatever its value (0 and lone surrogates too).
    void add(char16_t unit) { data_.push_back(unit); }
    void addString(std::u16string_view text) { data_.append(text); }
    // Appends the text up to its first NUL; invalid UTF-8 appends nothing.
    void adds(std::string_view utf8);
    // The end marker and no character append nothing; a composed character its whole text.
    void addCharacter(VylCharacter c)
    {
        if (c.isComposed())
            data_.append(c.composedSequence());
        else if (c.kind() == VylCharacter::Kind::Plain)
            data_.push_back(c.character());
    }
    // Removes the last whole character (both halves of a surrogate pair); nothing when empty.
    void removeLastCharacter();

    bool empty() const { return data_.empty(); }
    const std::u16string& value() const { return data_; }
    void setData(std::u16string data) { data_ = std::move(data); }

    // The text as UTF-8 (see VylString::For).
    std::string stringValue() const;
    // The text lower-cased by the rules of the default locale, as UTF-8.
    std::string lowerCaseStringValue() const;

private:
    std::u16string data_;
};
