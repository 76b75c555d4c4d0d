/*
 * Checks each kind of preference item by handing it the text of an element and looking at the
 * member it is bound to and the element it writes back. RunCases drives most tables: it binds an
 * item to a fresh member, calls FromXML and compares the value part of ToXML. An empty text leaves
 * the member alone for the kinds tested here except folders, while a single blank, the separator,
 * stands for an empty value or zero.
 */
#include "app/preferences/PreferenceItems.h"
#include "app/preferences/HypertextServices.h"
#include "app/preferences/PreferenceTemplateItems.h"
#include "app/preferences/PreferenceTextItems.h"
#include "app/preferences/Prefs.h"
#include "foundation/files/SFile.h"
#include "foundation/files/Version.h"
#include "graphics/PColor.h"
#include "tests/support/GermanLocale.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// One element text handed to an item whose member holds a starting value, and
// the value text the item writes afterwards.
struct Case {
    // Just a pointer, so a text built at run time must outlive the table.
    const char* elementText;
    // Holds the escaped form, as it stands in the element.
    std::string written;
};

// The value text between "<Name > " and "</Name>\n".
std::string WrittenValue(const PreferenceItem& item)
{
    const std::string xml = item.ToXML();
    // The blank after the tag belongs to the prefix, so the value returned starts after the
    // separator.
    const std::string open = "<" + item.Name() + " > ";
    const std::string close = "</" + item.Name() + ">\n";
    EXPECT_TRUE(xml.starts_with(open)) << xml;
    EXPECT_TRUE(xml.ends_with(close)) << xml;
    // The checks above do not stop the function, and without this test the subtraction below could
    // wrap around. For an item named P both parts are 5 characters, so anything under 10 is
    // malformed.
    if (xml.size() < open.size() + close.size())
        return "<malformed>";
    return xml.substr(open.size(), xml.size() - open.size() - close.size());
}

template <class Item, class Member> void RunCases(const Member& start, const Case* begin, const Case* end)
{
    for (const Case* c = begin; c != end; ++c) {
        SCOPED_TRACE(std::string("element text \"") + c->elementText + "\"");
        // A fresh copy for each case keeps one result from becoming the starting value of the
        // next, which the empty-text cases depend on.
        Member member = start;
        Item item(&member, "P");
        item.FromXML(c->elementText);
        EXPECT_EQ(WrittenValue(item), c->written);
    }
}

// Takes the length from the array, so callers name the item type and nothing else.
template <class Item, class Member, size_t N> void RunCases(const Member& start, const Case (&cases)[N])
{
    RunCases<Item>(start, cases, cases + N);
}

} // namespace

TEST(PreferenceItem, ElementHasBlankBeforeCloseOfOpenTagAndSeparator)
{
    int16_t port = 7766;
    PreferencePopupItem item(&port, "MCPPort");
    EXPECT_EQ(item.ToXML(), "<MCPPort > 7766</MCPPort>\n");
}

