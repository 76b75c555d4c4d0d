/*
 * Tests colour schemes from three sides: listing scheme files in the built-in and user folders,
 * looking up colours, strings and numbers in their XML, and applying a scheme to a document. The
 * folder tests steer the search with environment variables that point into a scratch folder.
 * Applying runs against a fake document that logs each replacement it is asked to make. The
 * closing change report travels through the main queue, so a test sees it only after calling
 * RunPending.
 */
#include "graphics/xml/VylColorScheme.h"

#include "foundation/xml/XMLItem.h"
#include "graphics/Colors.h"
#include "graphics/ImageBackend.h"
#include "graphics/xml/ColorSchemeTarget.h"
#include "graphics/xml/ColorsXML.h"
#include "platform/dispatch/MainQueue.h"
#include "tests/graphics/ExpectChannels.h"
#include "tests/support/GermanLocale.h"
#include "tests/support/ScratchFolder.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Malformed text is not reported here: the scheme comes back all the same, and the failure shows
// when it is used, for example as false from ApplyTo.
boost::shared_ptr<VylColorScheme> SchemeOf(std::string_view xml)
{
    auto scheme = boost::make_shared<VylColorScheme>();
    scheme->ForXML(xml);
    return scheme;
}

// Built-in and user scheme folders inside a scratch folder.
class ColorSchemeFolders : public ::testing::Test {
protected:
    void MakeBuiltIn(std::string_view name, std::string_view xml)
    {
        // A built-in scheme sits in a folder of its own name, as in Modern/Modern.vyc, whereas
        // user schemes lie side by side in one folder.
        const std::string folder = "resources/color schemes/" + std::string(name) + "/";
        scratch.MakeFile(folder + std::string(name) + ".vyc", xml);
    }
    std::string MakeUser(std::string_view fileName, std::string_view content = "<colors />")
    {
        return scratch.MakeFile("data/Vylanthor/color schemes/" + std::string(fileName), content);
    }
    static std::vector<std::string> Names(const std::vector<boost::shared_ptr<VylColorScheme>>& schemes)
    {
        std::vector<std::string> names;
        for (const auto& scheme : schemes)
            names.push_back(scheme->Name());
        return names;
    }

    // Members are initialised in declaration order, so scratch has to come first: both variables
    // below take their paths from it. They are also destroyed before it.
    ScratchFolder scratch;
    ScopedEnv resources{"VYLANTHOR_RESOURCES", scratch.Path("resources")};
    ScopedEnv data{"XDG_DATA_HOME", scratch.Path("data")};
};

TEST_F(ColorSchemeFolders, ListsBuiltInFoldersAndUserFilesSortedByteForByte)
{
    MakeBuiltIn("Modern", "<colors />");
    MakeBuiltIn("Dark Coral", "<colors />");
    MakeUser("Apple.vyc");
    MakeUser("Apple.png", "picture");
    // Needs a file system that tells case apart; elsewhere this would overwrite Apple.vyc and the
    // list would be one name short.
    MakeUser("apple.vyc");
    MakeUser("notes.txt", "not a scheme");

    const auto schemes = VylColorScheme::ColorSchemes();
    // Capitals sort before small letters by byte value, so "apple" comes after "Modern" and not
    // next to "Apple". Built-in and user schemes are merged into one order, and the .png and .txt
    // files are left out.
    EXPECT_EQ(Names(schemes), (std::vector<std::string>{"Apple", "Dark Coral", "Modern", "apple"}));
    EXPECT_EQ(
        schemes[2]->ColorSchemeFile().UnixPath(), scratch.Path("resources/color schemes/Modern/Modern.vyc"));
    EXPECT_EQ(
        schemes[0]->ColorSchemeFile().UnixPath(), scratch.Path("data/Vylanthor/color schemes/Apple.vyc"));
}

// Pictures are "decoded" from files whose whole content is a width.
class WidthImage : public SImage {
public:
    explicit WidthImage(double width) : width(width) {}
    double Width() const override { return width; }
    double Height() const override { return 1; }

private:
    double width;
};

class WidthImageBackend : public ImageBackend {
public:
    std::unique_ptr<SImage> Load(std::string_view path) override
    {
        // Content that is empty or holds anything but digits counts as undecodable. The check also
        // keeps std::stod from throwing on text such as "no picture".
        const std::string content = SFile(path).Read();
        if (content.empty() || content.find_first_not_of("0123456789") != std::string::npos)
            return nullptr;
        return std::make_unique<WidthImage>(std::stod(content));
    }
    // The tests need pictures only from files, so the remaining ways to get one answer null.
    std::unique_ptr<SImage> Decode(std::string_view) override { return nullptr; }
    std::unique_ptr<SImage> Symbol(std::string_view, double, std::optional<PColor>) override
    {
        return nullptr;
    }
    std::unique_ptr<SImage> Silhouette(const SImage&) override { return nullptr; }
    std::unique_ptr<SImage> Resized(const SImage&, double, double) override { return nullptr; }
};

