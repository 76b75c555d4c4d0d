#include "foundation/scan/VylStringBuilder.h"

#include "foundation/scan/VylString.h"
#include "foundation/unicode/Utf16.h"

#include <unicode/unistr.h>

namespace {
constexpr size_t kInitialCapacity = 128;
}

VylStringBuilder::VylStringBuilder() { data_.reserve(kInitialCapacity); }

void VylStringBuilder::adds(std::string_view utf8)
{
    const size_t nul = utf8.find('\0');
    if (nul != std::string_view::npos)
        utf8 = utf8.substr(0, nul);
    if (std::optional<std::u16string> text = Utf16::FromUtf8(utf8))
        data_.append(*text);
}

void VylStringBuilder::removeLastCharacter()
{
    if (data_.empty())
        return;
    const size_t size = data_.size();
    const bool pair = size >= 2 && data_[size - 1] >= 0xDC00 && data_[size - 1] <= 0xDFFF
        && data_[size - 2] >= 0xD800 && data_[size - 2] <= 0xDBFF;
    data_.resize(size - (pair ? 2 : 1));
}

std::string VylStringBuilder::stringValue() const { return VylString::For(data_); }

std::string VylStringBuilder::lowerCaseStringValue() const
{
    icu::UnicodeString text(data_.data(), static_cast<int32_t>(data_.size()));
    text.toLower();
    return VylString::For(std::u16string_view(text.getBuffer(), static_cast<size_t>(text.length())));
}