TEST(PreferenceItem, EncodeEscapesOnlyMarkupAndDropsWhatXMLCannotCarry)
{
    // Quotes may stand unescaped because the value is element content and not an attribute.
    EXPECT_EQ(PreferenceItem::Encode("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d\"e'f");
    EXPECT_EQ(PreferenceItem::Encode("tab\tline\nret\r"), "tab\tline\nret\r");
    // XML 1.0 allows tab, line feed and return but no other control characters below a blank, so
    // these two vanish without a replacement.
    EXPECT_EQ(PreferenceItem::Encode("x\x01y\x1Fz"), "xyz");
    EXPECT_EQ(PreferenceItem::Encode("caf\xC3\xA9 \xF0\x9F\x98\x80"), "caf\xC3\xA9 \xF0\x9F\x98\x80");
    // A byte that is not valid UTF-8 is dropped and the text around it is kept.
    EXPECT_EQ(PreferenceItem::Encode("bad\xFF byte"), "bad byte");
}

TEST(PreferenceBooleanItem, ReadsAnIntegerAndKeepsItsLowByte)
{
    // The flag is a byte and not reduced to 0 or 1: 2 stays 2, and 257 wraps to 257 - 256 = 1.
    const Case cases[] = {
        {" 1", "1"}, {" 0", "0"}, {" 2", "2"}, {"   7", "7"}, {" 257", "1"}, {" ", "0"}, {" x", "0"},
        {"", "1"}, // an empty text leaves the member as it was
    };
    RunCases<PreferenceBooleanItem>(PreferenceFlag{1}, cases);
}

TEST(PreferencePColorItem, ReadsThreeChannelsKeptIn16Bits)
{
    // Fractions are cut off and the rest wraps at 65536: 70000 becomes 4464, -1 becomes 65535, and
    // 131072.5 becomes 0. Missing channels read as 0 instead of keeping their old value.
    const Case cases[] = {
        {" 65535 0 0", "65535 0 0"},
        {" 70000 0 0", "4464 0 0"},
        {" ", "0 0 0"},
        {" 100", "100 0 0"},
        {" 1.9 2.5 -1", "1 2 65535"},
        {" 131072.5 65536 65535", "0 0 65535"},
        {"", "1 2 3"},
    };
    RunCases<PreferencePColorItem>(PColor(1, 2, 3), cases);
}

TEST(PreferencePColorItem, ReadColourIsOpaque)
{
    // The starting alpha is not 1, so the check below proves that reading sets it.
    PColor colour(1, 2, 3, 0.25);
    PreferencePColorItem item(&colour, "C");
    item.FromXML(" 65535 0 0");
    EXPECT_EQ(colour, PColor(65535, 0, 0));
    EXPECT_DOUBLE_EQ(colour.alpha, 1.0);
}

TEST(PreferenceFontItem, TakesTheWholeTextAfterTheSeparator)
{
    // The first character is dropped without a look at what it is, hence "elvetica". Line breaks
    // after it are part of the value.
    const Case cases[] = {
        {" Helvetica", "Helvetica"},
        {"Helvetica", "elvetica"},
        {" two\nlines", "two\nlines"},
        {" ", ""},
        {" A&B", "A&amp;B"},
        {"", "Start"},
    };
    RunCases<PreferenceFontItem>(std::string("Start"), cases);
    RunCases<PreferenceStringItem>(std::string("Start"), cases);
}

TEST(PreferenceFontItem, StreamReadsOneLimitedLine)
{
    struct StreamCase {
        size_t lineLength;
        size_t fontKept;
        size_t stringKept;
    };
    // The first character is lost here as well. A font takes at most 254 characters of the line
    // and keeps 253; a string takes 1022 and keeps 1021. The second line is never reached.
    const StreamCase cases[] = {{100, 99, 99}, {254, 253, 253}, {600, 253, 599}, {2000, 253, 1021}};
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.lineLength);
        const std::string text = std::string(c.lineLength, 'f') + "\nnext";
        std::string font;
        std::string string;
        std::istringstream fontStream(text);
        std::istringstream stringStream(text);
        PreferenceFontItem(&font, "F").FromStream(fontStream);
        PreferenceStringItem(&string, "S").FromStream(stringStream);
        EXPECT_EQ(font.size(), c.fontKept);
        EXPECT_EQ(string.size(), c.stringKept);
    }
}

TEST(PreferenceStringItem, KeepsLongTextsWhole)
{
    std::string value;
    PreferenceStringItem item(&value, "S");
    // The limit on a line read from a stream does not apply to an element's text.
    item.FromXML(" " + std::string(5000, 's'));
    EXPECT_EQ(value, std::string(5000, 's'));
}

TEST(PreferenceEditStringItem, ReadsTheFirstLineOnly)
{
    // With the separator this is 2001 characters, of which 1022 are read and 1021 kept. It is a
    // named variable because the table stores a pointer into it.
    const std::string longLine = " " + std::string(2000, 'e');
    const Case cases[] = {
        {" mail.example.org", "mail.example.org"},
        {" before\nafter", "before"},
        {" ", ""},
        {"\n", ""},
        {"x", ""},
        {longLine.c_str(), std::string(1021, 'e')},
        {" a<b", "a&lt;b"},
        {"", "Start"},
    };
    RunCases<PreferenceEditStringItem>(std::string("Start"), cases);
}

