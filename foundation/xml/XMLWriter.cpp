/*
 * Builds XML as bytes in an ostringstream that the writer either owns or borrows from its caller.
 * Open leaves a start tag unfinished, each attribute call adds to it, and then either EndTag or
 * the Close without a name must finish it. Attribute text and element text share one escaper but
 * differ in how they treat tab and line feed. Numbers, booleans and colours are written without
 * escaping, while a rectangle's text passes through it. Nothing checks the order of calls.
 */
#include "foundation/xml/XMLWriter.h"

#include "foundation/scan/NumberText.h"
#include "foundation/unicode/Utf16.h"

#include <algorithm>
#include <charconv>
#include <locale>

namespace {

// Where escaped text goes. Attribute values lose literal tabs and line ends to the
// reader's value normalisation, so there they are written as character references too.
enum class Context { Text, Attribute };

void Write(std::ostream& stream, std::string_view text)
{
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
}

bool IsForbiddenCharacter(int32_t codePoint)
{
    return codePoint < 0 || codePoint == 0xFFFE || codePoint == 0xFFFF;
}

// Bytes below 128 that a text can hold as they are.
bool IsPlainAscii(unsigned char byte, Context context)
{
    // Carriage return falls to the default and is not plain in either context. A double quote is
    // never plain, even when the caller keeps quotes: Escape then runs, and Replacement hands the
    // quote back unchanged.
    switch (byte) {
    case '&':
    case '<':
    case '>':
    case '"':
    case '\'': return false;
    case '\t':
    case '\n': return context == Context::Text;
    default: return byte >= 32;
    }
}

// Whether the text can be written unchanged.
bool IsPlain(std::string_view text, Context context)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 128) {
            if (!IsPlainAscii(byte, context))
                return false;
            ++i;
            continue;
        }
        if (IsForbiddenCharacter(Utf16::NextCodePoint(text, i)))
            return false;
    }
    return true;
}

// The entity or character reference written for a byte below 128 that is not plain; empty
// for a control byte that XML forbids.
std::string_view Replacement(unsigned char byte, bool keepDoubleQuotes)
{
    // Tab and line feed get here only for attribute values, because IsPlainAscii lets them through
    // in element text.
    switch (byte) {
    case '"': return keepDoubleQuotes ? "\"" : "&quot;";
    case '&': return "&amp;";
    case '\'': return "&apos;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '\t': return "&#9;";
    case '\n': return "&#10;";
    case '\r': return "&#13;";
    default: return {};
    }
}

std::string Escape(std::string_view text, bool keepDoubleQuotes, Context context)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8 + 16);
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 128) {
            ++i;
            if (IsPlainAscii(byte, context))
                out.push_back(static_cast<char>(byte));
            else
                out.append(Replacement(byte, keepDoubleQuotes));
            continue;
        }
        const size_t start = i;
        const int32_t codePoint = Utf16::NextCodePoint(text, i);
        // Only one byte is skipped, so reading resumes at the very next one: 0xFF followed by "A"
        // loses the 0xFF and keeps the "A". For a forbidden character i is already past its whole
        // sequence, so appending nothing drops it.
        if (codePoint < 0)
            ++i; // a byte that is no part of a UTF-8 character
        else if (!IsForbiddenCharacter(codePoint))
            out.append(text.substr(start, i - start));
    }
    return out;
}

// The integer's plain decimal digits, a minus sign before a negative one.
template <class Integer> std::string Decimal(Integer value)
{
    // The longest 32-bit value, "-2147483648", takes 11 characters. to_chars writes no terminator,
    // so its end pointer gives the length.
    char digits[16];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// The stream's precision as the general format takes it.
int PrecisionOf(const std::ostream& stream)
{
    const std::streamsize precision = stream.precision();
    // The cap is applied before the cast, so a huge stream precision cannot overflow int; any
    // negative one becomes -1.
    return precision < 0 ? -1 : static_cast<int>(std::min<std::streamsize>(precision, 1000));
}

} // namespace

