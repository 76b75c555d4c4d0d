#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Reads the numbers, words and separators of a date or duration text the way the date
// readers expect, with plain C-locale classes (ASCII letters, digits, white space).
// A number that cannot be read sets its target to 0 and spends the stream; a text that
// ends before a number leaves the target as it was and spends it too; a spent stream
// reads nothing more and leaves every target unchanged. A number too large for its
// target takes the nearest value the target holds and spends the stream.
class DateTextStream {
public:
    static constexpr int kEnd = -1;

    explicit DateTextStream(std::string_view text);

    // Optional sign, then decimal digits (white space skipped before the sign only).
    bool Read(int& target);
    bool Read(int64_t& target);
    // A decimal real number with optional fraction and exponent.
    bool Read(double& target);
    // The run of bytes up to the next white space.
    bool ReadWord(std::string& target);
    // The next byte that is not white space, whatever it is.
    bool ReadSeparator(char& target);
    // A time of day as every date form writes it: the hour, a separator and the minute,
    // then the second when a colon follows at once. Answers the separator read after the
    // hour, 0 when none was.
    char ReadClock(int& hour, int& minute, int& second);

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
