/*
 * Feeds XML to the colour reader and the link type reader and checks what they did to a document
 * that is only a set of recorders. The fixture installs callbacks in HypertextServices, and a
 * reader handed the document pointer reaches the colour table, the preferences and the recording
 * vectors through them. Most tests parse text written in place. The last two load files by name
 * through SFile::ConfigFile, first the built-in ones and then a user's copies from the scratch
 * folder.
 */
#include "app/fileformat/PomelColorReader.h"
#include "app/fileformat/PomelLinkTypeReader.h"

#include "app/preferences/HypertextServices.h"
#include "app/preferences/Prefs.h"
#include "foundation/files/SFile.h"
#include "foundation/xml/XMLItem.h"
#include "graphics/Colors.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Default = std::pair<std::string, std::string>;

// A document made of a colour table, preferences and records of what the readers
// asked of it, reached through the document services as the model will be.
class DefinitionFileReaderTest : public ::testing::Test {
protected:
    // The services are installed for the whole process and their callbacks capture this, so they
    // may stay only as long as the fixture does.
    DefinitionFileReaderTest()
    {
        HypertextServices services;
        services.getColorTable = [this](Hypertext&) { return &colors; };
        // Looks at current on each call, so a test can swap the preferences or take them away
        // without installing the services again.
        services.getPreferences = [this](const Hypertext&) { return current; };
        services.colorsUpdated = [this](Hypertext&) {
            ++colorsUpdated;
            // Noted at the moment of the call, to show that the colours were in the table before
            // they were published.
            colorCountWhenUpdated = colors.Records().size();
        };
        services.setDefault = [this](Hypertext&, std::string_view attribute, std::string_view value) {
            // Copies both views into strings, since the text behind them need not outlive the
            // call.
            defaults.emplace_back(attribute, value);
        };
        services.setMapLinkColor = [this](Hypertext&, std::string_view colour) { mapLinkColor = colour; };
        services.addLinkType
            = [this](Hypertext&, const XMLItem& element) { linkTypes.push_back(element.Get("name")); };
        HypertextServices::Install(std::move(services));
    }
    // Replaces the callbacks with an empty set before the members they refer to are destroyed.
    ~DefinitionFileReaderTest() override { HypertextServices::Install({}); }

    bool ReadColors(std::string_view xml) { return PomelColorReader(document).Parse(xml); }

    ScratchFolder scratch;
    ScopedEnv home{"HOME", scratch.MakeFolder("home")};
    // The last test puts its files under this folder, and SFile::ConfigFile finds them there.
    // Pointing it at scratch also keeps the tests away from the files of whoever runs them.
    ScopedEnv dataHome{"XDG_DATA_HOME", scratch.Path("data")};
    ScopedEnv configHome{"XDG_CONFIG_HOME", scratch.Path("config")};

    // Stands for the document; only the services look behind it, and they ignore it.
    int documentMarker = 0;
    // It only has to be non-null, because both readers refuse to parse without a document.
    Hypertext* document = reinterpret_cast<Hypertext*>(&documentMarker);

    Colors colors;
    Prefs prefs{nullptr};
    // What the readers get as the document's preferences; null stands for a document that has
    // none.
    Prefs* current = &prefs;
    int colorsUpdated = 0;
    size_t colorCountWhenUpdated = 0;
    std::vector<Default> defaults;
    std::string mapLinkColor;
    std::vector<std::string> linkTypes;
};

