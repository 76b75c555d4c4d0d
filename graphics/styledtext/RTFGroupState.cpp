/*
 * Applies control words to the properties of one group. Both methods return false for a word that
 * is not theirs, so a caller can try one after the other. Fonts and colours are kept as table
 * numbers, while paragraph measures are turned into points here. Indents and line height also keep
 * their raw values, because two words together decide each result.
 */
#include "graphics/styledtext/RTFGroupState.h"

#include "graphics/SFont.h"

namespace {

// 720 twips are 36 points. The wide parameter leaves room for the sum of two 32-bit indents.
double Points(int64_t twips) { return static_cast<double>(twips) / 20.0; }

} // namespace

bool RTFGroupState::ApplyCharacter(RTFWord word, std::optional<int32_t> parameter, int32_t defaultFont)
{
    const int32_t value = parameter.value_or(0);
    // A switch without a number turns on, as does any number but 0: \b and \b1 start bold, \b0
    // ends it.
    const bool on = !parameter || *parameter != 0;
    switch (word) {
    case RTFWord::kFont:
        font = value;
        return true;
    case RTFWord::kFontSize:
        // A missing, zero or negative size falls back to 24 half points, which is 12 points.
        halfPoints = value > 0 ? value : 24;
        return true;
    case RTFWord::kBold:
        traits = on ? traits | SFont::kBoldStyle : traits & ~SFont::kBoldStyle;
        return true;
    case RTFWord::kItalic:
        traits = on ? traits | SFont::kItalicStyle : traits & ~SFont::kItalicStyle;
        return true;
    case RTFWord::kUnderline:
        underline = on;
        return true;
    case RTFWord::kNoUnderline:
        underline = false;
        return true;
    case RTFWord::kStrike:
        strike = on;
        return true;
    case RTFWord::kSuperscript:
        script = CharacterStyle::Script::kSuperscript;
        return true;
    case RTFWord::kSubscript:
        script = CharacterStyle::Script::kSubscript;
        return true;
    case RTFWord::kNoScript:
        script = CharacterStyle::Script::kNone;
        return true;
    case RTFWord::kForeground:
        foreground = value;
        return true;
    case RTFWord::kBackground:
        background = value;
        return true;
    case RTFWord::kPlain:
        // Resets the look of the text only; link, destination and paragraph properties stay.
        font = defaultFont;
        halfPoints = 24;
        traits = foreground = background = 0;
        underline = strike = false;
        script = CharacterStyle::Script::kNone;
        return true;
    default:
        return false;
    }
}

bool RTFGroupState::ApplyParagraph(RTFWord word, int32_t value)
{
    switch (word) {
    case RTFWord::kParagraphDefaults:
        // The new style also drops the tab stops gathered so far.
        paragraph = ParagraphStyle();
        leftIndent = firstIndent = lineHeight = 0;
        lineMultiple = false;
        nextTab = ParagraphStyle::TabAlignment::kLeft;
        return true;
    case RTFWord::kAlignLeft:
        paragraph.alignment = ParagraphStyle::Alignment::kLeft;
        return true;
    case RTFWord::kAlignRight:
        paragraph.alignment = ParagraphStyle::Alignment::kRight;
        return true;
    case RTFWord::kAlignCenter:
        paragraph.alignment = ParagraphStyle::Alignment::kCenter;
        return true;
    case RTFWord::kAlignJustified:
        paragraph.alignment = ParagraphStyle::Alignment::kJustified;
        return true;
    case RTFWord::kAlignNatural:
        paragraph.alignment = ParagraphStyle::Alignment::kNatural;
        return true;
    case RTFWord::kLeftIndent:
        // Leaves the switch to reach the shared calculation below, unlike the words that return.
        leftIndent = value;
        break;
    case RTFWord::kFirstIndent:
        firstIndent = value;
        break;
    case RTFWord::kRightIndent:
        paragraph.tailIndent = Points(value);
        return true;
    case RTFWord::kSpaceAfter:
        paragraph.paragraphSpacing = Points(value);
        return true;
    case RTFWord::kSpaceBefore:
        paragraph.paragraphSpacingBefore = Points(value);
        return true;
    case RTFWord::kLineHeight:
        lineHeight = value;
        break;
    case RTFWord::kLineMultiple:
        lineMultiple = value != 0;
        break;
    case RTFWord::kLineLeading:
        paragraph.lineSpacing = Points(value);
        return true;
    case RTFWord::kTabStop:
        // The kind of a tab comes in a word before its position, so it is used up here and the
        // next tab is left-aligned again.
        paragraph.tabs.push_back({Points(value), nextTab});
        nextTab = ParagraphStyle::TabAlignment::kLeft;
        return true;
    case RTFWord::kTabRight:
        nextTab = ParagraphStyle::TabAlignment::kRight;
        return true;
    case RTFWord::kTabCenter:
        nextTab = ParagraphStyle::TabAlignment::kCenter;
        return true;
    case RTFWord::kTabDecimal:
        nextTab = ParagraphStyle::TabAlignment::kDecimal;
        return true;
    default:
        return false;
    }
    // The indents and line height depend on two words each.
    paragraph.headIndent = Points(leftIndent);
    // A left indent of 720 with a first-line indent of -360 gives 36 and 18 points.
    paragraph.firstLineHeadIndent = Points(static_cast<int64_t>(leftIndent) + firstIndent);
    // 240 stands for one line, so 360 with the multiple flag gives 1.5. Working from the stored
    // values lets the two words come in either order.
    paragraph.lineHeightMultiple = lineMultiple && lineHeight > 0 ? lineHeight / 240.0 : 0;
    return true;
}
