#include "graphics/styledtext/StyledText.h"

#include "foundation/unicode/Utf16.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <iterator>

StyledText::StyledText(std::string_view utf8, const CharacterStyle& style, const ParagraphStyle& paragraph)
{
    Append(utf8, style, paragraph);
}

const CharacterStyle* StyledText::StyleAt(size_t position) const
{
    auto after = std::upper_bound(runs.begin(), runs.end(), position,
        [](size_t value, const CharacterRun& run) { return value < run.start; });
    if (after == runs.begin() || position >= length)
        return nullptr;
    return &std::prev(after)->style;
}

void StyledText::Append(std::string_view utf8, const CharacterStyle& style, const ParagraphStyle& paragraph)
{
    if (utf8.empty())
        return;
    Edited();
    const size_t count = Utf16::Length(utf8);
    AppendRun(runs, length, count, style);
    AppendRun(paragraphs, length, count, paragraph);
    text.append(utf8);
    length += count;
}

void StyledText::Append(const StyledText& other)
{
    if (other.Empty())
        return;
    Edited();
    for (const CharacterRun& run : other.runs)
        AppendRun(runs, length + run.start, run.length, run.style);
    for (const ParagraphRun& run : other.paragraphs)
        AppendRun(paragraphs, length + run.start, run.length, run.style);
    text += other.text;
    length += other.length;
}

const std::string* StyledText::StoredBytes(StoredFormat format) const
{
    return stored && storedFormat == format ? stored.get() : nullptr;
}

void StyledText::KeepStoredBytes(StoredFormat format, std::string bytes)
{
    storedFormat = format;
    stored = boost::make_shared<const std::string>(std::move(bytes));
}

bool StyledText::operator==(const StyledText& other) const
{
    return text == other.text && runs == other.runs && paragraphs == other.paragraphs;
}
