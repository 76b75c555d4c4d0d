#pragma once

#include "graphics/styledtext/CharacterStyle.h"
#include "graphics/styledtext/ParagraphStyle.h"
#include "graphics/styledtext/RTFControlWords.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Where the text of a group goes.
enum class RTFDestination : uint8_t {
    kText,
    kSkip,
    kFontTable,
    kColorTable,
    kExpandedColorTable,
    kFieldInstruction,
    kAttachmentName,
};

// The properties one RTF group carries; a group starts with its parent's.
// Character properties stay numbers into the tables until text is added.
struct RTFGroupState {
    // False for words that are no character property.
    bool ApplyCharacter(RTFWord word, std::optional<int32_t> parameter, int32_t defaultFont);
    // False for words that are no paragraph property.
    bool ApplyParagraph(RTFWord word, int32_t value);

    RTFDestination destination = RTFDestination::kText;
    int32_t font = -1;
    int32_t halfPoints = 24;
    int32_t traits = 0;
    int32_t foreground = 0;
    int32_t background = 0;
    bool underline = false;
    bool strike = false;
    CharacterStyle::Script script = CharacterStyle::Script::kNone;
    std::string link;
    int32_t unicodeSkip = 1;
    // Paragraph properties; the indents in twips, as the first-line indent is relative.
    ParagraphStyle paragraph;
    int32_t leftIndent = 0;
    int32_t firstIndent = 0;
    int32_t lineHeight = 0;
    bool lineMultiple = false;
    ParagraphStyle::TabAlignment nextTab = ParagraphStyle::TabAlignment::kLeft;
    // An attachment reference closed in this group; its placeholder character comes next.
    AttachmentRef attachment;
};

// The open groups, innermost last. A new group copies its parent's state but
// not the parent's pending attachment.
class RTFGroupStack {
public:
    explicit RTFGroupStack(size_t maxDepth) : maxDepth(maxDepth) {}

    // False when the group would nest deeper than the limit.
    bool Push()
    {
        if (groups.size() >= maxDepth)
            return false;
        if (groups.empty())
            groups.emplace_back();
        else
            groups.push_back(groups.back());
        Top().attachment.reset();
        return true;
    }
    void Pop() { groups.pop_back(); }
    RTFGroupState& Top() { return groups.back(); }
    bool Empty() const { return groups.empty(); }

private:
    size_t maxDepth;
    std::vector<RTFGroupState> groups;
};