struct ScopedWidthImages {
    ScopedWidthImages() { ImageBackend::Install(std::make_unique<WidthImageBackend>()); }
    // The backend is installed globally, so it is taken out again to keep later tests from
    // decoding pictures this way.
    ~ScopedWidthImages() { ImageBackend::Install(nullptr); }
};

TEST_F(ColorSchemeFolders, ReadsItsFileOnFirstUseAndFindsItsThumbnail)
{
    const ScopedWidthImages images;
    MakeBuiltIn("Modern", "<colors><description> Calm and light. </description></colors>");
    const auto schemes = VylColorScheme::ColorSchemes();
    ASSERT_EQ(schemes.size(), 1u);
    EXPECT_EQ(schemes[0]->Description(), "Calm and light.");
    EXPECT_EQ(schemes[0]->Thumbnail(), nullptr);

    // The lookup above found nothing, and that result must not stick: a picture added later is
    // found by the same scheme object.
    scratch.MakeFile("resources/color schemes/Modern/Modern.png", "20");
    ASSERT_NE(schemes[0]->Thumbnail(), nullptr);
    EXPECT_EQ(schemes[0]->Thumbnail()->Width(), 20);
    scratch.MakeFile("resources/color schemes/Modern/Modern.jpg", "30");
    // With both files present the .jpg wins over the .png.
    EXPECT_EQ(schemes[0]->Thumbnail()->Width(), 30);
    scratch.MakeFile("resources/color schemes/Modern/Modern.jpg", "no picture");
    // A .jpg that cannot be decoded does not end the search; the .png of width 20 is used again.
    EXPECT_EQ(schemes[0]->Thumbnail()->Width(), 20);
}

TEST_F(ColorSchemeFolders, AFileSchemeTakesItsNameAndFolderAndRetriesAMissingFile)
{
    VylColorScheme scheme;
    // The file does not exist yet. Name and folder come from the path alone, so they are known
    // before anything is read.
    scheme.ForFile(SFile(scratch.Path("imports/Sea Breeze.vyc")));
    EXPECT_EQ(scheme.Name(), "Sea Breeze");
    EXPECT_EQ(scheme.Path(), scratch.Path("imports"));

    // Without contents each lookup has its own answer. FindColor gives white even though black was
    // passed as the fallback, which applies only when a readable scheme lacks the element.
    EXPECT_EQ(scheme.Root(), nullptr);
    EXPECT_EQ(scheme.ColorNamed("red"), PColor::DebugColor());
    EXPECT_EQ(scheme.FindColor("mapbackgroundcolor", PColor::Black()), PColor::White());
    EXPECT_EQ(scheme.DefaultNodeColor(), "warm gray dark");

    scratch.MakeFile("imports/Sea Breeze.vyc", "<colors><color name=\"red\" color=\"#ff0000\"/></colors>");
    // The same object now reads the file, so the failed attempts above must not have been
    // remembered.
    EXPECT_EQ(scheme.ColorNamed("red"), PColor(65535, 0, 0));
}

TEST(ColorSchemeTest, TextGivenAsXMLStaysTheContents)
{
    ScratchFolder scratch;
    scratch.MakeFile("Plain.vyc", "<colors><description>from the file</description></colors>");
    auto scheme = SchemeOf("<colors><description>from the text</description></colors>");
    // This file exists and is readable, so its description would show up below if ForFile replaced
    // contents that were already given.
    scheme->ForFile(SFile(scratch.Path("Plain.vyc")));
    EXPECT_EQ(scheme->Description(), "from the text");
}

