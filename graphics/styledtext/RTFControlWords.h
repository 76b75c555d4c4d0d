#pragma once

#include <cstdint>
#include <string_view>

// The control words the RTF reader acts on. Several spellings may share one
// word (all skipped destinations, the colour spaces); every other name is
// kUnknown and ignored.
enum class RTFWord : uint8_t {
    kUnknown,
    // Document and destinations.
    kAnsiCodePage,
    kDefaultFont,
    kFontTable,
    kColorTable,
    kExpandedColorTable,
    kSkippedDestination,
    kField,
    kFieldInstruction,
    kFieldResult,
    kAttachment,
    // Tables.
    kRed,
    kGreen,
    kBlue,
    kColorSpace,
    kComponent,
    // Characters.
    kFont,
    kFontSize,
    kBold,
    kItalic,
    kUnderline,
    kNoUnderline,
    kStrike,
    kSuperscript,
    kSubscript,
    kNoScript,
    kForeground,
    kBackground,
    kPlain,
    kUnicode,
    kUnicodeSkip,
    // Special characters.
    kParagraph,
    kLine,
    kTab,
    kEmDash,
    kEnDash,
    kBullet,
    kLeftQuote,
    kRightQuote,
    kLeftDoubleQuote,
    kRightDoubleQuote,
    // Paragraphs.
    kParagraphDefaults,
    kAlignLeft,
    kAlignRight,
    kAlignCenter,
    kAlignJustified,
    kAlignNatural,
    kLeftIndent,
    kRightIndent,
    kFirstIndent,
    kSpaceAfter,
    kSpaceBefore,
    kLineHeight,
    kLineMultiple,
    kLineLeading,
    kTabStop,
    kTabRight,
    kTabCenter,
    kTabDecimal,
};

// The table from control-word names to the words above, and the text the
// words that stand for a character put in.
class RTFControlWords {
public:
    static RTFWord LookUp(std::string_view name);

    // The UTF-8 text a special character word stands for, empty for other words.
    static std::string_view SpecialCharacter(RTFWord word);
};
