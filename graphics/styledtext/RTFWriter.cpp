/*
 * Writes styled text as RTF that RTFReader can read back. Faces and colours are first collected
 * into tables, because the header lists them and the body refers to them by index. The body then
 * goes through the text once and writes only the properties that differ from those in force. For
 * that, the writer keeps a record of the state a reader would have at each point, including what
 * closing a link's group restores. All text, whether body, face name, link or file name, passes
 * through the same escaping.
 */
#include "graphics/styledtext/RTFWriter.h"

#include "foundation/unicode/Utf16.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace {

// Serves a single text, as Run gives its output away.
class Writer {
public:
    Writer(const StyledText& text, const RTFWriter::AttachmentNamer& namer) : text(text), namer(namer) {}

    std::string Run()
    {
        CollectTables();
        out += "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2761\n\\cocoatextscaling0\\cocoaplatform0";
        WriteFontTable();
        WriteColorTables();
        WriteBody();
        out += '}';
        return std::move(out);
    }

private:
    void Number(int64_t value)
    {
        // Enough for any 64-bit number, which takes at most 20 characters with its sign.
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out.append(digits, static_cast<size_t>(end - digits));
    }

    void Control(std::string_view word, int64_t value)
    {
        out += '\\';
        out += word;
        Number(value);
        // The closing space is put off, since a following backslash, brace or semicolon ends the
        // word by itself.
        controlPending = true;
    }

    void Control(std::string_view word)
    {
        out += '\\';
        out += word;
        controlPending = true;
    }

    // A space ends the control words before text that could be read as part of them.
    void EndControls()
    {
        if (controlPending)
            out += ' ';
        controlPending = false;
    }

    static int64_t Twips(double points) { return std::lround(points * 20); }

    size_t FontIndex(const std::string& face) const
    {
        // A face that is not in the table gives the table's size, which CollectTables uses as its
        // test for new faces.
        return static_cast<size_t>(std::find(faces.begin(), faces.end(), face) - faces.begin());
    }

    // 0 for the text's default colour.
    size_t ColorIndex(const std::optional<PColor>& color) const
    {
        if (!color)
            return 0;
        // Entry 0 is the empty one that opens the colour table, so the first collected colour has
        // index 1.
        return static_cast<size_t>(std::find(colors.begin(), colors.end(), *color) - colors.begin()) + 1;
    }

    void CollectTables()
    {
        for (const StyledText::CharacterRun& run : text.Runs()) {
            const CharacterStyle& style = run.style;
            // Text without a face gets no entry; WriteCharacterStyle expresses it with \plain.
            if (!style.face.empty() && FontIndex(style.face) == faces.size())
                faces.push_back(style.face);
            for (const auto& color : {style.foreground, style.background}) {
                if (color && ColorIndex(color) == colors.size() + 1)
                    colors.push_back(*color);
            }
        }
    }

    void WriteFontTable()
    {
        out += "{\\fonttbl";
        for (size_t i = 0; i < faces.size(); ++i) {
            Control("f", static_cast<int64_t>(i));
            out += "\\fnil\\fcharset0 ";
            // The space above already ends the words, and a second one would count as part of the
            // name.
            controlPending = false;
            WriteText(faces[i]);
            out += ';';
        }
        out += "}\n";
    }

    void WriteColorTables()
    {
        out += "{\\colortbl;";
        for (const PColor& color : colors) {
            // The plain table holds 8 bits a channel, so 0x8000 is written as 128 and the low byte
            // is lost.
            Control("red", color.color.red >> 8);
            Control("green", color.color.green >> 8);
            Control("blue", color.color.blue >> 8);
            out += ';';
        }
        out += "}\n{\\*\\expandedcolortbl;";
        // The expanded table keeps the precision in steps of 1/100000: 0x8000 becomes 50001. Both
        // tables list the colours in the same order, so one index serves both.
        const auto component = [](uint16_t channel) { return std::lround(channel * 100000.0 / 65535.0); };
        for (const PColor& color : colors) {
            out += "\\csgenericrgb";
            Control("c", component(color.color.red));
            Control("c", component(color.color.green));
            Control("c", component(color.color.blue));
            if (color.alpha != 1)
                Control("c", std::lround(std::clamp(color.alpha, 0.0, 1.0) * 100000));
            out += ';';
        }
        out += "}\n";
        controlPending = false;
    }

