/*
 * Parses RTF into styled text in a single pass over the bytes. Escaped and code-page characters
 * collect in a decoder, and Flush hands them to the destination of the innermost group, so it has
 * to run before that group or its properties change. Plain text is delivered directly. Properties
 * stay in the group state until text arrives, when ResolveStyles turns table numbers into faces
 * and colours. An attachment reference waits in the group around it until the next character, or
 * the end of that group, puts it into the text.
 */
#include "graphics/styledtext/RTFReader.h"

#include "foundation/unicode/Utf16.h"
#include "graphics/styledtext/RTFCodePageDecoder.h"
#include "graphics/styledtext/RTFColorTable.h"
#include "graphics/styledtext/RTFControlWords.h"
#include "graphics/styledtext/RTFFontTable.h"
#include "graphics/styledtext/RTFGroupState.h"
#include "graphics/styledtext/RTFReferences.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <utility>

namespace {

// Walks the text once: braces open and close groups, control words change the
// innermost group's state or destination, and text goes to that destination.
class Parser {
public:
    // Both arguments are only referred to, so they must outlive the parser.
    Parser(std::string_view rtf, const RTFReader::AttachmentLookup& lookup) : input(rtf), lookup(lookup) {}

    // Succeeds at the brace that closes the outermost group and ignores what follows it; input
    // that ends earlier gives no value.
    std::optional<StyledText> Run()
    {
        const size_t start = input.find_first_not_of(" \t\r\n");
        // The header check also ensures that a brace comes first, so a group is open before any
        // branch asks for the innermost one.
        if (start == std::string_view::npos || input.substr(start, 5) != "{\\rtf")
            return std::nullopt;
        position = start;
        while (position < input.size()) {
            const char c = input[position];
            if (c == '{') {
                ++position;
                if (!OpenGroup())
                    return std::nullopt;
            } else if (c == '}') {
                ++position;
                CloseGroup();
                if (groups.Empty())
                    return std::move(text);
            } else if (c == '\\') {
                ++position;
                if (!ControlWordOrSymbol())
                    return std::nullopt;
            } else {
                PlainCharacters();
            }
        }
        return std::nullopt;
    }

private:
    RTFGroupState& Top() { return groups.Top(); }

    bool OpenGroup()
    {
        // Pending characters belong to the outer group, so they go out before the new one exists.
        Flush();
        // Fallback characters still to be skipped do not carry over a group boundary.
        skipCount = 0;
        if (!groups.Push())
            return false;
        starred = false;
        return true;
    }

    void CloseGroup()
    {
        Flush();
        skipCount = 0;
        // No character followed the reference inside this group, so the placeholder is added here;
        // otherwise the attachment would be lost with the group.
        if (Top().attachment)
            AddAttachmentCharacter();
        const RTFDestination closed = Top().destination;
        groups.Pop();
        // The parent's properties apply again and may differ from the ones last resolved.
        characterChanged = paragraphChanged = true;
        // Groups nested in the name inherit its destination, so only the outermost of them ends
        // the reference. In "{{\NeXTGraphic a.png}\'ac}" the inner brace hands the attachment to
        // the outer group, where the escaped byte then stands for it.
        if (closed == RTFDestination::kAttachmentName && !groups.Empty()
            && Top().destination != RTFDestination::kAttachmentName)
            Top().attachment = references.TakeAttachment(lookup);
    }

