/*
 * Translates control word names into RTFWord values, and the words that stand for a character into
 * its text. The two lookups are separate steps: a caller gets a word from LookUp and can pass it
 * to SpecialCharacter, where an empty answer means the word has some other effect. Neither keeps
 * state between calls beyond its constant table.
 */
#include "graphics/styledtext/RTFControlWords.h"

#include <unordered_map>

// The match is exact and case-sensitive, on the bare name without backslash or number: "fs" is
// found, "fs24" is not. Spellings with the same effect share a value, so "cb" and "highlight" both
// give kBackground.
RTFWord RTFControlWords::LookUp(std::string_view name)
{
    // Built once, on the first call. The keys are views of string literals, which live as long as
    // the program, so the map owns no text. If a name were listed twice, the first row would win.
    static const std::unordered_map<std::string_view, RTFWord> words = {
        {"ansicpg", RTFWord::kAnsiCodePage},
        {"deff", RTFWord::kDefaultFont},
        {"fonttbl", RTFWord::kFontTable},
        {"colortbl", RTFWord::kColorTable},
        {"expandedcolortbl", RTFWord::kExpandedColorTable},
        {"info", RTFWord::kSkippedDestination},
        {"stylesheet", RTFWord::kSkippedDestination},
        {"listtable", RTFWord::kSkippedDestination},
        {"listoverridetable", RTFWord::kSkippedDestination},
        {"pict", RTFWord::kSkippedDestination},
        {"object", RTFWord::kSkippedDestination},
        {"header", RTFWord::kSkippedDestination},
        {"headerl", RTFWord::kSkippedDestination},
        {"headerr", RTFWord::kSkippedDestination},
        {"headerf", RTFWord::kSkippedDestination},
        {"footer", RTFWord::kSkippedDestination},
        {"footerl", RTFWord::kSkippedDestination},
        {"footerr", RTFWord::kSkippedDestination},
        {"footerf", RTFWord::kSkippedDestination},
        {"footnote", RTFWord::kSkippedDestination},
        {"filetbl", RTFWord::kSkippedDestination},
        {"revtbl", RTFWord::kSkippedDestination},
        {"rsidtbl", RTFWord::kSkippedDestination},
        {"xmlnstbl", RTFWord::kSkippedDestination},
        {"field", RTFWord::kField},
        {"fldinst", RTFWord::kFieldInstruction},
        {"fldrslt", RTFWord::kFieldResult},
        {"NeXTGraphic", RTFWord::kAttachment},
        {"red", RTFWord::kRed},
        {"green", RTFWord::kGreen},
        {"blue", RTFWord::kBlue},
        {"csgray", RTFWord::kColorSpace},
        {"cssrgb", RTFWord::kColorSpace},
        {"csgenericrgb", RTFWord::kColorSpace},
        {"csdisplayp3", RTFWord::kColorSpace},
        {"c", RTFWord::kComponent},
        {"f", RTFWord::kFont},
        {"fs", RTFWord::kFontSize},
        {"b", RTFWord::kBold},
        {"i", RTFWord::kItalic},
        {"ul", RTFWord::kUnderline},
        {"ulnone", RTFWord::kNoUnderline},
        {"strike", RTFWord::kStrike},
        {"striked", RTFWord::kStrike},
        {"super", RTFWord::kSuperscript},
        {"sub", RTFWord::kSubscript},
        {"nosupersub", RTFWord::kNoScript},
        {"cf", RTFWord::kForeground},
        {"cb", RTFWord::kBackground},
        {"highlight", RTFWord::kBackground},
        {"plain", RTFWord::kPlain},
        {"u", RTFWord::kUnicode},
        {"uc", RTFWord::kUnicodeSkip},
        {"par", RTFWord::kParagraph},
        {"line", RTFWord::kLine},
        {"tab", RTFWord::kTab},
        {"emdash", RTFWord::kEmDash},
        {"endash", RTFWord::kEnDash},
        {"bullet", RTFWord::kBullet},
        {"lquote", RTFWord::kLeftQuote},
        {"rquote", RTFWord::kRightQuote},
        {"ldblquote", RTFWord::kLeftDoubleQuote},
        {"rdblquote", RTFWord::kRightDoubleQuote},
        {"pard", RTFWord::kParagraphDefaults},
        {"ql", RTFWord::kAlignLeft},
        {"qr", RTFWord::kAlignRight},
        {"qc", RTFWord::kAlignCenter},
        {"qj", RTFWord::kAlignJustified},
        {"qnatural", RTFWord::kAlignNatural},
        {"li", RTFWord::kLeftIndent},
        {"ri", RTFWord::kRightIndent},
        {"fi", RTFWord::kFirstIndent},
        {"sa", RTFWord::kSpaceAfter},
        {"sb", RTFWord::kSpaceBefore},
        {"sl", RTFWord::kLineHeight},
        {"slmult", RTFWord::kLineMultiple},
        {"slleading", RTFWord::kLineLeading},
        {"tx", RTFWord::kTabStop},
        {"tqr", RTFWord::kTabRight},
        {"tqc", RTFWord::kTabCenter},
        {"tqdec", RTFWord::kTabDecimal},
    };
    const auto found = words.find(name);
    // An unlisted name is an ordinary result, not an error.
    return found == words.end() ? RTFWord::kUnknown : found->second;
}

// The line break becomes U+2028 and the paragraph end a newline, so the two stay distinct in the
// text.
std::string_view RTFControlWords::SpecialCharacter(RTFWord word)
{
    struct Special {
        RTFWord word;
        std::string_view text;
    };
    // The escapes are encoded in the compiler's execution character set, which has to be UTF-8 for
    // the promised result: U+2014 is then the bytes E2 80 94.
    static constexpr Special specials[] = {{RTFWord::kParagraph, "\n"}, {RTFWord::kLine, "\u2028"},
        {RTFWord::kTab, "\t"}, {RTFWord::kEmDash, "\u2014"}, {RTFWord::kEnDash, "\u2013"},
        {RTFWord::kBullet, "\u2022"}, {RTFWord::kLeftQuote, "\u2018"}, {RTFWord::kRightQuote, "\u2019"},
        {RTFWord::kLeftDoubleQuote, "\u201C"}, {RTFWord::kRightDoubleQuote, "\u201D"}};
    // With ten rows a plain scan is enough.
    for (const Special& special : specials) {
        if (special.word == word)
            return special.text;
    }
    // Words such as kBold end here. No row may have an empty text, or it could not be told from
    // this answer.
    return {};
}