    void WriteBody()
    {
        const std::string& utf8 = text.Text();
        const auto& runs = text.Runs();
        const auto& paragraphs = text.Paragraphs();
        // The offset counts UTF-8 bytes, the position UTF-16 units, in which runs and paragraphs
        // give their starts.
        size_t offset = 0;
        size_t position = 0;
        size_t run = 0;
        size_t paragraph = 0;
        while (offset < utf8.size()) {
            bool changed = false;
            // Paragraphs come before the character style because closing a link brings back older
            // character properties; the change flag then has the style written again and the link
            // reopened.
            for (; paragraph < paragraphs.size() && paragraphs[paragraph].start <= position; ++paragraph) {
                // Paragraph properties last as long as their group, so not inside a link's.
                CloseLink();
                WriteParagraphStyle(paragraphs[paragraph].style);
                changed = true;
            }
            for (; run < runs.size() && runs[run].start <= position; ++run)
                changed = true;
            // The text needs a run that starts at position 0, as the run before the index is read
            // from the first character on.
            if (changed)
                WriteCharacterStyle(runs[run - 1].style);
            int32_t codePoint = Utf16::NextCodePoint(utf8, offset);
            // An undecodable byte is replaced on its own and counts as one unit.
            if (codePoint < 0) {
                codePoint = 0xFFFD;
                ++offset;
            }
            const CharacterStyle& style = runs[run - 1].style;
            if (codePoint == static_cast<int32_t>(StyledText::kAttachmentCharacter) && style.attachment)
                WriteAttachment(*style.attachment);
            else
                WriteCharacter(static_cast<char32_t>(codePoint));
            position += codePoint >= 0x10000 ? 2 : 1;
        }
        // A link that reaches the end of the text still has two groups open.
        CloseLink();
    }

    void CloseLink()
    {
        if (openLink.empty())
            return;
        // Closes the result and the field. A reader then returns to the properties from before the
        // field, so the record does too.
        out += "}}";
        written = outside;
        openLink.clear();
        controlPending = false;
    }

    void WriteParagraphStyle(const ParagraphStyle& style)
    {
        // Clears all earlier paragraph properties, so values of zero can be left out below.
        out += "\\pard";
        for (const ParagraphStyle::Tab& tab : style.tabs) {
            static constexpr std::string_view kinds[] = {"", "\\tqr", "\\tqc", "\\tqdec"};
            // The kind must come before the position it applies to.
            out += kinds[static_cast<size_t>(tab.alignment)];
            Control("tx", Twips(tab.location));
        }
        const auto optional = [this](std::string_view word, double points) {
            if (points != 0)
                Control(word, Twips(points));
        };
        optional("li", style.headIndent);
        // RTF gives the first line relative to the left indent: a head indent of 36 and a first
        // line at 18 points are written as 720 and -360.
        optional("fi", style.firstLineHeadIndent - style.headIndent);
        optional("ri", style.tailIndent);
        optional("sb", style.paragraphSpacingBefore);
        optional("sa", style.paragraphSpacing);
        optional("slleading", style.lineSpacing);
        if (style.lineHeightMultiple > 0) {
            // A multiple of 1.5 is written as 360, with the flag that makes it a multiple.
            Control("sl", std::lround(style.lineHeightMultiple * 240));
            Control("slmult", 1);
        }
        // Indexed by the alignment's value, so the order must follow the enumeration.
        static constexpr std::string_view alignments[] = {"", "\\ql", "\\qr", "\\qc", "\\qj"};
        out += alignments[static_cast<size_t>(style.alignment)];
        out += "\\pardirnatural\\partightenfactor0\n";
        controlPending = false;
    }

