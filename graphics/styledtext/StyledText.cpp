/*
 * Keeps UTF-8 text in step with two run lists measured in UTF-16 units. Both appends extend the
 * lists before the length grows, because new runs start at the old length. RestyleRange rebuilds
 * the whole text through Append, which merges equal neighbours again. Since edits drop the stored
 * bytes, KeepStoredBytes has to come after the text is built.
 */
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
    // Finds the first run starting after the position; the one before it holds the character. With
    // runs at 0 and 5, position 5 gives the second.
    auto after = std::upper_bound(runs.begin(), runs.end(), position,
        [](size_t value, const CharacterRun& run) { return value < run.start; });
    if (after == runs.begin() || position >= length)
        return nullptr;
    return &std::prev(after)->style;
}

void StyledText::Append(std::string_view utf8, const CharacterStyle& style, const ParagraphStyle& paragraph)
{
    // Returning before Edited lets an empty append keep the stored bytes.
    if (utf8.empty())
        return;
    Edited();
    // Bytes and units differ: an emoji of 4 bytes can count as 2 units.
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

void StyledText::RestyleRange(
    size_t location, size_t length, const std::function<void(CharacterStyle&)>& change)
{
    // The parameter hides the member length, hence Length(). In a text of 10 units, location 8 and
    // length 5 give 8 to 10.
    const size_t start = std::min(location, Length());
    const size_t end = start + std::min(length, Length() - start);
    if (start == end)
        return;
    // Every piece between two cuts has one character style and one paragraph style.
    std::vector<size_t> cuts{start, end, Length()};
    for (const CharacterRun& run : runs)
        cuts.push_back(run.start);
    for (const ParagraphRun& run : paragraphs)
        cuts.push_back(run.start);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    StyledText result;
    size_t run = 0;
    size_t paragraph = 0;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const size_t from = cuts[i];
        // Cuts only rise and the runs cover the whole text, so both indexes move forward and stop
        // in time.
        while (runs[run].start + runs[run].length <= from)
            ++run;
        while (paragraphs[paragraph].start + paragraphs[paragraph].length <= from)
            ++paragraph;
        CharacterStyle style = runs[run].style;
        if (from >= start && from < end)
            change(style);
        // A cut inside a surrogate pair can leave a piece with no bytes, which Append ignores; the
        // next piece takes the whole character.
        const size_t first = Utf16::Utf8Offset(text, from);
        const size_t last = Utf16::Utf8Offset(text, cuts[i + 1]);
        result.Append(std::string_view(text).substr(first, last - first), style, paragraphs[paragraph].style);
    }
    *this = std::move(result);
}
