#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Reads numbers, words and separators one after the other as an input stream in the
// classic locale does, with plain C-locale classes (ASCII letters, digits, white space):
// the readers of dates, durations, geometry values and XML numbers follow that rule,
// whatever the user's locale. A number that cannot be read sets its target to 0 and
// spends the stream; a text that ends before a number leaves the target as it was and
// spends it too; a spent stream reads nothing more and leaves every target unchanged.
// A number too large for its target takes the nearest value the target holds and
// spends the stream.
class ClassicTextStream {
public:
    static constexpr int kEnd = -1;

    explicit ClassicTextStream(std::string_view text);

    // Optional sign, then decimal digits (white space skipped before the sign only).
    bool Read(int& target);
    bool Read(int64_t& target);
    // Decimal digits after an optional sign; a minus sign negates modulo 2^32.
    bool Read(uint32_t& target);
    // A decimal real number with optional fraction and exponent.
    bool Read(double& target);
    // The run of bytes up to the next white space.
    bool ReadWord(std::string& target);
    // The next byte that is not white space, whatever it is.
    bool ReadSeparator(char& target);

    // The next byte, without skipping white space or taking it; kEnd at the end or when
    // the stream is spent.
    int Peek() const;
    // Takes the next byte (as after Peek).
    void Take();
    void SkipWhiteSpace();

    bool Spent() const;
    bool AtEnd() const;
    // The bytes not yet read.
    std::string_view Rest() const;

    static bool IsSpace(int c);
    static bool IsDigit(int c);
    static bool IsLetter(int c);

private:
    template <class Integer> bool ReadInteger(Integer& target);
    // Skips white space; spends the stream and answers false at the end.
    bool StartItem();

    std::string_view text_;
    std::size_t position_ = 0;
    bool spent_ = false;
};
