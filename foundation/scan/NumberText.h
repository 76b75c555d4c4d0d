#pragma once

#include <string>

// The general number form in which geometry values, rectangles and real-valued
// XML attributes are written: what a classic-locale stream writes, never the
// user's locale, so "2.5" is never stored as "2,5".
class NumberText {
public:
    // `precision` significant digits, trailing zeros dropped: 10, 0.5, 1.23457e+06.
    static std::string General(double value, int precision = 6);
};
