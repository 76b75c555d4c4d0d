/*
 * Converts between UUID text and the 16 bytes that are compared, so letter case is lost on reading
 * and ToText writes one capital form.
 */
#include "model/links/DocumentIdentifier.h"

#include "foundation/unicode/CharacterClass.h"
#include "model/notes/NodeFacade.h"

namespace {

bool IsDash(size_t position) { return position == 8 || position == 13 || position == 18 || position == 23; }

} // namespace

DocumentIdentifier DocumentIdentifier::FromText(std::string_view text)
{
    DocumentIdentifier identifier;
    if (text.size() != kTextLength)
        return identifier;
    size_t byte = 0;
    for (size_t i = 0; i < kTextLength; ++i) {
        if (IsDash(i)) {
            if (text[i] != '-')
                return {};
            continue;
        }
        const int high = CharacterClass::HexDigitValue(text[i]);
        // The second digit is read by advancing i itself. Each group has an even number of digits,
        // so a pair never straddles a dash or runs past the 36 characters.
        const int low = CharacterClass::HexDigitValue(text[++i]);
        if (high < 0 || low < 0)
            return {};
        identifier.bytes_[byte++] = static_cast<uint8_t>(high << 4 | low);
    }
    identifier.present_ = true;
    return identifier;
}

DocumentIdentifier DocumentIdentifier::Of(const Node* note)
{
    return note ? FromText(NodeFacade(note).GetDocumentID()) : DocumentIdentifier();
}

std::string DocumentIdentifier::ToText() const
{
    if (!present_)
        return {};
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(kTextLength);
    for (size_t i = 0; i < bytes_.size(); ++i) {
        // Bytes 4, 6, 8 and 10 begin the second to fifth groups, as the first group holds 4 bytes.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += kDigits[bytes_[i] >> 4];
        text += kDigits[bytes_[i] & 0x0F];
    }
    return text;
}
