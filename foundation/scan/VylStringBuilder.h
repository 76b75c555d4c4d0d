#pragma once

#include "foundation/scan/VylCharacter.h"

#include <string>
#include <string_view>
#include <utility>

// The growing buffer in which token readers collect a token's text, handed
// out once at the end as UTF-8. It takes UTF-16 code units but keeps them in
// their UTF-8 form (a lone surrogate as its own three bytes, a pair as one
// four-byte character), so handing the text out needs no conversion.
class VylStringBuilder {
public:
    // Appends exactly one code unit, whatever its value (0 and lone surrogates too).
    void add(char16_t unit)
    {
        if (unit == 0 || unit >= 0x80)
            addOther(unit);
        else
            data_.push_back(static_cast<char>(unit));
    }
    // Appends ASCII text without U+0000 (a run of ordinary text), each byte one code unit.
    void addAscii(std::string_view ascii) { data_.append(ascii); }
    void addString(std::u16string_view text);
    // Appends the text up to its first NUL; invalid UTF-8 appends nothing.
    void adds(std::string_view utf8);
    // The end marker and no character append nothing; a composed character its whole text.
    void addCharacter(VylCharacter c)
    {
        if (c.isComposed())
            addString(c.composedSequence());
        else if (c.kind() == VylCharacter::Kind::Plain)
            add(c.character());
    }
    // Removes the last whole character (both halves of a surrogate pair); nothing when empty.
    void removeLastCharacter();

    bool empty() const { return data_.empty(); }
    // The code units appended so far.
    std::u16string value() const;
    void setData(std::u16string_view data);

    // The text as UTF-8 (see VylString::For); the second form hands over the buffer.
    std::string stringValue() const& { return mayHoldNulOrSurrogate_ ? Utf8Form(data_) : data_; }
    std::string stringValue() &&
    {
        return mayHoldNulOrSurrogate_ ? Utf8Form(std::move(data_)) : std::move(data_);
    }
    // The text lower-cased by the rules of the default locale, as UTF-8.
    std::string lowerCaseStringValue() const;

private:
    // U+0000 and every unit beyond ASCII.
    void addOther(char16_t unit);
    // VylString::For of the text of a buffer that may hold a U+0000 or a surrogate.
    static std::string Utf8Form(std::string buffer);

    std::string data_;
    // Until one of these is added, the buffer is its own UTF-8 form.
    bool mayHoldNulOrSurrogate_ = false;
};
