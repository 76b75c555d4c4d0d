/*
 * Checks how a color table is read from XML and written back. ReadColors passes the root's
 * children to ColorsXML::Add, and WriteColors turns the table into text again. The results are
 * compared byte for byte, so spacing, escaping and the order of the names count as much as the
 * values.
 */
#include "graphics/xml/ColorsXML.h"

#include "foundation/xml/XMLReader.h"
#include "foundation/xml/XMLWriter.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Reads the children of a parsed "colors" element into the table, as the
// document reader does.
void ReadColors(Colors& table, std::string_view text)
{
    XMLReader reader;
    EXPECT_TRUE(reader.Parse(text));
    // A failed parse is reported without ending the function, so the root is checked before it is
    // used.
    if (reader.Root())
        reader.Root()->ApplyToChildren([&table](XMLItem* color) { ColorsXML::Add(table, *color); });
}

std::string WriteColors(const Colors& table)
{
    XMLWriter writer;
    ColorsXML::ToXML(table, writer);
    return writer.Result();
}

TEST(ColorsXMLTest, AColorsElementWritesBackTheSameBytes)
{
    // The elements stand in name order because the table writes them that way; any other order
    // here could not come back unchanged.
    const std::string text = "<colors >\n"
                             "<color name=\"Blue &amp; Gold\" color=\"#0000ff\" hidden=\"1\"  />\n"
                             "<color name=\"half orange\" color=\"#ff800080\" hidden=\"0\"  />\n"
                             "<color name=\"red\" color=\"#ff0000\" hidden=\"0\"  />\n"
                             "<color name=\"warm gray\" color=\"#9c948c\" hidden=\"0\"  />\n"
                             "</colors>\n";
    Colors table;
    ReadColors(table, text);
    EXPECT_EQ(WriteColors(table), text);
    EXPECT_TRUE(table.IsHidden("Blue & Gold"));
    EXPECT_NEAR(table.Get("half orange").alpha, 128.0 / 255, 1e-12);
    EXPECT_EQ(table.Get("dark red").color.red, 43690);
}

TEST(ColorsXMLTest, ReadingIsForgiving)
{
    Colors table;
    ReadColors(table,
        "<colors>"
        "<color name=\"a\" color=\"#f80\" hidden=\"true\"/>"
        "<color name=\"b\" color=\"nonsense\" hidden=\"2\"/>"
        "<color name=\"c\" hidden=\"yes\"/>"
        "<swatch name=\"d\" color=\"rgb(255,0,0)\"/>"
        "<color color=\"#010203\"/>"
        "</colors>");
    // The short form doubles its digits: 8 becomes 0x88, which is 136, and the channel holds 136 *
    // 256 = 34816.
    EXPECT_EQ(table.Get("a").color.green, 34816);
    EXPECT_TRUE(table.IsHidden("a"));
    // An unreadable color, like an absent one, still makes an entry, which holds the bad color.
    // For the flag, "2" counts as hidden but "yes" does not.
    EXPECT_TRUE(table.Get("b") == PColor::BadColor());
    EXPECT_TRUE(table.IsHidden("b"));
    EXPECT_TRUE(table.Get("c") == PColor::BadColor());
    EXPECT_FALSE(table.IsHidden("c"));
    EXPECT_EQ(table.Get("d").color.red, 65280); // the element's own name is not examined
    EXPECT_TRUE(table.Has(""));

    // Everything read writes in the stored forms.
    EXPECT_EQ(WriteColors(table),
        "<colors >\n"
        "<color name=\"\" color=\"#010203\" hidden=\"0\"  />\n"
        "<color name=\"a\" color=\"#ff8800\" hidden=\"1\"  />\n"
        "<color name=\"b\" color=\"#dc490b\" hidden=\"1\"  />\n"
        "<color name=\"c\" color=\"#dc490b\" hidden=\"0\"  />\n"
        "<color name=\"d\" color=\"#ff0000\" hidden=\"0\"  />\n"
        "</colors>\n");
}

TEST(ColorsXMLTest, AnEmptyTableWritesAnEmptySection)
{
    EXPECT_EQ(WriteColors(Colors()), "<colors >\n</colors>\n");
    XMLWriter writer;
    Colors table;
    table.Add("x", PColor::White(), false);
    // Unlike ToXML, this writes the color elements without the enclosing section.
    ColorsXML::XMLColorList(table, writer);
    EXPECT_EQ(writer.Result(), "<color name=\"x\" color=\"#ffffff\" hidden=\"0\"  />\n");
}

} // namespace
