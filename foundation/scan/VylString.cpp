#include "foundation/scan/VylString.h"

#include "foundation/unicode/Utf16.h"

std::string VylString::For(std::u16string_view text)
{
    std::optional<std::string> utf8 = Utf16::ToUtf8(text);
    if (!utf8)
        return {};
    // The text has passed through a NUL-terminated form before: nothing after a U+0000 survives.
    const size_t nul = utf8->find('\0');
    if (nul != std::string::npos)
        utf8->resize(nul);
    return std::move(*utf8);
}