TEST(ColorSchemeTest, ColorLookups)
{
    const auto scheme = SchemeOf("<colors>"
                                 "<color name=\"warm gray\" color=\"#ff0000\"/>"
                                 "<color name=\"warm gray\" color=\"#00ff00\"/>"
                                 "<color name=\"broken\" color=\"nonsense\"/>"
                                 "<mapbackgroundcolor> darker warm gray </mapbackgroundcolor>"
                                 "<textcolor>#3366cc</textcolor>"
                                 "<maplinkcolor>ocean</maplinkcolor>"
                                 "<textbackgroundcolor>pale warm gray</textbackgroundcolor>"
                                 "</colors>");
    struct Case {
        const char* element;
        Channels expected;
    };
    // Channels have 16 bits, so a two-digit hex value is multiplied by 257: 33 is 51, which gives
    // 13107. Halving 65535 gives 32767.5, expected here as 32768.
    const Case cases[] = {
        {"mapbackgroundcolor", {32768, 0, 0}}, // Darker(2) of the first "warm gray"
        {"textcolor", {13107, 26214, 52428}}, // a "#" text needs no colour child
        {"maplinkcolor", {65535, 65535, 65535}}, // neither a child nor a "#" text: white
        {"textbackgroundcolor", {65535, 0, 0}}, // "pale" changes nothing here
        {"mapbackgroundcolor2", {1, 2, 3}}, // no element: the fallback
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        ExpectChannels(scheme->FindColor(c.element, PColor(1, 2, 3)), c.expected);
    }
    // A colour that is listed but unreadable differs from a name that is not listed, which gives
    // white. A scheme without contents gives a third answer, DebugColor.
    EXPECT_EQ(scheme->ColorNamed("broken"), PColor::BadColor());
    EXPECT_EQ(scheme->ColorNamed("Warm Gray"), PColor::White()); // names are case-sensitive
}

TEST(ColorSchemeTest, StringsNumbersAndDefaults)
{
    // German writes a decimal comma, so number parsing that followed the locale would stop at the
    // point in "12.5" and give 12.
    GermanLocale german;
    const auto scheme = SchemeOf("<colors>"
                                 "<default attribute=\"Color\">red</default>"
                                 "<default attribute=\"Badge\">star</default>"
                                 "<default attribute=\"Color\"> warm gray </default>"
                                 "<mapfont> Helvetica Neue </mapfont>"
                                 "<mapfontsize>12.5</mapfontsize>"
                                 "<textsize>big</textsize>"
                                 "</colors>");
    // Here the last matching default wins, unlike colours of the same name, where the first one
    // does.
    EXPECT_EQ(scheme->DefaultNodeColor(), "warm gray");
    EXPECT_EQ(scheme->FindString("mapfont"), "Helvetica Neue");
    EXPECT_EQ(scheme->FindString("textfont"), "");
    EXPECT_EQ(scheme->FindNumber("mapfontsize"), 12.5);
    // Text that is no number and an element that is absent both give 0, so a caller cannot tell
    // either from a written 0.
    EXPECT_EQ(scheme->FindNumber("textsize"), 0);
    EXPECT_EQ(scheme->FindNumber("paragraphspacing"), 0);
}

TEST(ColorSchemeTest, EachColorVisitsEveryColourInFileOrder)
{
    const auto scheme = SchemeOf("<colors><color name=\"b\" color=\"#0000ff\" hidden=\"1\"/>"
                                 "<mapfont>x</mapfont><color name=\"a\" color=\"#ff0000\"/>"
                                 "<color name=\"c\" color=\"?\"/></colors>");
    std::vector<PColor> seen;
    scheme->EachColor([&seen](const PColor& colour) { seen.push_back(colour); });
    // The hidden attribute does not leave a colour out, other elements are skipped, and an
    // unreadable colour is visited as BadColor instead of being dropped.
    EXPECT_EQ(seen, (std::vector<PColor>{PColor(0, 0, 65535), PColor(65535, 0, 0), PColor::BadColor()}));
}

// A document as applying a scheme sees it: its colour reader adds the colours
// and takes the text preferences; the replacements are written down.
class FakeDocument : public ColorSchemeTarget {
public:
    Colors& GetColorTable() override { return table; }
    // Overwrites the font and the colour texts in place. ApplyTo therefore has to note the old
    // values before calling this, or it would have nothing left to compare the new ones with.
    bool ReadColors(const XMLItem& root) override
    {
        ++reads;
        root.ApplyToChildren([this](XMLItem* child) {
            if (child->Is("color"))
                ColorsXML::Add(table, *child);
            else if (child->Is("textfont"))
                font.name = child->TrimmedText();
            else if (child->Is("textcolor"))
                textColor = child->TrimmedText();
            else if (child->Is("textbackgroundcolor"))
                backgroundColor = child->TrimmedText();
        });
        return true;
    }
    TextFontChoice TextFont() const override { return font; }
    std::string TextColorString() const override { return textColor; }
    std::string TextBackgroundColorString() const override { return backgroundColor; }
    void UpdateFont(const TextFontChoice& old, const TextFontChoice& replacement) override
    {
        replaced.push_back("font " + old.name + " > " + replacement.name);
    }
    void UpdateTextColor(const PColor& old, const PColor& replacement) override
    {
        replaced.push_back("text " + old.AsString() + " > " + replacement.AsString());
    }
    void UpdateTextBackgroundColor(const PColor& old, const PColor& replacement) override
    {
        replaced.push_back("background " + old.AsString() + " > " + replacement.AsString());
    }
    void PreferencesChanged() override { ++changes; }

