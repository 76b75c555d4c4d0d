#pragma once

#include <string>
#include <string_view>

// Where a platform (UTF-16) string meets the model's UTF-8 std::string values.
class VylString {
public:
    // The text's UTF-8 bytes up to, not including, its first U+0000;
    // "" when the text has no UTF-8 form (a lone surrogate anywhere).
    static std::string For(std::u16string_view text);
};