TEST(PreferenceSliderItem, ReadsA16BitInteger)
{
    // Values out of range stop at the nearest limit, where flags and colour channels wrap around
    // instead.
    const Case cases[] = {
        {" 5", "5"},
        {" -3", "-3"},
        {" 40000", "32767"},
        {" -40000", "-32768"},
        {" ", "0"},
        {" abc", "0"},
        {"", "9"},
    };
    RunCases<PreferenceSliderItem>(int16_t{9}, cases);
    RunCases<PreferencePopupItem>(int16_t{9}, cases);
}

TEST(PreferencePopupItem, BitsAbove32767AreWrittenNegativeAndReadBackToTheSameBits)
{
    // The 16 bits of 40000 read as a signed number are 40000 - 65536 = -25536. Casting back to
    // unsigned recovers the port.
    int16_t port = static_cast<int16_t>(uint16_t{40000});
    PreferencePopupItem item(&port, "MCPPort");
    const std::string xml = item.ToXML();
    EXPECT_EQ(xml, "<MCPPort > -25536</MCPPort>\n");
    int16_t read = 0;
    PreferencePopupItem reader(&read, "MCPPort");
    reader.FromXML(" -25536");
    EXPECT_EQ(static_cast<uint16_t>(read), 40000);
}

TEST(PreferenceFloatSliderItem, WritesSixSignificantDigitsWithoutTrailingZeros)
{
    const Case cases[] = {
        {" 1.25", "1.25"},
        {" 300.0", "300"},
        {" 16", "16"},
        {" 1.5", "1.5"},
        {" 0.1234567", "0.123457"},
        {" ", "0"},
        {" junk", "0"},
        {"", "2.5"},
    };
    RunCases<PreferenceFloatSliderItem>(2.5, cases);
}

TEST(PreferenceFloatSliderItem, NumbersIgnoreTheUserLocale)
{
    // A number read by the locale's rules would stop at the point and give 1, and one written by
    // them could come out as "1,25" or "7.765".
    VYL_IN_GERMAN_LOCALE(german);
    double value = 0;
    PreferenceFloatSliderItem item(&value, "F");
    item.FromXML(" 1.25");
    EXPECT_EQ(value, 1.25);
    EXPECT_EQ(item.ToXML(), "<F > 1.25</F>\n");
    int16_t port = 7765;
    EXPECT_EQ(PreferencePopupItem(&port, "MCPPort").ToXML(), "<MCPPort > 7765</MCPPort>\n");
}

TEST(PreferenceVersionItem, ReadsThreeNumbersAndTakesUnknownMajorsAs5)
{
    // Majors from 16 up turn into 5 while 15 is kept, and the other two numbers are untouched.
    // Numbers missing at the end read as 0.
    const Case cases[] = {
        {" 17 2 3", "5 2 3"},
        {" 16 0 0", "5 0 0"},
        {" 15 1 1", "15 1 1"},
        {" 4 1", "4 1 0"},
        {" ", "0 0 0"},
        {"", "1 2 3"},
    };
    RunCases<PreferenceVersionItem>(Version(1, 2, 3), cases);
}

TEST(PreferenceTemplateItem, PathsOf16384CharactersAreNeitherWrittenNorRead)
{
    const std::string limit(PreferenceTemplateItem::kMaxLength, 't');
    const std::string justBelow(PreferenceTemplateItem::kMaxLength - 1, 't');

    std::string path = limit;
    PreferenceTemplateItem item(&path, "ExportTemplatePath");
    // A path that is too long is written as an empty value and not cut short.
    EXPECT_EQ(item.ToXML(), "<ExportTemplatePath > </ExportTemplatePath>\n");

    path = "plain";
    // The separator does not count towards the length: a blank plus one character less than the
    // limit is accepted below.
    item.FromXML(" " + limit);
    EXPECT_EQ(path, "plain");
    item.FromXML(" " + justBelow);
    EXPECT_EQ(path, justBelow);
    item.FromXML("");
    EXPECT_EQ(path, justBelow);
}