    Colors table;
    TextFontChoice font{"Georgia", 14};
    std::string textColor = "black";
    std::string backgroundColor = "paper";
    std::vector<std::string> replaced;
    int reads = 0;
    int changes = 0;
};

class ApplyingAScheme : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs whatever earlier tests left queued, since a test may apply a scheme and never run
        // its report. The counts that RunPending returns later then belong to the current test.
        platform::MainQueue::RunPending();
        document->table.Add("black", PColor(0, 0, 0), false);
        document->table.Add("paper", PColor(65535, 65535, 65535), false);
    }

    boost::shared_ptr<FakeDocument> document = boost::make_shared<FakeDocument>();
};

TEST_F(ApplyingAScheme, CarriesFontAndTextColoursOverAndReportsLater)
{
    const auto scheme = SchemeOf("<colors><color name=\"ink\" color=\"#102030\"/>"
                                 "<color name=\"paper\" color=\"#fff0e0\"/>"
                                 "<textfont>Palatino</textfont><textcolor>ink</textcolor></colors>");
    ASSERT_TRUE(scheme->ApplyTo(document));
    // Colours are compared by what they resolve to, not by name. The background text stays "paper"
    // throughout, but the scheme redefines that name from #ffffff to #fff0e0, so a replacement is
    // due.
    EXPECT_EQ(document->replaced,
        (std::vector<std::string>{
            "font Georgia > Palatino", "text #000000 > #102030", "background #ffffff > #fff0e0"}));
    EXPECT_EQ(document->changes, 0);
    // One queued task covers all three replacements.
    EXPECT_EQ(platform::MainQueue::RunPending(), 1u);
    EXPECT_EQ(document->changes, 1);
}

// A text colour the scheme does not define is resolved by the document's own
// table rather than turned white, and colours that cannot be resolved or do
// not change recolour nothing.
TEST_F(ApplyingAScheme, NeverRecoloursTextToAColourItCannotResolve)
{
    struct Case {
        const char* name;
        const char* schemeText;
        const char* documentText;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"name known only to the document", "<textcolor>black</textcolor>", "black", {}},
        {"name nobody knows", "<textcolor>midnight</textcolor>", "black", {}},
        {"document text unresolved", "<textcolor>#102030</textcolor>", "", {}},
        {"modifier on a document colour", "<textcolor>lighter black</textcolor>", "black",
            {"text #000000 > #aaaaaa"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one document, and ReadColors overwrites its text colour on each pass, so
        // the colour and the log are reset every time. No case sets a font, so that needs no
        // reset.
        document->textColor = c.documentText;
        document->replaced.clear();
        ASSERT_TRUE(SchemeOf(std::string("<colors>") + c.schemeText + "</colors>")->ApplyTo(document));
        EXPECT_EQ(document->replaced, c.expected);
    }
}

TEST_F(ApplyingAScheme, AnUnreadableSchemeLeavesTheDocumentAlone)
{
    // The text breaks off inside a tag. ApplyTo must fail before it calls ReadColors, which the
    // read count shows, and must queue no report.
    const auto scheme = SchemeOf("<colors><color name=\"ink\"");
    EXPECT_FALSE(scheme->ApplyTo(document));
    EXPECT_EQ(document->reads, 0);
    EXPECT_EQ(platform::MainQueue::RunPending(), 0u);
}

TEST_F(ApplyingAScheme, ADocumentGoneBeforeTheReportHearsNothing)
{
    ASSERT_TRUE(SchemeOf("<colors><textfont>Palatino</textfont></colors>")->ApplyTo(document));
    const boost::weak_ptr<FakeDocument> watch = document;
    document.reset();
    // Dropping the test's pointer destroys the document, which proves that the queued report holds
    // no owning reference to it.
    EXPECT_TRUE(watch.expired());
    // The report is still queued and still runs, so it has to check that its document exists
    // before using it.
    EXPECT_EQ(platform::MainQueue::RunPending(), 1u);
}

} // namespace
