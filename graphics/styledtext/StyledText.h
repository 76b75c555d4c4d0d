#pragma once

#include "graphics/styledtext/CharacterStyle.h"
#include "graphics/styledtext/ParagraphStyle.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Rich text as notes, the action language, the text pane and export share it:
// UTF-8 characters with runs of character styles and runs of paragraph
// styles. Run positions and lengths count UTF-16 units, as every text range
// a user sees does. Both run lists cover the whole text, hold no empty run and
// never two equal neighbours.
//
// A text read from stored bytes may keep those bytes, so that writing it back
// unedited gives them again exactly; every edit drops them.
class StyledText {
public:
    static constexpr char32_t kAttachmentCharacter = 0xFFFC;

    template <class Style>
    struct Run {
        size_t start = 0;
        size_t length = 0;
        Style style;
        bool operator==(const Run&) const = default;
    };
    using CharacterRun = Run<CharacterStyle>;
    using ParagraphRun = Run<ParagraphStyle>;

    enum class StoredFormat { kRTF, kRTFD };

    StyledText() = default;
    // Plain text in one style.
    explicit StyledText(std::string_view utf8, const CharacterStyle& style = {}, const ParagraphStyle& paragraph = {});

    const std::string& Text() const { return text; }
    // In UTF-16 units.
    size_t Length() const { return length; }
    bool Empty() const { return text.empty(); }
    const std::vector<CharacterRun>& Runs() const { return runs; }
    const std::vector<ParagraphRun>& Paragraphs() const { return paragraphs; }
    // The style of the character at a UTF-16 position; null past the end.
    const CharacterStyle* StyleAt(size_t position) const;

    // Adds text (valid UTF-8) in the given styles at the end.
    void Append(std::string_view utf8, const CharacterStyle& style, const ParagraphStyle& paragraph = {});
    void Append(const StyledText& other);

    // Calls change(style, start, length) for every run in order, then joins
    // neighbours that became equal.
    template <class Change>
    void UpdateRuns(Change change)
    {
        Edited();
        for (CharacterRun& run : runs)
            change(run.style, run.start, run.length);
        JoinEqualNeighbours(runs);
    }
    template <class Change>
    void UpdateParagraphs(Change change)
    {
        Edited();
        for (ParagraphRun& run : paragraphs)
            change(run.style, run.start, run.length);
        JoinEqualNeighbours(paragraphs);
    }

    // Applies change to the character style of the range of `length` UTF-16 units from
    // `location`, clipped to the text, cutting runs at the range's ends; a cut between
    // the halves of a surrogate pair falls to the character's start. An empty range
    // changes nothing.
    void RestyleRange(size_t location, size_t length, const std::function<void(CharacterStyle&)>& change);

    // The stored bytes this text was read from, null when there are none in that format.
    const std::string* StoredBytes(StoredFormat format) const;
    void KeepStoredBytes(StoredFormat format, std::string bytes);

    // Characters and runs equal; kept stored bytes do not count.
    bool operator==(const StyledText& other) const;

private:
    template <class Style>
    static void AppendRun(std::vector<Run<Style>>& list, size_t start, size_t count, const Style& style)
    {
        if (!list.empty() && list.back().style == style) {
            list.back().length += count;
            return;
        }
        list.push_back({start, count, style});
    }
    template <class Style>
    static void JoinEqualNeighbours(std::vector<Run<Style>>& list)
    {
        size_t kept = 0;
        for (size_t i = 1; i < list.size(); ++i) {
            if (list[i].style == list[kept].style) {
                list[kept].length += list[i].length;
                continue;
            }
            if (++kept != i)
                list[kept] = std::move(list[i]);
        }
        if (!list.empty())
            list.resize(kept + 1);
    }
    void Edited() { stored.reset(); }

    std::string text;
    size_t length = 0;
    std::vector<CharacterRun> runs;
    std::vector<ParagraphRun> paragraphs;
    StoredFormat storedFormat = StoredFormat::kRTF;
    boost::shared_ptr<const std::string> stored;
};