// stream_ is initialised from ownStream_, which therefore has to stay declared before it in the
// class.
XMLWriter::XMLWriter() : ownStream_(std::make_unique<std::ostringstream>()), stream_(ownStream_.get())
{
    // A new stream starts with the global locale, which could group digits that callers insert
    // through OutputStream(). A borrowed stream keeps the locale its owner gave it.
    stream_->imbue(std::locale::classic());
}

XMLWriter::XMLWriter(std::ostringstream& stream) : stream_(&stream) {}

XMLWriter::~XMLWriter() = default;

void XMLWriter::Using(std::ostringstream& stream)
{
    // Handing the writer its own stream must change nothing; going on would destroy the stream
    // that stream_ points at.
    if (&stream == ownStream_.get())
        return;
    // Text already written to the own stream is not carried over, and references to it from
    // OutputStream() end here.
    stream_ = &stream;
    ownStream_.reset();
}

void XMLWriter::XMLHeader()
{
    Write(*stream_, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
    stream_->put(kLineEnd);
}

void XMLWriter::Open(std::ostream& stream, std::string_view name)
{
    stream.put('<');
    Write(stream, name);
    stream.put(' ');
    openTag_ = name;
}

void XMLWriter::EndTag(std::ostream& stream, bool sameLine)
{
    stream.put('>');
    if (!sameLine)
        stream.put(kLineEnd);
    openTag_.clear();
}

void XMLWriter::Close(std::ostream& stream, std::string_view name)
{
    Write(stream, "</");
    Write(stream, name);
    stream.put('>');
    stream.put(kLineEnd);
}

void XMLWriter::Close(std::ostream& stream)
{
    // The blank comes on top of the one left by Open or the last attribute, so Open("a") and
    // Close() give "<a" followed by two blanks and "/>".
    Write(stream, " />");
    stream.put(kLineEnd);
    openTag_.clear();
}

void XMLWriter::Put(std::string_view text) { Write(*stream_, text); }

void XMLWriter::WriteAttribute(std::ostream& stream, std::string_view name, std::string_view value)
{
    Write(stream, name);
    Write(stream, "=\"");
    Write(stream, value);
    Write(stream, "\" ");
}

void XMLWriter::Put(std::ostream& stream, std::string_view name, std::string_view text)
{
    // Plain text is written straight from the caller's view without a copy. Otherwise double
    // quotes are always escaped, since they delimit the value.
    if (IsPlain(text, Context::Attribute))
        WriteAttribute(stream, name, text);
    else
        WriteAttribute(stream, name, Escape(text, false, Context::Attribute));
}

void XMLWriter::Put(std::ostream& stream, std::string_view name, int32_t value)
{
    WriteAttribute(stream, name, Decimal(value));
}

void XMLWriter::PutUnsigned(std::ostream& stream, std::string_view name, uint32_t value)
{
    WriteAttribute(stream, name, Decimal(value));
}

void XMLWriter::PutDouble(std::ostream& stream, std::string_view name, double value)
{
    // The precision comes from the stream passed in, which need not be the writer's own.
    WriteAttribute(stream, name, NumberText::General(value, PrecisionOf(stream)));
}

void XMLWriter::PutDouble(double value)
{
    Write(*stream_, NumberText::General(value, PrecisionOf(*stream_)));
}

void XMLWriter::PutBoolean(std::ostream& stream, std::string_view name, bool value)
{
    WriteAttribute(stream, name, value ? "1" : "0");
}

void XMLWriter::PutRect(std::ostream& stream, std::string_view name, const SRect& rect)
{
    Put(stream, name, rect.ToString());
}

void XMLWriter::Put(std::ostream& stream, std::string_view name, const RGBColor& color)
{
    WriteAttribute(stream, name, PColor::ToString(color));
}

std::string XMLWriter::ToXML(std::string_view text, bool keepDoubleQuotes)
{
    if (IsPlain(text, Context::Text))
        return std::string(text);
    return Escape(text, keepDoubleQuotes, Context::Text);
}
