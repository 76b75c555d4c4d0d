#pragma once

#include <string_view>

namespace fuzz {

// Every separator the system splits list, set, path and statement text at.
inline constexpr std::string_view kSeparators = ";,/:|.+=- ";

} // namespace fuzz