    // Text bytes up to the next control character, brace or line end.
    void PlainCharacters()
    {
        const char c = input[position];
        // Raw line ends and null bytes are no text. They are passed over before the skip count is
        // looked at, so they do not use it up.
        if (c == '\r' || c == '\n' || c == '\0') {
            ++position;
            return;
        }
        if (skipCount > 0) {
            --skipCount;
            ++position;
            return;
        }
        if (Top().destination == RTFDestination::kSkip) {
            // Nothing but a brace or backslash matters in a skipped destination. When none is
            // left, the minimum turns npos into the end of the input.
            position = std::min(input.find_first_of("\\{}", position), input.size());
            return;
        }
        const size_t start = position;
        while (position < input.size()) {
            const unsigned char b = static_cast<unsigned char>(input[position]);
            if (b == '\\' || b == '{' || b == '}' || b == '\r' || b == '\n' || b == '\0' || b >= 0x80)
                break;
            ++position;
        }
        if (position > start) {
            // Bytes decoded earlier come before this stretch in the text.
            Flush();
            Deliver(input.substr(start, position - start));
            return;
        }
        // A byte of the code page, written without an escape.
        decoder.AddByte(input[position++]);
    }

    bool ControlWordOrSymbol()
    {
        // A backslash as the last byte has nothing to escape, and the text is incomplete.
        if (position >= input.size())
            return false;
        const char c = input[position];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            return ControlWord();
        ++position;
        // Handled before the skip count, because the digits must be consumed even when the
        // character is skipped; otherwise they would show up as text.
        if (c == '\'')
            return HexByte();
        if (skipCount > 0) {
            --skipCount;
            return true;
        }
        ControlSymbol(c);
        return true;
    }

    bool HexByte()
    {
        int value = 0;
        size_t digits = 0;
        for (; digits < 2 && position < input.size(); ++digits, ++position) {
            const char c = input[position];
            // Setting bit 0x20 turns capital letters into small ones, so "E9" and "e9" both give
            // 14 * 16 + 9 = 233.
            const int digit = c >= '0' && c <= '9' ? c - '0'
                : (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10
                                                         : -1;
            // Fewer than two digits are accepted: "\'4g" gives byte 4 and leaves "g" as text, and
            // no digits at all add nothing.
            if (digit < 0)
                break;
            value = value * 16 + digit;
        }
        if (skipCount > 0) {
            --skipCount;
            return true;
        }
        if (digits > 0)
            decoder.AddByte(static_cast<char>(value));
        return true;
    }

    void ControlSymbol(char c)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            Flush();
            Deliver(std::string_view(&c, 1));
            return;
        case '\n':
        case '\r':
            // A backslash before a line end is a line break in the text, while a bare line end is
            // not.
            AddText("\n");
            return;
        case '~':
            AddText("\u00A0");
            return;
        case '_':
            AddText("\u2011");
            return;
        case '*':
            // Remembered until the next control word, which decides whether the destination is
            // known; a new group clears it.
            starred = true;
            return;
        default:
            return;
        }
    }

