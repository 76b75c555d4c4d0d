/*
 * Turns free text into time values and tells whether a text reads as a date. CanBeDate takes the
 * translator's verdict alone, while IsDate first turns away values that are plainly something
 * else. The region code is held by DateTranslator, not by a time value.
 */
#include "foundation/time/STime.h"

#include "foundation/scan/Fixer.h"
#include "foundation/time/DateTextStream.h"
#include "foundation/time/DateTranslator.h"

// The free-text readers of the date value: each runs one translator over the text.

STime STime::For(std::string_view text) { return DateTranslator(text).GetTime(); }

STime STime::For(std::string_view text, const Node* note) { return DateTranslator(text, note).GetTime(); }

bool STime::CanBeDate(std::string_view text) { return DateTranslator(text).IsValid(); }

bool STime::IsDate(std::string_view text)
{
    if (text.empty())
        return false;
    const std::string stripped = Fixer::TrimQuotes(text);
    if (stripped.empty())
        return false;
    // Numbers (12, 3.5, -7) and colours (#ff0000) are values of their own.
    bool number = true;
    // Stops at the first character that no number has; a minus counts only in front, so "-7" is a
    // number but "12-5" goes on to the translator.
    for (size_t i = 0; i < stripped.size() && number; ++i) {
        const auto byte = static_cast<unsigned char>(stripped[i]);
        number = DateTextStream::IsSpace(byte) || DateTextStream::IsDigit(byte) || byte == '.'
            || (byte == '-' && i == 0);
    }
    if (number || stripped.front() == '#')
        return false;
    return DateTranslator(text).IsValid();
}

std::string STime::GetRegionCode() { return DateTranslator::GetRegionCode(); }

void STime::SetRegionCode(std::string_view code) { DateTranslator::SetRegionCode(code); }
