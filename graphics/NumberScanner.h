#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Reads words, characters and numbers from a text one after the other, as an
// input stream in the classic locale does: white space is skipped before each
// item, and once an item cannot be read every later item fails too and reads
// as 0 (or as nothing for words and characters).
class NumberScanner {
public:
    explicit NumberScanner(std::string_view text);

    // A decimal number with optional sign, fraction and exponent; 0 on failure.
    double ReadDouble();
    // A whole number of digits with an optional plus sign; 0 on failure.
    uint32_t ReadUnsigned();
    // One character other than white space; '\0' on failure.
    char ReadChar();
    // A run of characters other than white space; empty on failure.
    std::string_view ReadWord();

    // The white space an input stream skips: blank, tab, line feed, vertical
    // tab, form feed and carriage return.
    static bool IsSpace(char c);

private:
    void SkipSpace();
    std::string_view NumberRun();

    std::string_view text;
    size_t position = 0;
    bool failed = false;
};