    // Reads the letters, an optional signed number and one closing space. In "\fs28 Hi" the name
    // is "fs", the number 28, and the text starts at "H".
    bool ControlWord()
    {
        const size_t nameStart = position;
        while (position < input.size() && ((input[position] | 0x20) >= 'a' && (input[position] | 0x20) <= 'z'))
            ++position;
        const std::string_view name = input.substr(nameStart, position - nameStart);
        std::optional<int32_t> parameter;
        const size_t numberStart = position;
        if (position < input.size() && input[position] == '-')
            ++position;
        while (position < input.size() && input[position] >= '0' && input[position] <= '9')
            ++position;
        if (position > numberStart) {
            int64_t value = 0;
            const auto [end, error] = std::from_chars(input.data() + numberStart, input.data() + position, value);
            // Numbers beyond 32 bits are held at the nearest limit instead of wrapping. A minus
            // sign without digits is no number, so the position goes back and it is read as text.
            if (error == std::errc() && end == input.data() + position)
                parameter = static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                    std::numeric_limits<int32_t>::max()));
            else if (error == std::errc::result_out_of_range)
                parameter = input[numberStart] == '-' ? std::numeric_limits<int32_t>::min()
                                                      : std::numeric_limits<int32_t>::max();
            else
                position = numberStart;
        }
        // Only one space belongs to the word; a second one is text.
        if (position < input.size() && input[position] == ' ')
            ++position;
        // Checked before skipped destinations and the skip count, as the raw bytes may contain
        // braces and backslashes that would upset the group nesting.
        if (name == "bin")
            return SkipBinary(parameter.value_or(0));
        if (Top().destination == RTFDestination::kSkip)
            return true;
        const RTFWord word = RTFControlWords::LookUp(name);
        const bool wasStarred = std::exchange(starred, false);
        // A whole control word counts as one fallback character.
        if (skipCount > 0) {
            --skipCount;
            return true;
        }
        // A starred word marks a destination that readers may ignore, so the whole group is
        // skipped unless the word is one of the two handled here.
        if (wasStarred && word != RTFWord::kExpandedColorTable && word != RTFWord::kFieldInstruction) {
            Flush();
            Top().destination = RTFDestination::kSkip;
            return true;
        }
        Apply(word, parameter);
        return true;
    }

    bool SkipBinary(int32_t count)
    {
        // The position is never past the end, so the subtraction cannot wrap.
        if (count < 0 || static_cast<size_t>(count) > input.size() - position)
            return false;
        position += static_cast<size_t>(count);
        return true;
    }

    void Apply(RTFWord word, std::optional<int32_t> parameter)
    {
        RTFGroupState& state = Top();
        const int32_t value = parameter.value_or(0);
        if (word == RTFWord::kUnicode) {
            // Kept with the units before it, so that surrogate halves pair up.
            decoder.AddUnit(static_cast<char16_t>(value & 0xFFFF));
            skipCount = state.unicodeSkip;
            return;
        }
        if (word == RTFWord::kUnicodeSkip) {
            state.unicodeSkip = std::max(value, 0);
            return;
        }
        // Characters read so far must be delivered under the old properties and destination.
        Flush();
        // Table words come first, since inside a table they describe an entry and do not style
        // text.
        if (ApplyTable(word, value))
            return;
        characterChanged = true;
        if (ApplyDestination(word, value) || state.ApplyCharacter(word, parameter, defaultFont))
            return;
        if (const std::string_view special = RTFControlWords::SpecialCharacter(word); !special.empty()) {
            Deliver(special);
            return;
        }
        if (state.ApplyParagraph(word, value))
            paragraphChanged = true;
    }

    // Control words inside the font and colour tables.
    bool ApplyTable(RTFWord word, int32_t value)
    {
        switch (Top().destination) {
        case RTFDestination::kFontTable:
            // Here the font word opens an entry; elsewhere it selects a font.
            if (word != RTFWord::kFont)
                return false;
            fonts.Start(value);
            return true;
        case RTFDestination::kColorTable:
            return colors.ApplyChannel(word, value);
        case RTFDestination::kExpandedColorTable:
            return colors.ApplyComponent(word, value);
        default:
            return false;
        }
    }

    // Words of the document and words that start a destination; false for others.
    bool ApplyDestination(RTFWord word, int32_t value)
    {
        RTFGroupState& state = Top();
        switch (word) {
        case RTFWord::kAnsiCodePage:
            decoder.SetCodePage(value);
            return true;
        case RTFWord::kDefaultFont:
            // The default is also the current group's font, so text without a font word of its own
            // uses it.
            defaultFont = state.font = value;
            return true;
        case RTFWord::kFontTable:
            state.destination = RTFDestination::kFontTable;
            return true;
        case RTFWord::kColorTable:
            state.destination = RTFDestination::kColorTable;
            return true;
        case RTFWord::kExpandedColorTable:
            state.destination = RTFDestination::kExpandedColorTable;
            return true;
        case RTFWord::kSkippedDestination:
            state.destination = RTFDestination::kSkip;
            return true;
        case RTFWord::kField:
            references.StartField();
            return true;
        case RTFWord::kFieldInstruction:
            state.destination = RTFDestination::kFieldInstruction;
            return true;
        case RTFWord::kFieldResult:
            // The instruction's group has closed by now. Kept in the group state, the link reaches
            // nested groups and ends with the result's group.
            state.link = references.Link();
            return true;
        case RTFWord::kAttachment:
            references.StartAttachment();
            state.destination = RTFDestination::kAttachmentName;
            return true;
        default:
            return false;
        }
    }

    void AddText(std::string_view utf8)
    {
        Flush();
        Deliver(utf8);
    }

    // Moves escaped and code-page characters into the destination, in the order they came.
    void Flush()
    {
        if (!decoder.Empty())
            Deliver(decoder.Take());
    }

    void Deliver(std::string_view utf8)
    {
        if (utf8.empty())
            return;
        switch (Top().destination) {
        case RTFDestination::kText:
            AddToText(utf8);
            return;
        case RTFDestination::kFontTable:
            fonts.Add(utf8);
            return;
        case RTFDestination::kColorTable:
            colors.AddPlain(utf8);
            return;
        case RTFDestination::kExpandedColorTable:
            colors.AddExpanded(utf8);
            return;
        case RTFDestination::kFieldInstruction:
            references.AddInstruction(utf8);
            return;
        case RTFDestination::kAttachmentName:
            references.AddAttachmentName(utf8);
            return;
        case RTFDestination::kSkip:
            return;
        }
    }

    // Runs when text is added, not when a word is read, so a series of property words costs one
    // lookup. The flags keep unchanged properties from being resolved again.
    void ResolveStyles()
    {
        const RTFGroupState& state = Top();
        if (characterChanged) {
            style.face = fonts.Face(state.font);
            // Odd values give half sizes: 25 becomes 12.5 points.
            style.size = static_cast<float>(state.halfPoints / 2.0);
            style.traits = state.traits;
            style.foreground = colors.Color(state.foreground);
            style.background = colors.Color(state.background);
            style.underline = state.underline;
            style.strike = state.strike;
            style.script = state.script;
            style.link = state.link;
            characterChanged = false;
        }
        if (paragraphChanged) {
            paragraph = state.paragraph;
            paragraphChanged = false;
        }
    }

    void AddToText(std::string_view utf8)
    {
        ResolveStyles();
        if (Top().attachment) {
            // The placeholder character that follows an attachment reference stands for it.
            size_t next = 0;
            // The first character is dropped whatever it is; if it cannot be decoded, one byte
            // goes instead.
            if (Utf16::NextCodePoint(utf8, next) < 0)
                next = 1;
            AddAttachmentCharacter();
            utf8.remove_prefix(next);
            // Text after the placeholder is added below without the attachment.
            if (utf8.empty())
                return;
        }
        text.Append(utf8, style, paragraph);
    }

    void AddAttachmentCharacter()
    {
        ResolveStyles();
        CharacterStyle withAttachment = style;
        // Only a copy of the style carries the attachment, so the text after it does not inherit
        // it.
        withAttachment.attachment = std::move(Top().attachment);
        Top().attachment.reset();
        std::string character;
        Utf16::AppendUtf8(character, StyledText::kAttachmentCharacter);
        text.Append(character, withAttachment, paragraph);
    }

    std::string_view input;
    const RTFReader::AttachmentLookup& lookup;
    size_t position = 0;
    RTFGroupStack groups{RTFReader::kMaxDepth};
    bool starred = false;
    int32_t skipCount = 0;
    RTFCodePageDecoder decoder;
    int32_t defaultFont = -1;
    RTFFontTable fonts;
    RTFColorTable colors;
    RTFReferences references;
    // The result, and the styles of the text being added.
    StyledText text;
    CharacterStyle style;
    ParagraphStyle paragraph;
    // Both flags start set, so that the first text resolves its styles.
    bool characterChanged = true;
    bool paragraphChanged = true;
};

} // namespace

std::optional<StyledText> RTFReader::Read(std::string_view rtf, const AttachmentLookup& lookup)
{
    // A parser holds the state of one text and gives its result away, so each call needs a new
    // one.
    Parser parser(rtf, lookup);
    return parser.Run();
}
