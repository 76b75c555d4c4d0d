#pragma once

#include <string_view>

// Small text helpers the parts of the RTF reader share.
namespace RTFText {

// The text without the spaces, tabs and line ends around it.
std::string_view Trimmed(std::string_view text);

} // namespace RTFText
