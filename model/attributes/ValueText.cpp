/*
 * Converts between numbers and text, and compares texts by the user's language. The readers answer
 * a plain number and report no errors; the unsigned and hexadecimal ones use 0 for unreadable text
 * and the largest number for overflow. Formatting and collation rest on ICU objects that are
 * costly to make, so they are built on first use and kept: collators for the whole program, number
 * formatters for each thread. When ICU cannot supply one, the callers fall back on plain digits or
 * byte order.
 */
#include "model/attributes/ValueText.h"

#include "foundation/scan/ClassicTextStream.h"
#include "foundation/scan/NumberText.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <charconv>
#include <limits>
#include <memory>

namespace {

// Needed because std::from_chars, unlike the older C functions, does not skip leading blanks.
std::string_view SkipBlanks(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && ClassicTextStream::IsSpace(static_cast<unsigned char>(text[start])))
        ++start;
    return text.substr(start);
}

// The user's locale for number styles and collation; a POSIX environment has no
// language, so the root rules serve.
icu::Locale UserLocale()
{
    icu::Locale locale = icu::Locale::getDefault();
    if (std::string_view(locale.getVariant()) == "POSIX")
        locale = icu::Locale::getRoot();
    return locale;
}

// With the standard flag, secondary strength ignores case but still tells accents apart, and
// numeric collation sorts "item 2" before "item 10". A null answer means that no collator could be
// made.
std::unique_ptr<icu::Collator> MakeCollator(bool standard)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(UserLocale(), status));
    if (U_FAILURE(status))
        return {};
    if (standard) {
        collator->setStrength(icu::Collator::SECONDARY);
        collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    }
    return collator;
}

// Comparing is a const operation on a collator, safe from several threads.
const icu::Collator* CollatorFor(bool standard)
{
    // Each collator is built once, at its first use, so a later change of the default locale has
    // no effect on it.
    static const std::unique_ptr<icu::Collator> plain = MakeCollator(false);
    static const std::unique_ptr<icu::Collator> numeric = MakeCollator(true);
    return standard ? numeric.get() : plain.get();
}

// The styles '.' and '0' start from the same decimal format; '0' then drops grouping and
// fractions, so in an English locale 1234.56 gives "1,234.56" and "1235".
std::unique_ptr<icu::NumberFormat> MakeFormatter(char style)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = UserLocale();
    std::unique_ptr<icu::NumberFormat> formatter;
    switch (style) {
    case '$': formatter.reset(icu::NumberFormat::createCurrencyInstance(locale, status)); break;
    case '%': formatter.reset(icu::NumberFormat::createPercentInstance(locale, status)); break;
    default: formatter.reset(icu::NumberFormat::createInstance(locale, status)); break;
    }
    if (U_FAILURE(status) || !formatter)
        return {};
    if (style == '0') {
        formatter->setGroupingUsed(false);
        formatter->setMaximumFractionDigits(0);
    }
    return formatter;
}

} // namespace

int64_t ValueText::ReadLong(std::string_view text)
{
    int64_t number = 0;
    ClassicTextStream(text).Read(number);
    return number;
}

// Reads the leading digits and ignores what follows, so "12abc" gives 12. A text without digits
// gives 0.
uint64_t ValueText::ReadUnsigned(std::string_view text)
{
    std::string_view rest = SkipBlanks(text);
    bool negative = false;
    // The sign is taken off by hand, since std::from_chars accepts neither sign for an unsigned
    // number.
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    uint64_t number = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    // Tested before the sign is applied, so a number too large gives the maximum even after a
    // minus.
    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<uint64_t>::max();
    if (error != std::errc())
        return 0;
    // Negation wraps modulo 2^64: "-1" gives 18446744073709551615.
    return negative ? 0 - number : number;
}

double ValueText::ReadDouble(std::string_view text)
{
    double number = 0;
    ClassicTextStream(text).Read(number);
    return number;
}

// Expects bare digits: "1F" gives 31, but "0x1F" stops at the x and gives 0. More than 32 bits, as
// in "100000000", gives the largest 32-bit number.
uint32_t ValueText::ReadHex(std::string_view text)
{
    const std::string_view rest = SkipBlanks(text);
    uint32_t number = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number, 16);
    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<uint32_t>::max();
    return error == std::errc() ? number : 0;
}

std::string ValueText::WriteDouble(double number) { return NumberText::General(number, 10); }

std::string ValueText::WriteLong(int64_t number)
{
    // The longest result, the lowest 64-bit number with its minus, takes 20 characters, so the
    // conversion cannot run out of room and the error is not looked at.
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    return std::string(digits, end);
}

std::string ValueText::WriteUnsigned(uint64_t number)
{
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    return std::string(digits, end);
}

bool ValueText::IsNumberFormat(std::string_view format)
{
    return format == "$" || format == "%" || format == "." || format == "0";
}

// Answers an empty text for a format outside the four styles, which tells the caller to format in
// some other way. The check also ensures that the format has a first character to look at below.
std::string ValueText::FormatNumber(double number, std::string_view format)
{
    if (!IsNumberFormat(format))
        return {};
    // Formatters are not safe to share between threads, so each thread keeps its own.
    thread_local std::unique_ptr<icu::NumberFormat> formatters[4];
    // The position of a character here is its slot in the array above: "%" uses slot 1. A new
    // style needs a place in both and in IsNumberFormat.
    static constexpr std::string_view kStyles = "$%.0";
    const std::size_t index = kStyles.find(format.front());
    if (!formatters[index])
        formatters[index] = MakeFormatter(format.front());
    // The slot stays empty after a failure, so the next call tries again.
    if (!formatters[index])
        return WriteDouble(number);
    icu::UnicodeString formatted;
    formatters[index]->format(number, formatted);
    std::string text;
    formatted.toUTF8String(text);
    return text;
}

// Answers -1, 0 or 1 when the collator decides. Two different texts can be equal: with the
// standard flag, "Note" and "note" give 0.
int ValueText::CompareLocalized(std::string_view a, std::string_view b, bool standard)
{
    const icu::Collator* collator = CollatorFor(standard);
    if (!collator)
        return CompareBytes(a, b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result
        = collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
            icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status))
        return CompareBytes(a, b);
    return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
}

// Makes a key whose byte order matches CompareLocalized with the same flag, so sorting many texts
// needs the collator only once for each. Do not compare keys made with different flags. Without a
// collator the text is its own key, in line with the byte order used there.
std::string ValueText::SortKey(std::string_view text, bool standard)
{
    const icu::Collator* collator = CollatorFor(standard);
    if (!collator)
        return std::string(text);
    const icu::UnicodeString string
        = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // Most keys fit the buffer; the collator answers the full length of a longer one.
    uint8_t buffer[128];
    const int32_t length = collator->getSortKey(string, buffer, static_cast<int32_t>(sizeof buffer));
    // The key ends in a zero byte, which orders nothing.
    if (length <= static_cast<int32_t>(sizeof buffer))
        return std::string(reinterpret_cast<const char*>(buffer), length > 0 ? static_cast<size_t>(length) - 1 : 0);
    // The full length includes the closing zero byte, so a key of 200 bytes is written whole by
    // the second call and then cut to 199, just as the short path leaves it off.
    std::string key(static_cast<size_t>(length), '\0');
    collator->getSortKey(string, reinterpret_cast<uint8_t*>(key.data()), length);
    key.pop_back();
    return key;
}

// A NaN on either side fails both tests and answers 1, even against another NaN.
int ValueText::CompareDoubles(double a, double b)
{
    if (a < b)
        return -1;
    return a == b ? 0 : 1;
}