TEST(PreferenceTemplateItem, KindsNameTheirNoteAttribute)
{
    std::string path;
    EXPECT_EQ(PreferenceTemplateItem(&path, "T").GetAttribute(), "HTMLExportTemplate");
    EXPECT_EQ(PreferenceTextTemplateItem(&path, "T").GetAttribute(), "TextExportTemplate");
    PreferenceTemplateItem item(&path, "T");
    // Choosing a template writes through to the bound member, as reading an element does.
    item.ChooseTemplate("/Templates/HTML");
    EXPECT_EQ(path, "/Templates/HTML");
}

TEST(PreferenceTextTemplateItem, ExternalTemplatesFollowTheDocumentsPreferences)
{
    int fakeDocument = 0;
    // The address serves as an identity to compare and is never read through.
    auto* document = reinterpret_cast<Hypertext*>(&fakeDocument);
    Prefs documentPrefs(document);
    HypertextServices services;
    // Both lambdas refer to locals of this test, so they must be uninstalled before it ends.
    services.getPreferences
        = [&](const Hypertext& doc) { return &doc == document ? &documentPrefs : nullptr; };
    services.templateNoteExists = [&](const Hypertext& doc, std::string_view path) {
        return &doc == document && path == "/Templates/outline";
    };
    HypertextServices::Install(services);

    std::string path;
    PreferenceTemplateItem html(&path, "T");
    PreferenceTextTemplateItem text(&path, "T");
    EXPECT_FALSE(html.HasExternalTemplates());
    EXPECT_TRUE(text.HasExternalTemplates()); // no document
    text.ForHypertext(document);
    // From here on the answer follows the document's text template path: a name gives true, an
    // empty path false.
    documentPrefs.exportTextTemplatePath = "outline";
    EXPECT_TRUE(text.HasExternalTemplates());
    documentPrefs.exportTextTemplatePath.clear();
    EXPECT_FALSE(text.HasExternalTemplates());

    EXPECT_TRUE(text.TemplateNoteExists(document, "/Templates/outline"));
    EXPECT_FALSE(text.TemplateNoteExists(document, "/Templates/other"));
    EXPECT_FALSE(text.TemplateNoteExists(nullptr, "/Templates/outline"));
    HypertextServices::Install({});
}

TEST(PreferenceFolderItem, WritesThePathOrDesktopForNoFolder)
{
    struct FolderCase {
        const char* elementText;
        std::string written;
        std::string path; // of the reference read
    };
    // A file URL has its escapes decoded, but the percent sign of a plain path stays as it is. An
    // empty text clears the folder instead of keeping /start, and a folder without a path is
    // written as ~/Desktop.
    const FolderCase cases[] = {
        {" /tmp/a&b", "/tmp/a&amp;b", "/tmp/a&b"},
        {" ~/Desktop", "~/Desktop", "~/Desktop"},
        {" /tmp/100%done", "/tmp/100%done", "/tmp/100%done"},
        {" file:///tmp/a%20b", "/tmp/a b", "/tmp/a b"},
        {" ", "~/Desktop", ""},
        {"", "~/Desktop", ""},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.elementText);
        SFile folder("/start");
        PreferenceFolderItem item(&folder, "ExportFolder");
        item.FromXML(c.elementText);
        EXPECT_EQ(folder.UnixPath(), c.path);
        EXPECT_EQ(WrittenValue(item), c.written);
    }
    SFile none;
    EXPECT_EQ(PreferenceFolderItem(&none, "F").ToXML(), "<F > ~/Desktop</F>\n");
    SFile noFile = SFile::NoFile();
    EXPECT_EQ(PreferenceFolderItem(&noFile, "F").ToXML(), "<F > ~/Desktop</F>\n");
}

TEST(PreferenceButtonItem, LeavesNoTrace)
{
    PreferenceButtonItem button("PingRestoreDefaults");
    EXPECT_EQ(button.ToXML(), "");
    // No member is bound to a button, so the text has nowhere to go; the call just has to be
    // harmless.
    button.FromXML(" 1");
    EXPECT_EQ(button.Name(), "PingRestoreDefaults");
}
