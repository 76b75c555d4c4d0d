/*
 * Reads numbers, words and single characters one after another from a text, skipping white space
 * before each. Every read begins with StartItem and advances with Peek and Take. A failed read
 * sets spent_, after which Peek reports the end and every later read returns false, so a caller
 * can chain reads and check only the last.
 */
#include "foundation/scan/ClassicTextStream.h"

#include <charconv>
#include <limits>
#include <system_error>
#include <type_traits>

ClassicTextStream::ClassicTextStream(std::string_view text) : text_(text) {}

bool ClassicTextStream::IsSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool ClassicTextStream::IsDigit(int c) { return c >= '0' && c <= '9'; }

bool ClassicTextStream::IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool ClassicTextStream::Read(int& target) { return ReadInteger(target); }

bool ClassicTextStream::Read(int64_t& target) { return ReadInteger(target); }

bool ClassicTextStream::Read(uint32_t& target) { return ReadInteger(target); }

template <class Integer> bool ClassicTextStream::ReadInteger(Integer& target)
{
    // At the end of the text target keeps its old value; the failures further down overwrite it.
    if (!StartItem()) {
        return false;
    }
    const std::size_t start = position_;
    if (Peek() == '+' || Peek() == '-') {
        Take();
    }
    const std::size_t digits = position_;
    while (IsDigit(Peek())) {
        Take();
    }
    if (position_ == digits) {
        // A lone sign or a letter gives 0 and ends the stream; a sign already taken is not put
        // back.
        target = 0;
        spent_ = true;
        return false;
    }
    // The magnitude is read unsigned, so that the most negative value still fits.
    using Unsigned = std::make_unsigned_t<Integer>;
    const bool negative = text_[start] == '-';
    // A signed target holds one more negative value; an unsigned one takes a negated magnitude.
    const Unsigned limit = static_cast<Unsigned>(std::numeric_limits<Integer>::max())
        + (std::is_signed_v<Integer> && negative ? 1 : 0);
    Unsigned magnitude = 0;
    const auto result = std::from_chars(text_.data() + digits, text_.data() + position_, magnitude);
    // For an int, "-2147483648" meets the limit of 2147483648 and fits, while "3000000000" exceeds
    // 2147483647, so target becomes 2147483647 and the read fails.
    if (result.ec == std::errc::result_out_of_range || magnitude > limit) {
        target = std::is_signed_v<Integer> && negative ? std::numeric_limits<Integer>::min()
                                                       : std::numeric_limits<Integer>::max();
        spent_ = true;
        return false;
    }
    // Subtracting from an unsigned zero avoids signed overflow; "-1" read into a uint32_t gives
    // 4294967295 and succeeds.
    target = negative ? static_cast<Integer>(Unsigned{0} - magnitude) : static_cast<Integer>(magnitude);
    return true;
}

bool ClassicTextStream::Read(double& target)
{
    if (!StartItem()) {
        return false;
    }
    const std::size_t start = position_;
    if (Peek() == '+' || Peek() == '-') {
        Take();
    }
    const std::size_t mantissa = position_;
    std::size_t digitCount = 0;
    for (; IsDigit(Peek()); Take()) {
        ++digitCount;
    }
    if (Peek() == '.') {
        Take();
        for (; IsDigit(Peek()); Take()) {
            ++digitCount;
        }
    }
    // Digits on either side of the point will do, so ".5" and "5." are numbers and "." is not.
    if (digitCount == 0) {
        target = 0;
        spent_ = true;
        return false;
    }
    // An exponent counts only when digits follow it.
    if (Peek() == 'e' || Peek() == 'E') {
        // The look-ahead moves its own index and leaves position_ alone until a digit is found:
        // "2.5em" reads as 2.5 and leaves "em" for the next read.
        std::size_t exponent = position_ + 1;
        if (exponent < text_.size() && (text_[exponent] == '+' || text_[exponent] == '-')) {
            ++exponent;
        }
        if (exponent < text_.size() && IsDigit(static_cast<unsigned char>(text_[exponent]))) {
            position_ = exponent;
            while (IsDigit(Peek())) {
                Take();
            }
        }
    }
    double value = 0;
    // from_chars takes no plus sign, so the conversion starts after the sign and a minus is
    // applied at the end.
    const auto result = std::from_chars(text_.data() + mantissa, text_.data() + position_, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small to hold reads as zero; too large, as the largest magnitude.
        const std::string_view number = text_.substr(mantissa, position_ - mantissa);
        const bool tiny
            = number.find("e-") != std::string_view::npos || number.find("E-") != std::string_view::npos;
        value = tiny ? 0.0 : std::numeric_limits<double>::max();
        // "1e-400" is a good read of zero; "1e400" gives the largest double but ends the stream.
        spent_ = !tiny;
    }
    target = text_[start] == '-' ? -value : value;
    return !spent_;
}

bool ClassicTextStream::ReadWord(std::string& target)
{
    if (!StartItem()) {
        return false;
    }
    const std::size_t start = position_;
    while (Peek() != kEnd && !IsSpace(Peek())) {
        Take();
    }
    target.assign(text_.substr(start, position_ - start));
    return true;
}

bool ClassicTextStream::ReadSeparator(char& target)
{
    if (!StartItem()) {
        return false;
    }
    // Whatever character comes next is taken, a digit or letter included, so the caller must
    // compare it.
    target = text_[position_];
    Take();
    return true;
}

int ClassicTextStream::Peek() const
{
    if (spent_ || position_ >= text_.size()) {
        return kEnd;
    }
    return static_cast<unsigned char>(text_[position_]);
}

void ClassicTextStream::Take()
{
    if (!spent_ && position_ < text_.size()) {
        ++position_;
    }
}

void ClassicTextStream::SkipWhiteSpace()
{
    while (IsSpace(Peek())) {
        Take();
    }
}

bool ClassicTextStream::Spent() const { return spent_; }

// Looks at the position only: a failed read can leave the stream spent with text still unread.
bool ClassicTextStream::AtEnd() const { return position_ >= text_.size(); }

std::string_view ClassicTextStream::Rest() const { return text_.substr(position_); }

bool ClassicTextStream::StartItem()
{
    if (spent_) {
        return false;
    }
    SkipWhiteSpace();
    if (AtEnd()) {
        // Trailing white space alone is no item, so a read after the last item fails.
        spent_ = true;
        return false;
    }
    return true;
}