    void WriteCharacterStyle(const CharacterStyle& style)
    {
        // The link comes first, because closing the old one changes the record that the
        // comparisons below use.
        if (style.link != openLink) {
            CloseLink();
            openLink = style.link;
            if (!openLink.empty()) {
                // The new group inherits the current properties, so the record stays valid inside
                // it; this copy is for when the group closes.
                outside = written;
                out += "{\\field{\\*\\fldinst{HYPERLINK \"";
                controlPending = false;
                WriteText(openLink);
                out += "\"}}{\\fldrslt ";
            }
            controlPending = false;
        }
        if (style.face.empty() && !written.face.empty()) {
            // No font number stands for an empty face, so everything is reset and compared with
            // the default style from here on.
            Control("plain");
            written = CharacterStyle();
        }
        if (style.face != written.face)
            Control("f", static_cast<int64_t>(FontIndex(style.face)));
        if (style.IsBold() != written.IsBold())
            style.IsBold() ? Control("b") : Control("b", 0);
        if (style.IsItalic() != written.IsItalic())
            style.IsItalic() ? Control("i") : Control("i", 0);
        if (style.size != written.size)
            Control("fs", std::lround(style.size * 2));
        if (style.foreground != written.foreground)
            Control("cf", static_cast<int64_t>(ColorIndex(style.foreground)));
        if (style.background != written.background)
            Control("cb", static_cast<int64_t>(ColorIndex(style.background)));
        if (style.underline != written.underline)
            style.underline ? Control("ul") : Control("ulnone");
        if (style.strike != written.strike)
            style.strike ? Control("strike") : Control("strike", 0);
        if (style.script != written.script) {
            static constexpr std::string_view scripts[] = {"sub", "nosupersub", "super"};
            // Script values run from -1 for subscript to 1 for superscript, hence the shift by
            // one.
            Control(scripts[static_cast<int>(style.script) + 1]);
        }
        written = style;
        // Attachments are written with their character and are no property that lasts.
        written.attachment.reset();
    }

    void WriteAttachment(const Attachment& attachment)
    {
        // The inner group names the file, and the byte after it is the placeholder that RTFReader
        // replaces with the attachment.
        out += "{{\\NeXTGraphic ";
        controlPending = false;
        WriteText(namer ? namer(attachment) : attachment.Name());
        out += "}\\'ac}";
        controlPending = false;
    }

    void WriteText(std::string_view utf8)
    {
        size_t offset = 0;
        while (offset < utf8.size()) {
            const int32_t codePoint = Utf16::NextCodePoint(utf8, offset);
            if (codePoint < 0) {
                ++offset;
                WriteCharacter(0xFFFD);
            } else {
                WriteCharacter(static_cast<char32_t>(codePoint));
            }
        }
    }

    void WriteCharacter(char32_t c)
    {
        if (c >= 0x20 && c < 0x7F) {
            EndControls();
            if (c == '\\' || c == '{' || c == '}')
                out += '\\';
            out += static_cast<char>(c);
            return;
        }
        if (c == '\n') {
            // RTFReader takes an escaped line end as a line break and ignores a bare one.
            out += "\\\n";
            controlPending = false;
            return;
        }
        if (c == '\t') {
            Control("tab");
            return;
        }
        // 0x7F to 0x9F are left to the Unicode form. Here U+00E9 becomes \'e9, whose fixed two
        // digits need no closing space.
        if (c >= 0xA0 && c <= 0xFF) {
            // Latin-1 and the document's code page agree here.
            static constexpr char hex[] = "0123456789abcdef";
            out += "\\'";
            out += hex[c >> 4];
            out += hex[c & 0xF];
            controlPending = false;
            return;
        }
        // U+1F600 less 0x10000 is 0xF600; its upper bits give 0xD83D and its lower ten 0xDE00.
        if (c >= 0x10000) {
            WriteUnit(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            WriteUnit(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
            return;
        }
        WriteUnit(static_cast<char16_t>(c));
    }

    void WriteUnit(char16_t unit)
    {
        // Announces that no fallback characters follow, so a reader skips none of the text after
        // the unit.
        Control("uc", 0);
        // The number is a signed 16-bit one, so 0xD83D is written as -10179.
        Control("u", static_cast<int16_t>(unit));
    }

    const StyledText& text;
    const RTFWriter::AttachmentNamer& namer;
    std::vector<std::string> faces;
    std::vector<PColor> colors;
    // The character properties in force at this point of the output.
    CharacterStyle written;
    // The properties to return to when the open link closes; meaningful only while there is one.
    CharacterStyle outside;
    std::string openLink;
    bool controlPending = false;
    std::string out;
};

} // namespace

std::string RTFWriter::Write(const StyledText& text, const AttachmentNamer& namer)
{
    // With a namer the text is written anew, since stored references may carry other names than
    // the namer gives.
    if (const std::string* stored = text.StoredBytes(StyledText::StoredFormat::kRTF); stored && !namer)
        return *stored;
    Writer writer(text, namer);
    return writer.Run();
}