TEST_F(DefinitionFileReaderTest, PreferenceElements)
{
    // Each row sets a starting state, reads one element and checks the result. A row that expects
    // its starting value back shows that the element was ignored.
    struct Case {
        const char* xml;
        std::function<void(Prefs&)> before;
        std::function<void(const Prefs&)> check;
    };
    const auto nothing = [](Prefs&) {};
    // A mapfontsize of 6 leaves the earlier 10 while 6.5 is taken, and a textsize of 8 leaves 14
    // while 9 is taken; textsizenew takes even 5. Element names are matched by case, so MapFont
    // changes nothing. Blanks and line feeds around a value are dropped, but those inside stay. A
    // paragraphspacing of 10 reads back as 12. In the last two rows opaqueadornments becomes 1
    // from the text 0, while blanks leave it at 0.
    const Case cases[] = {
        {"<mapfontsize>6</mapfontsize>", [](Prefs& p) { p.mapLabelSizeNew = 10; },
            [](const Prefs& p) { EXPECT_EQ(p.mapLabelSizeNew, 10); }},
        {"<mapfontsize>6.5</mapfontsize>", nothing,
            [](const Prefs& p) { EXPECT_EQ(p.mapLabelSizeNew, 6.5); }},
        {"<textsize>8</textsize>", [](Prefs& p) { p.newTextSize = 14; },
            [](const Prefs& p) { EXPECT_EQ(p.newTextSize, 14); }},
        {"<textsize>9</textsize>", nothing, [](const Prefs& p) { EXPECT_EQ(p.newTextSize, 9); }},
        {"<textsizenew>5</textsizenew>", nothing, [](const Prefs& p) { EXPECT_EQ(p.newTextSize, 5); }},
        {"<mapfont>\n  Futura Bold \n</mapfont>", nothing,
            [](const Prefs& p) { EXPECT_EQ(p.mapFont, "Futura Bold"); }},
        {"<MapFont>Futura</MapFont>", [](Prefs& p) { p.mapFont = "Helvetica"; },
            [](const Prefs& p) { EXPECT_EQ(p.mapFont, "Helvetica"); }},
        {"<textfont>Georgia</textfont>", nothing, [](const Prefs& p) { EXPECT_EQ(p.textFont, "Georgia"); }},
        {"<paragraphspacing>10</paragraphspacing>", nothing,
            [](const Prefs& p) { EXPECT_EQ(p.GetParagraphSpacing(), 12); }},
        {"<mapbackgroundcolor> darker red </mapbackgroundcolor>", nothing,
            [](const Prefs& p) { EXPECT_EQ(p.mapBackgroundColorString, "darker red"); }},
        {"<mapbackgroundcolor2>#336699</mapbackgroundcolor2>", nothing,
            [](const Prefs& p) { EXPECT_EQ(p.mapBackgroundColorString2, "#336699"); }},
        {"<mapbackgroundpattern>grid</mapbackgroundpattern>", nothing,
            [](const Prefs& p) { EXPECT_EQ(p.mapBackgroundPattern, "grid"); }},
        {"<textcolor>warm gray</textcolor>", nothing,
            [](const Prefs& p) { EXPECT_EQ(p.textColorString, "warm gray"); }},
        {"<textbackgroundcolor>black</textbackgroundcolor>", nothing,
            [](const Prefs& p) { EXPECT_EQ(p.textBackgroundColorString, "black"); }},
        {"<whiteoutlinetext>true</whiteoutlinetext>", [](Prefs& p) { p.blackOutlineText = 1; },
            [](const Prefs& p) {
                // White and black outlines exclude each other, so turning one on clears the other.
                EXPECT_EQ(p.whiteOutlineText, 1);
                EXPECT_EQ(p.blackOutlineText, 0);
            }},
        {"<whiteoutlinetext>false</whiteoutlinetext>",
            [](Prefs& p) {
                p.whiteOutlineText = 1;
                p.blackOutlineText = 1;
            },
            [](const Prefs& p) {
                // Turning white off touches its own flag only; the black outline set before stays.
                EXPECT_EQ(p.whiteOutlineText, 0);
                EXPECT_EQ(p.blackOutlineText, 1);
            }},
        {"<blackoutlinetext>1</blackoutlinetext>", [](Prefs& p) { p.whiteOutlineText = 1; },
            [](const Prefs& p) {
                // The same exclusion the other way round, with 1 accepted as well as true.
                EXPECT_EQ(p.blackOutlineText, 1);
                EXPECT_EQ(p.whiteOutlineText, 0);
            }},
        {"<blackoutlinetext/>", [](Prefs& p) { p.whiteOutlineText = 1; },
            [](const Prefs& p) {
                // An empty element counts as off, and off again leaves the other outline alone.
                EXPECT_EQ(p.blackOutlineText, 0);
                EXPECT_EQ(p.whiteOutlineText, 1);
            }},
        {"<normaloutlinetext/>",
            [](Prefs& p) {
                p.whiteOutlineText = 1;
                p.darkenOutlineColors = 0;
            },
            [](const Prefs& p) {
                // This element needs no text: it clears both outlines and leaves
                // darkenOutlineColors at the 0 it had.
                EXPECT_EQ(p.whiteOutlineText, 0);
                EXPECT_EQ(p.blackOutlineText, 0);
                EXPECT_EQ(p.darkenOutlineColors, 0);
            }},
        {"<darkoutlinetext/>",
            [](Prefs& p) {
                p.blackOutlineText = 1;
                p.darkenOutlineColors = 0;
            },
            [](const Prefs& p) {
                // Clears both outlines as well, but also turns darkenOutlineColors from 0 to 1.
                EXPECT_EQ(p.whiteOutlineText, 0);
                EXPECT_EQ(p.blackOutlineText, 0);
                EXPECT_EQ(p.darkenOutlineColors, 1);
            }},
        {"<opaqueadornments>0</opaqueadornments>", [](Prefs& p) { p.opaqueAdornments = 0; },
            [](const Prefs& p) { EXPECT_EQ(p.opaqueAdornments, 1); }},
        {"<opaqueadornments>  </opaqueadornments>", [](Prefs& p) { p.opaqueAdornments = 0; },
            [](const Prefs& p) { EXPECT_EQ(p.opaqueAdornments, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        // Every row gets its own preferences, so nothing set by one row can make a later one pass.
        Prefs fresh(nullptr);
        current = &fresh;
        c.before(fresh);
        // Parsing succeeds even for rows whose value is ignored: true means that the XML was read,
        // not that a preference changed.
        EXPECT_TRUE(ReadColors("<colors>" + std::string(c.xml) + "</colors>"));
        c.check(fresh);
        // fresh is about to be destroyed, so current goes back to preferences that live as long as
        // the fixture.
        current = &prefs;
    }
}

TEST_F(DefinitionFileReaderTest, DefaultsAndLinkColourGoToTheDocument)
{
    // The root is called scheme here and the file is still read, and the unknown element is passed
    // over without failing the rest.
    ASSERT_TRUE(ReadColors("<scheme>"
                           "<default attribute=\"Badge\"> star </default>"
                           "<default attribute=\"NoSuchAttribute\">x</default>"
                           "<mapbackgroundfill>paper</mapbackgroundfill>"
                           "<defaultcolor>warm gray dark</defaultcolor>"
                           "<maplinkcolor> cool gray </maplinkcolor>"
                           "<unknown>ignored</unknown>"
                           "</scheme>"));
    // Everything arrives in document order. A default element passes its attribute name on
    // unchecked, even NoSuchAttribute, while mapbackgroundfill and defaultcolor become defaults
    // for MapBackgroundFill and Color.
    EXPECT_EQ(defaults,
        (std::vector<Default>{{"Badge", "star"}, {"NoSuchAttribute", "x"}, {"MapBackgroundFill", "paper"},
            {"Color", "warm gray dark"}}));
    // The link colour goes through a service of its own and so is missing from the defaults above.
    EXPECT_EQ(mapLinkColor, "cool gray");
}

TEST_F(DefinitionFileReaderTest, ColoursAreAddedInOrderThenPublishedOnce)
{
    ASSERT_TRUE(ReadColors("<colors>"
                           "<color name=\"sky\" color=\"#3399ff\"/>"
                           "<mapfont>Futura</mapfont>"
                           "<color name=\"secret\" color=\"#102030\" hidden=\"1\"/>"
                           "<color name=\"sky\" color=\"#ff0000\"/>"
                           "</colors>"));
    // Three colour elements leave two records, because the second sky replaces the value of the
    // first instead of adding another.
    EXPECT_EQ(colors.Records().size(), 2u);
    EXPECT_EQ(colors.Get("sky"), PColor("#ff0000"));
    EXPECT_TRUE(colors.IsHidden("secret"));
    EXPECT_FALSE(colors.IsHidden("sky"));
    EXPECT_EQ(prefs.mapFont, "Futura");
    // One call for the whole file, not one per colour, and both records were in the table by then.
    EXPECT_EQ(colorsUpdated, 1);
    EXPECT_EQ(colorCountWhenUpdated, 2u);
}

TEST_F(DefinitionFileReaderTest, WithoutPreferencesOnlyTheColoursAreRead)
{
    // Without preferences the default element is skipped too, although it would have gone to
    // setDefault and not to Prefs.
    current = nullptr;
    ASSERT_TRUE(ReadColors("<colors><color name=\"sky\" color=\"#3399ff\"/>"
                           "<default attribute=\"Color\">red</default></colors>"));
    EXPECT_TRUE(colors.Has("sky"));
    EXPECT_TRUE(defaults.empty());
}

TEST_F(DefinitionFileReaderTest, LinkTypesAreHandedOverInOrder)
{
    // Each direct child of the root is handed over whatever its element is called, so anything
    // counts as a link type. The nested deep is not handed over by itself, and the repeated b
    // arrives twice.
    ASSERT_TRUE(PomelLinkTypeReader(document).Parse(
        "<linkTypes><linkType name=\"b\"/><anything name=\"a\"><deep name=\"no\"/></anything>"
        "<linkType name=\"b\"/></linkTypes>"));
    EXPECT_EQ(linkTypes, (std::vector<std::string>{"b", "a", "b"}));
}

TEST_F(DefinitionFileReaderTest, FileThatDoesNotParseChangesNothing)
{
    LogCapture log;
    prefs.mapFont = "Helvetica";
    // The closing colors tag is missing. The sky and mapfont elements before that point are
    // complete, yet neither may take effect, so the text has to parse as a whole before anything
    // is applied.
    EXPECT_FALSE(ReadColors("<colors><color name=\"sky\" color=\"#3399ff\"/><mapfont>Futura</mapfont>"));
    EXPECT_FALSE(PomelLinkTypeReader(document).Parse("<linkTypes><linkType name=\"a\"/>"));
    EXPECT_FALSE(colors.Has("sky"));
    EXPECT_EQ(prefs.mapFont, "Helvetica");
    EXPECT_EQ(colorsUpdated, 0);
    EXPECT_TRUE(linkTypes.empty());
}

TEST_F(DefinitionFileReaderTest, WithoutADocumentNothingIsRead)
{
    prefs.mapFont = "Helvetica";
    // The XML itself is well formed here and in the next line, so the missing document is the only
    // reason to fail.
    EXPECT_FALSE(PomelColorReader(nullptr).Parse("<colors><mapfont>Futura</mapfont></colors>"));
    EXPECT_FALSE(PomelLinkTypeReader(nullptr).Parse("<linkTypes><linkType name=\"a\"/></linkTypes>"));
    EXPECT_EQ(prefs.mapFont, "Helvetica");
    EXPECT_TRUE(linkTypes.empty());
}

TEST_F(DefinitionFileReaderTest, BuiltInFilesLoad)
{
    // Without an override the source tree's resources are the built-in ones.
    ScopedEnv resources("VYLANTHOR_RESOURCES", std::nullopt);
    LogCapture log;
    ASSERT_TRUE(PomelColorReader(document).Parse(SFile::ConfigFile("colors.xml")));
    ASSERT_TRUE(PomelLinkTypeReader(document).Parse(SFile::ConfigFile("linkTypes.xml")));
    // An empty log shows that both files were read without any complaint.
    EXPECT_TRUE(log.Lines().empty());
    // The colours the built-in attribute defaults name.
    for (const char* name : {"black", "white", "red", "green", "blue", "warm gray", "warm gray dark",
             "cool gray", "bright red", "bright green", "bright blue"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(colors.Has(name));
    }
    EXPECT_EQ(colorsUpdated, 1);
    // The full list in file order, so a change to the built-in link types has to be made here as
    // well.
    EXPECT_EQ(linkTypes, (std::vector<std::string>{"*untitled", "prototype"}));
}

TEST_F(DefinitionFileReaderTest, TheUsersCopyWinsOverTheBuiltInFile)
{
    ScopedEnv resources("VYLANTHOR_RESOURCES", std::nullopt);
    scratch.MakeFile(
        "data/Vylanthor/config/colors.xml", "<colors><color name=\"mine\" color=\"#010203\"/></colors>");
    scratch.MakeFile(
        "data/Vylanthor/config/linkTypes.xml", "<linkTypes><linkType name=\"cites\"/></linkTypes>");
    ASSERT_TRUE(PomelColorReader(document).Parse(SFile::ConfigFile("colors.xml")));
    ASSERT_TRUE(PomelLinkTypeReader(document).Parse(SFile::ConfigFile("linkTypes.xml")));
    EXPECT_EQ(colors.Get("mine"), PColor("#010203"));
    // The built-in file has warm gray, as the test above shows. Its absence means that the user's
    // copy takes the place of that file and is not merged with it; the link types below show the
    // same.
    EXPECT_FALSE(colors.Has("warm gray"));
    EXPECT_EQ(linkTypes, (std::vector<std::string>{"cites"}));
}

} // namespace
