/*
 * Walks a borrowed text with one position and one failed flag that all the readers share. A reader
 * returns at once when the flag is set; otherwise it skips white space, takes its item and moves
 * the position past it. Nothing clears the flag. The text is a view, so its characters must
 * outlive the scanner and the words it returns.
 */
#include "graphics/NumberScanner.h"

#include <charconv>
#include <system_error>

NumberScanner::NumberScanner(std::string_view text) : text(text) {}

bool NumberScanner::IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void NumberScanner::SkipSpace()
{
    while (position < text.size() && IsSpace(text[position]))
        ++position;
}

static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The longest prefix shaped like a decimal number: sign, digits, point,
// digits, exponent. Whether it is a number is decided by its conversion.
std::string_view NumberScanner::NumberRun()
{
    size_t end = position;
    if (end < text.size() && (text[end] == '+' || text[end] == '-'))
        ++end;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && IsDigit(text[end]))
            ++end;
    }
    // The exponent letter is taken even when no digits follow. For "2em" the run is "2e", the
    // conversion stops after the 2, and ReadDouble fails instead of returning 2.
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        ++end;
        if (end < text.size() && (text[end] == '+' || text[end] == '-'))
            ++end;
        while (end < text.size() && IsDigit(text[end]))
            ++end;
    }
    return text.substr(position, end - position);
}

double NumberScanner::ReadDouble()
{
    if (failed)
        return 0;
    SkipSpace();
    std::string_view run = NumberRun();
    position += run.size();
    std::string_view digits = run;
    // from_chars accepts a leading minus but no plus, so the plus is dropped first.
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        failed = true;
        return 0;
    }
    return value;
}

uint32_t NumberScanner::ReadUnsigned()
{
    if (failed)
        return 0;
    SkipSpace();
    if (position < text.size() && text[position] == '+')
        ++position;
    size_t end = position;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    uint32_t value = 0;
    auto result = std::from_chars(text.data() + position, text.data() + end, value);
    position = end;
    // No digits at all and a value above 4294967295 both end here. A minus is not a digit, so "-3"
    // fails too.
    if (result.ec != std::errc()) {
        failed = true;
        return 0;
    }
    return value;
}

char NumberScanner::ReadChar()
{
    if (failed)
        return '\0';
    SkipSpace();
    if (position >= text.size()) {
        failed = true;
        return '\0';
    }
    return text[position++];
}

std::string_view NumberScanner::ReadWord()
{
    if (failed)
        return {};
    SkipSpace();
    size_t start = position;
    while (position < text.size() && !IsSpace(text[position]))
        ++position;
    if (position == start) {
        failed = true;
        return {};
    }
    return text.substr(start, position - start);
}
