/*
 * Pins the exact bytes the writer produces, blanks and line ends included. An element starts with
 * Open, takes attributes through the Put forms, and then ends either with EndTag, content and a
 * named Close, or with a bare Close when it is empty. The output goes to the writer's own stream,
 * to one given at construction or through Using, or to one passed to a single call. Number
 * formatting and ToXML escaping are checked in tables.
 */
#include "foundation/xml/XMLWriter.h"

#include "tests/support/GermanLocale.h"

#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <string>

namespace {

TEST(XMLWriter, DeclarationAndStartTagsEndWithABlankBeforeTheBracket)
{
    XMLWriter writer;
    writer.XMLHeader();
    writer.Open("files");
    // The flag tells whether content follows on the same line: false adds a line feed after the
    // bracket, true does not, which keeps text content unchanged.
    writer.EndTag(false);
    writer.Open("file");
    writer.EndTag(true);
    writer.Put(XMLWriter::ToXML("/tmp/a&b"));
    writer.Close("file");
    writer.Close("files");
    EXPECT_EQ(writer.Result(),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
        "<files >\n"
        "<file >/tmp/a&amp;b</file>\n"
        "</files>\n");
}

TEST(XMLWriter, EmptyElementsHaveTwoBlanksBeforeTheSlash)
{
    XMLWriter writer;
    writer.Open("note");
    writer.PutBoolean("done", true);
    // Closing without a name ends the start tag itself. Open and each attribute leave a trailing
    // blank, and the slash brings its own, hence two.
    writer.Close();
    writer.Open("x");
    writer.Close();
    EXPECT_EQ(writer.Result(), "<note done=\"1\"  />\n<x  />\n");
}

TEST(XMLWriter, AttributeForms)
{
    XMLWriter writer;
    writer.Open("a");
    writer.Put("n", -42);
    writer.PutUnsigned("u", 4294967295u);
    writer.PutBoolean("f", false);
    writer.Put("t", "say \"hi\" & <bye>");
    // Tabs and line ends become character references in attributes, since a parser would otherwise
    // turn them into blanks.
    writer.Put("w", "tab\tline\nreturn\r");
    writer.PutDouble("d", 2.0);
    writer.Close();
    EXPECT_EQ(writer.Result(),
        "<a n=\"-42\" u=\"4294967295\" f=\"0\" t=\"say &quot;hi&quot; &amp; &lt;bye&gt;\" "
        "w=\"tab&#9;line&#10;return&#13;\" d=\"2\"  />\n");
}

TEST(XMLWriter, RectanglesAndColors)
{
    XMLWriter writer;
    writer.Open("r");
    writer.PutRect("frame", SRect(1, 2.5, 11, 22));
    writer.Put("same", SRect(0, 0, 10, 0.5));
    // Each 16-bit channel is cut to its high byte, not rounded: 0xDCCC gives dc, and 0x00FF gives
    // 00.
    writer.Put("color", RGBColor{0xDCCC, 0x4999, 0x0B00});
    writer.Put("black", RGBColor{0x00FF, 0, 0});
    writer.Close();
    EXPECT_EQ(writer.Result(),
        "<r frame=\"Rect[ 1 2.5 11 22]\" same=\"Rect[ 0 0 10 0.5]\" color=\"#dc490b\" "
        "black=\"#000000\"  />\n");
}

TEST(XMLWriter, RealNumbersInTheGeneralFormat)
{
    struct Case {
        double value;
        const char* text;
    };
    // Six significant digits, with an exponent once the number needs more digits before the point
    // or falls below 0.0001. So 123456 stays plain, 1234567 becomes 1.23457e+06, and negative zero
    // keeps its sign.
    const Case cases[] = {
        {0.1, "0.1"},
        {100000000, "1e+08"},
        {-0.0000123, "-1.23e-05"},
        {2.0, "2"},
        {0.5, "0.5"},
        {10, "10"},
        {123456, "123456"},
        {1234567, "1.23457e+06"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {3.14159265, "3.14159"},
        {0, "0"},
        {-0.0, "-0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        XMLWriter writer;
        writer.PutDouble(c.value);
        EXPECT_EQ(writer.Result(), c.text);
    }
}

TEST(XMLWriter, RealNumbersFollowTheStreamsPrecision)
{
    std::ostringstream stream;
    // The writer leaves a given stream's precision alone, so ten significant digits come out here
    // instead of six.
    stream.precision(10);
    XMLWriter writer(stream);
    writer.PutDouble("pi", 3.14159265358979);
    EXPECT_EQ(stream.str(), "pi=\"3.141592654\" ");
}

// Numbers are written with the full stop whatever locale the process runs in.
TEST(XMLWriter, NumbersIgnoreTheUsersLocale)
{
    VYL_IN_GERMAN_LOCALE(german);
    std::ostringstream stream;
    // Gives the caller's stream the current global locale, so integers are tested too: with German
    // grouping 1234567 would get separators.
    stream.imbue(std::locale());
    XMLWriter own;
    XMLWriter theirs(stream);
    own.PutDouble("x", 1234.5);
    theirs.PutDouble("x", 0.25);
    theirs.Put("n", 1234567);
    EXPECT_EQ(own.Result(), "x=\"1234.5\" ");
    EXPECT_EQ(stream.str(), "x=\"0.25\" n=\"1234567\" ");
}

TEST(XMLWriter, StreamFormsAndUsing)
{
    XMLWriter writer;
    // Handing the writer its own stream must leave it usable and writing to the same place.
    writer.Using(writer.OutputStream());
    writer.Put("kept");
    EXPECT_EQ(writer.Result(), "kept");
    // Empties the writer's own stream, so the later check for an empty Result proves that the
    // calls naming another stream wrote nothing here.
    writer.OutputStream().str("");
    std::ostringstream other;
    writer.Open(other, "p");
    writer.Put(other, "k", "v");
    writer.EndTag(other, true);
    writer.Close(other, "p");
    EXPECT_EQ(other.str(), "<p k=\"v\" ></p>\n");
    EXPECT_EQ(writer.Result(), "");

    std::ostringstream next;
    // From here on the calls without a stream argument write to next, which must stay alive while
    // the writer uses it.
    writer.Using(next);
    writer.Open("q");
    writer.Close();
    EXPECT_EQ(next.str(), "<q  />\n");
    EXPECT_EQ(&writer.OutputStream(), &next);
    EXPECT_EQ(writer.UpdateLinkID(17), 17u);
}

TEST(XMLWriter, ToXML)
{
    struct Case {
        const char* text;
        bool keepDoubleQuotes;
        const char* escaped;
    };
    // Carriage returns become &#13; because a parser would read them as line feeds, while tabs and
    // line feeds stay raw. Control characters below the blank, noncharacters, encoded surrogates
    // and broken UTF-8 sequences vanish without a replacement, but DEL and U+0085 pass through.
    // The flag spares double quotes alone.
    const Case cases[] = {
        {"", false, ""},
        {"0", false, "0"},
        {"1", false, "1"},
        {"a<b & \"c\" 'd' >", false, "a&lt;b &amp; &quot;c&quot; &apos;d&apos; &gt;"},
        {"a<b & \"c\"", true, "a&lt;b &amp; \"c\""},
        {"tab\tline\n\x01x\x1F", false, "tab\tline\nx"},
        {"crlf\r\n", false, "crlf&#13;\n"},
        {"caf\xC3\xA9 na\xC3\xAFve \xF0\x9F\x98\x80", false, "caf\xC3\xA9 na\xC3\xAFve \xF0\x9F\x98\x80"},
        {"\x7F\xC2\x85", false, "\x7F\xC2\x85"},
        {"no\xEF\xBF\xBE-\xEF\xBF\xBF!", false, "no-!"},
        {"bad\xFF\xC3 & \xE2\x82", false, "bad &amp; "},
        {"\xED\xA0\x80surrogate", false, "surrogate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(XMLWriter::ToXML(c.text, c.keepDoubleQuotes), c.escaped);
    }
}

} // namespace
