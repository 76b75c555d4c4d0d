/*
 * Tests the full preferences object: the defaults and order of its items, the repairs made after a
 * read, colours, export folder, document copies and credentials. Ordinary values travel through
 * the XML text and the preferences file, whereas credentials go through the secret store, which
 * the sandbox replaces with one in memory. Prefs::Get returns one application object shared by all
 * tests, so a test that changes it holds a RestoreApplicationPrefs and clears its credentials
 * itself. Document services are installed where colours need them and reset by the fixture.
 */
#include "app/preferences/Prefs.h"
#include "app/preferences/Config.h"
#include "app/preferences/HypertextServices.h"
#include "app/preferences/PreferenceItem.h"
#include "foundation/files/SFile.h"
#include "foundation/files/VersionResource.h"
#include "tests/app/preferences/PrefsSandbox.h"
#include "tests/support/GermanLocale.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

class PrefsTest : public PrefsSandbox {
protected:
    // The default of the Creator item is compared with this, so it asks the system for the
    // effective user and not the environment. No entry gives an empty name.
    std::string LoginName() const
    {
        const passwd* entry = ::getpwuid(::geteuid());
        return entry ? entry->pw_name : "";
    }
    // Lies below the sandbox's XDG_RUNTIME_DIR, so the expected path differs from one run to the
    // next.
    std::string ExportFolderPath() const { return runtime + "/com.morvanda.vylanthor/export"; }
    // Replaces the whole user configuration. Call it before constructing the Prefs that should see
    // it, since the text defaults are taken at construction.
    void WriteUserConfig(std::string_view body) const
    {
        ASSERT_TRUE(SFile::UserConfigFile("config.xml").Create("<config>" + std::string(body) + "</config>"));
    }
    // The value text an item writes.
    static std::string Written(const Prefs& prefs, std::string_view name)
    {
        // The lookup is by exact name, and a wrong name gives a marker text that no expected value
        // equals.
        const PreferenceItem* item = prefs.FindItemNamed(name);
        if (!item)
            return "<no item>";
        const std::string xml = item->ToXML();
        // "<", " > " and the name make the name's length plus 4, and so do "</", ">", the newline
        // and the name. For MCPPort that is 11 characters on each side of the value.
        const size_t open = item->Name().size() + 4;
        const size_t close = item->Name().size() + 4;
        // An item that writes nothing returns its empty text here, which also keeps the
        // subtraction from wrapping.
        return xml.size() < open + close ? xml : xml.substr(open, xml.size() - open - close);
    }
};

// Holds a fake document's address; never dereferenced.
struct FakeDocument {
    Hypertext* Pointer() { return reinterpret_cast<Hypertext*>(this); }
    int unused = 0;
};

// The application object outlives every test; each test that changes it puts its values back.
class RestoreApplicationPrefs {
public:
    // The copy is the XML text, so it covers what the items write. Credentials are not in it,
    // which is why tests that set them on the application object clear them by hand.
    RestoreApplicationPrefs() : saved(Prefs::Get().ToXMLText()) {}
    ~RestoreApplicationPrefs()
    {
        // Reading the text back runs Finish too, so the saved values pass through its repairs.
        Prefs::Get().FromXML(saved);
        // A flag left set would let a later test's ToPreferencesFile write a file it did not ask
        // for.
        Prefs::Get().HasChanged(false);
    }

private:
    std::string saved;
};

} // namespace

TEST_F(PrefsTest, NewObjectHoldsEveryDefaultInRegistrationOrder)
{
    // These three defaults depend on the user, the build and the sandbox, so they are computed and
    // not spelled out in the table.
    const std::string kLoginName = LoginName();
    const std::string kRunningVersion = VersionResource(0).fullVersion;
    const std::string kExportFolder = ExportFolderPath();
    // Marks the button, the one item that writes no element.
    const char* const kNoElement = nullptr;
    struct Case {
        std::string_view name;
        std::optional<std::string> written; // none for an item that writes no element
        // The pointer is tested first because a std::string must not be built from a null pointer.
        Case(std::string_view n, const char* w)
            : name(n), written(w ? std::optional<std::string>(w) : std::nullopt)
        {
        }
        Case(std::string_view n, const std::string& w) : name(n), written(w) {}
    };
    // The order is part of the check, since it is the order in which the elements are written. A
    // new item needs a row at the position where it is registered. TextSize is 16 because it
    // derives from the configuration's TextSizeNew and not from its TextSize, which is 4.
    const Case cases[] = {
        {"Creator", kLoginName},
        {"ToolbarVisible", "1"},
        {"OpenTextImmediately", "0"},
        {"Vylanthor5Wizard", "1"},
        {"DynamicSpelling", "1"},
        {"AutoOpen", "1"},
        {"AutomaticBackup", "1"},
        {"ReopenLastDocument", "0"},
        {"Autosave", "0"},
        {"KeepWindowsOpen", "1"},
        {"LeftMargin", "2"},
        {"RightMargin", "-2"},
        {"ParagraphSpacing", "4"},
        {"TextFont", "MercurySSm-Book"},
        {"NewTextSize", "16"},
        {"TextJust", "0"},
        {"AlwaysShowTextLinks", "1"},
        {"ShowWikiLinks", "1"},
        {"TextLinkFrames", "1"},
        {"TextLinkColorString", "#0066cc"},
        {"TextBackgroundColorString", "white"},
        {"SmartQuotes", "1"},
        {"TextWindowWidth", "6"},
        {"TextWindowHeight", "6"},
        {"AutoIndentLists", "1"},
        {"ShowTitle", "0"},
        {"TitleFont", "IdealSansSSm-Book"},
        {"TitleSize", "2"},
        {"TitleJust", "2"},
        {"MapShowLinks", "1"},
        {"MapEnacted", "1"},
        {"InPlaceEditing", "1"},
        {"MapLabelSizeNew", "10"},
        {"MapBackgroundColorString", "#f2f2ed"},
        {"MapBackgroundColorString2", "#f2f2ed"},
        {"OpaqueAdornments", "0"},
        {"MapBackgroundPattern", "plain"},
        {"PrototypeHighlightColorString", "#cceecc"},
        {"MapFont", "IdealSansSSm-Book"},
        {"DarkenOutlineColors", "1"},
        {"BlackOutlineText", "0"},
        {"WhiteOutlineText", "0"},
        {"UnderlineAliases", "0"},
        {"AutomaticLinkDetection", "1"},
        {"HiddenTabBar", "0"},
        {"TextPaneSelectorHidden", "1"},
        {"ExpandLinkController", "0"},
        {"ForbidAnalytics", "0"},
        {"AllowMCP", "1"},
        {"MCPConsent", "0"},
        {"SpellChecking", "1"},
        {"ParseNames", "1"},
        {"AllowMapZoom", "1"},
        {"OutlineLeading", "2"},
        {"InteriorScale", "1"},
        {"InteriorScaleNew", "1.5"},
        {"ExpandMode", "1"},
        {"AfterLinkingSelect", "1"},
        {"FindWidth", "300"},
        {"ExportImageFormat", "1"},
        {"ExportURL", "http://"},
        {"ExportHTMLHelper", "Safari"},
        {"ExportHTMLExtension", "1"},
        {"HTMLParagraphStyle", "1"},
        {"HTMLViewFont", "IdealSansSSm-Book"},
        {"HTMLViewFontSize", "2"},
        {"ExportTemplatePath", "plain"},
        {"RoadmapWindowWidth", "0"},
        {"RoadmapWindowHeight", "0"},
        {"TextExportViewFont", "IdealSansSSm-Book"},
        {"TextExportViewFontSize", "2"},
        {"ExportTextTemplatePath", "outline"},
        {"ExportTextHelper", "TextEdit"},
        {"AskToDelete", "2"},
        {"DailyTip", "1"},
        {"WarnEditingDefault", "1"},
        {"WarnDuplicateName", "1"},
        {"RunScriptsAutomatically", "1"},
        {"Version", kRunningVersion},
        {"PreferencePane", "0"},
        {"LastBadgeFamily", "1"},
        {"SearchMode", "1"},
        {"TipWindowX", "300"},
        {"TipWindowY", "50"},
        {"MCPPort", "7765"},
        {"CurrentAttributeClass", ""},
        {"CurrentAttribute", ""},
        {"FindCaseSensitive", "1"},
        {"ExportFolder", kExportFolder},
        {"ReadOnly", "0"},
        {"InfoWindowHeight", "0"},
        {"InfoWindowWidth", "0"},
        {"RecentFiles", ""},
        {"PingServer", "http://rpc.pingomatic.com/"},
        {"PingMethod", "weblogUpdates.ping"},
        {"PingTitle", "your weblog name"},
        {"PingURL", "weblog URL"},
        {"PingRestoreDefaults", kNoElement},
        {"PingTechnorati", "1"},
        {"PingWeblogsCom", "1"},
        {"PingGoogle", "1"},
        {"PingFeedURL", ""},
        {"WeblogServer", "http://your_host/cgi-bin/mt/mt-xmlrpc.cgi"},
        {"WeblogUser", ""},
        {"WeblogPassword", ""},
        {"WeblogID", "1"},
        {"WeblogKind", "2"},
        {"ToolbarKind", "0"},
        {"ReadingReminders", "0"},
        {"AllowViews", "1"},
        {"AutomaticAgentUpdate", "1"},
        {"ToolbarX", "0"},
        {"ToolbarY", "0"},
        {"FindWindowX", "600"},
        {"FindWindowY", "100"},
        {"RenameWindowX", "-1"},
        {"RenameWindowY", "-1"},
        {"InspectorX", "-1"},
        {"InspectorY", "-1"},
        {"EnterKeyAction", "0"},
        {"LastVersionSeen", "0 0 0"},
        {"UpdateViewShown", ""},
        {"TimelineScale", "1000"},
        {"TimelineLabelSize", "0"},
        {"GetInfoPane", ""},
        {"GetInfoCategory", ""},
        {"GetInfoSelection", ""},
        {"LastLinkName", "*untitled"},
        {"UsingGuides", "1"},
        {"TextColorString", "black"},
        {"SystemAttributesCategory", ""},
        {"SystemAttributesSelection", ""},
        {"CheckMail", "0"},
        {"MailHost", ""},
        {"MailUser", ""},
        {"MailPassword", ""},
        {"CheckSimplenote", "0"},
        {"SimplenoteEmail", ""},
        {"SimplenotePassword", ""},
        {"SimplenoteTag", ""},
        {"ReadwiseToken", ""},
        {"ZoteroName", ""},
        {"ZoteroKey", ""},
        {"ZoteroStyle", "apa"},
        {"MapBackgroundColor", "0 0 0"},
        {"MapBackgroundColor2", "0 0 0"},
        {"TextColor", "0 0 0"},
        {"TextBackgroundColor", "65535 65535 65535"},
        {"TextSize", "16"},
        {"TitleBackgroundColor", "0 0 0"},
        {"TitleForegroundColor", "65535 65535 65535"},
        {"ActiveLinkColor", "65535 0 0"},
        {"VisitedLinkColor", "26112 0 52224"},
        {"MagnifyFonts", "1"},
        {"MagnifyPictures", "1"},
        {"RememberWindowPositions", "1"},
        {"ExportHTMLCreator", "1"},
        {"ExportTextCreator", "1"},
        {"ShowSidebar", "1"},
        {"MapPrototypeColor", "52428 61166 52428"},
        {"TextLinkColor", "0 26112 52224"},
        {"MapLabelSize", "3"},
        {"LastVersionString", ""},
        {"LastNewsItem", ""},
    };
    // A null document makes an object that belongs to no document and is not the application's.
    const Prefs prefs(nullptr);
    const auto& items = prefs.Items();
    // Has to stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(items.size(), std::size(cases));
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(std::string(cases[i].name));
        // Stops at the first wrong name; one missing item would otherwise shift the rest and
        // report each of them.
        ASSERT_EQ(items[i]->Name(), cases[i].name) << "at position " << i + 1;
        const std::string xml = items[i]->ToXML();
        if (!cases[i].written) {
            EXPECT_EQ(xml, "");
            continue;
        }
        // Compares the whole element, so the blanks around the tag's end and the final newline are
        // checked as well.
        EXPECT_EQ(xml, "<" + items[i]->Name() + " > " + *cases[i].written + "</" + items[i]->Name() + ">\n");
    }
}

TEST_F(PrefsTest, NewObjectHasTheDocumentedValues)
{
    const Prefs prefs(nullptr);
    EXPECT_EQ(prefs.mapBackgroundColorString, "#f2f2ed");
    EXPECT_EQ(prefs.mcpPort, 7765);
    EXPECT_EQ(prefs.findWidth, 300.0);
    EXPECT_EQ(prefs.interiorScaleNew, 1.5);
    EXPECT_EQ(prefs.timelineScale, 1000);
    EXPECT_EQ(prefs.rightMargin, -2);
    EXPECT_EQ(prefs.zoteroStyle, "apa");
    // Checks just the last two folders of the path, which do not depend on where the sandbox lies.
    EXPECT_EQ(prefs.exportFolder.Name(), "export");
    EXPECT_EQ(prefs.exportFolder.Parent().Name(), "com.morvanda.vylanthor");
    EXPECT_EQ(prefs.toolbarKind, 0);
    EXPECT_EQ(prefs.GetHypertext(), nullptr);
    EXPECT_FALSE(prefs.HasChanged());
    EXPECT_FALSE(prefs.IsGlobalPreferences());
}

TEST_F(PrefsTest, TextDefaultsComeFromTheConfiguration)
{
    struct Case {
        const char* config;
        double newTextSize;
        int16_t textSize;
        bool darken;
        std::string font;
    };
    // The two sizes treat the same setting differently. 4.5 is too small for newTextSize, which
    // falls back to 16, but textSize cuts it to 4. 20.75 is kept in one and cut to 20 in the
    // other, and 1e9 stops at 32767 in the 16-bit member.
    const Case cases[] = {
        {"", 16.0, 16, true, "MercurySSm-Book"},
        {"<TextSizeNew>4.5</TextSizeNew>", 16.0, 4, true, "MercurySSm-Book"},
        {"<TextSizeNew>20.75</TextSizeNew><DarkenOutlineColors>0</DarkenOutlineColors>", 20.75, 20, false,
            "MercurySSm-Book"},
        {"<TextSizeNew>1e9</TextSizeNew>", 1e9, 32767, true, "MercurySSm-Book"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        // Overwrites the file of the previous case; the object constructed next reads it afresh.
        WriteUserConfig(c.config);
        const Prefs prefs(nullptr);
        EXPECT_EQ(prefs.newTextSize, c.newTextSize);
        EXPECT_EQ(prefs.textSize, c.textSize);
        EXPECT_EQ(prefs.darkenOutlineColors != 0, c.darken);
        EXPECT_EQ(prefs.textFont, c.font);
    }
}

TEST_F(PrefsTest, SizeStepsFromPoints)
{
    struct Case {
        int points;
        int16_t textStep;
        int16_t labelStep;
    };
    // The rows sit on both sides of the points where a step changes: 30 gives text step 8 and 29
    // gives 7. A text size of 41 has no step and gives 0, while the label step stays at 5 from 18
    // points up. The two scales differ at the low end, where 10 points is text step 2 but label
    // step 1.
    const Case cases[] = {
        {41, 0, 5},
        {40, 8, 5},
        {30, 8, 5},
        {29, 7, 5},
        {24, 7, 5},
        {23, 6, 5},
        {18, 6, 5},
        {17, 5, 4},
        {16, 5, 4},
        {15, 4, 4},
        {14, 4, 4},
        {13, 3, 3},
        {12, 3, 3},
        {11, 2, 2},
        {10, 2, 1},
        {9, 1, 0},
        {-5, 1, 0},
    };
    Prefs prefs(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        prefs.xSetTextSize(c.points);
        prefs.xSetMapLabelSize(c.points);
        EXPECT_EQ(prefs.textSize, c.textStep);
        EXPECT_EQ(prefs.mapLabelSize, c.labelStep);
    }
}

TEST_F(PrefsTest, WindowRectangleFromTheSizeSteps)
{
    struct Case {
        int16_t width;
        int16_t height;
        SRect rect;
    };
    // The third number is the width step times 100 plus 150, the fourth the height step times 200
    // minus 50: steps of 6 give 750 and 1150. The highest steps taken as they are here are 98 and
    // 50, both giving 9950. With 99 and 51 the rectangle falls back to 850 and 550. A height of 0
    // is not corrected and gives -50.
    const Case cases[] = {
        {6, 6, SRect(50, 50, 750, 1150)},
        {99, 51, SRect(50, 50, 850, 550)},
        {98, 50, SRect(50, 50, 9950, 9950)},
        {0, 0, SRect(50, 50, 150, -50)},
    };
    Prefs prefs(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        prefs.textWindowWidth = c.width;
        prefs.textWindowHeight = c.height;
        EXPECT_EQ(prefs.GetWindowRect(), c.rect);
    }
}

TEST_F(PrefsTest, QueriesMapStepsToValues)
{
    Prefs prefs(nullptr);
    // Steps outside 1 to 4 fall back to the extension of step 1.
    const std::pair<int16_t, std::string> images[]
        = {{0, ".jpg"}, {1, ".jpg"}, {2, ".gif"}, {3, ".png"}, {4, ".swf"}, {5, ".jpg"}, {-1, ".jpg"}};
    for (const auto& [step, extension] : images) {
        prefs.exportImageFormat = step;
        EXPECT_EQ(prefs.GetImageExtension(), extension) << step;
    }
    // Steps 0 and 9 lie outside the list and give 12 points, the same as step 3.
    const std::pair<int16_t, int> sizes[]
        = {{0, 12}, {1, 9}, {2, 10}, {3, 12}, {4, 14}, {5, 16}, {6, 18}, {7, 24}, {8, 32}, {9, 12}};
    for (const auto& [step, points] : sizes) {
        prefs.htmlViewFontSize = step;
        // Both members get the same step because the two queries must agree on the mapping.
        prefs.textExportViewFontSize = step;
        EXPECT_EQ(prefs.GetHTMLViewFontSize(), points) << step;
        EXPECT_EQ(prefs.GetTextExportViewFontSize(), points) << step;
    }
    EXPECT_EQ(prefs.GetHTMLExtension(), ".html");
    prefs.exportHTMLExtension = 2;
    EXPECT_EQ(prefs.GetHTMLExtension(), ".htm");

    prefs.SetParagraphSpacing(7);
    // The member holds a step and the query returns twice that: 7 is stored as 4 and reported as
    // 8. A negative spacing is stored as 0.
    EXPECT_EQ(prefs.paragraphSpacing, 4);
    EXPECT_EQ(prefs.GetParagraphSpacing(), 8);
    prefs.SetParagraphSpacing(-3);
    EXPECT_EQ(prefs.paragraphSpacing, 0);

    // The queries replace a size that is too small, 3.9 here, with 16 for text and 9 for map
    // labels. Exactly 4.0 is still taken as it is.
    prefs.newTextSize = 3.9;
    prefs.mapLabelSizeNew = 3.9;
    EXPECT_EQ(prefs.GetTextSize(), 16.0);
    EXPECT_EQ(prefs.GetMapLabelSize(), 9.0);
    prefs.newTextSize = 4.0;
    prefs.mapLabelSizeNew = 4.0;
    EXPECT_EQ(prefs.GetTextSize(), 4.0);
    EXPECT_EQ(prefs.GetMapLabelSize(), 4.0);

    EXPECT_TRUE(prefs.CanPing());
    prefs.pingURL = "https://example.org/blog";
    EXPECT_FALSE(prefs.CanPing());

    prefs.ShouldAllowMapZoom(false);
    EXPECT_FALSE(prefs.ShouldAllowMapZoom());
    EXPECT_EQ(prefs.ScaleFactor(), 1.0);
    prefs.SetScaleFactor(2.0);
    // Setting a factor has no effect on the reported one while map zoom is switched off, as it is
    // at this point.
    EXPECT_EQ(prefs.ScaleFactor(), 1.0);
    prefs.UpdateViewHasBeenShown();
    // The mark is a text, and the test asks no more than that it is not empty, as its default is.
    EXPECT_FALSE(prefs.updateViewShown.empty());
}

TEST_F(PrefsTest, RestorePingPutsBackThePingStrings)
{
    Prefs prefs(nullptr);
    // Sets all four to a value that is no default, so each check below depends on RestorePing.
    prefs.pingServer = prefs.pingMethod = prefs.pingTitle = prefs.pingURL = "x";
    prefs.RestorePing();
    // Read through the item, which shows that the item still sees the restored member.
    EXPECT_EQ(Written(prefs, "PingServer"), "http://rpc.pingomatic.com/");
    EXPECT_EQ(prefs.pingMethod, "weblogUpdates.ping");
    EXPECT_EQ(prefs.pingTitle, "your weblog name");
    EXPECT_EQ(prefs.pingURL, "weblog URL");
}

// FromXML runs Finish after applying the items, so each case reads a small element and looks at
// what Finish made of it. Items the element does not mention still hold their defaults, and some
// repairs draw on those.
TEST_F(PrefsTest, FinishRepairsWhatAReadLeft)
{
    struct Case {
        const char* element;
        // Names the item to inspect, which need not be the last one in the element.
        const char* item;
        std::string after;
    };
    const std::string exportFolder = ExportFolderPath();
    // A template path is cut after the first ":MacOS:templates:" folder of its kind, so a second
    // one stays in the result. An InteriorScaleNew of 0.5 is replaced by way of the older
    // InteriorScale step: 0 gives 1.25, 3 gives 3, and 7 or -1 gives 1.5. A value of 2 is kept. An
    // empty or "custom" colour text is rebuilt from the numeric colour, each channel cut to 8
    // bits, so 65535 0 0 becomes #ff0000, and a numeric colour left at 0 0 0 gives #000000.
    const Case cases[] = {
        {"<ReadOnly> 1</ReadOnly>", "ReadOnly", "0"},
        {"<ExportTemplatePath> Disk:Apps:V:MacOS:templates:html:fancy</ExportTemplatePath>",
            "ExportTemplatePath", "fancy"},
        {"<ExportTextTemplatePath> a:MacOS:templates:text:b:MacOS:templates:text:c</ExportTextTemplatePath>",
            "ExportTextTemplatePath", "b:MacOS:templates:text:c"},
        {"<InteriorScaleNew> 0.5</InteriorScaleNew><InteriorScale> 3</InteriorScale>", "InteriorScaleNew",
            "3"},
        {"<InteriorScaleNew> 0.5</InteriorScaleNew><InteriorScale> 0</InteriorScale>", "InteriorScaleNew",
            "1.25"},
        {"<InteriorScaleNew> 0.5</InteriorScaleNew><InteriorScale> 7</InteriorScale>", "InteriorScaleNew",
            "1.5"},
        {"<InteriorScaleNew> 0.5</InteriorScaleNew><InteriorScale> -1</InteriorScale>", "InteriorScaleNew",
            "1.5"},
        {"<InteriorScaleNew> 2</InteriorScaleNew><InteriorScale> 3</InteriorScale>", "InteriorScaleNew", "2"},
        {"<ExportFolder> ~/Desktop</ExportFolder>", "ExportFolder", exportFolder},
        {"<ExportFolder> /srv/out</ExportFolder>", "ExportFolder", "/srv/out"},
        {"<MapBackgroundColorString> </MapBackgroundColorString><MapBackgroundColor> 65535 0 "
         "0</MapBackgroundColor>",
            "MapBackgroundColorString", "#ff0000"},
        {"<MapBackgroundColorString2> custom</MapBackgroundColorString2>", "MapBackgroundColorString2",
            "#000000"},
        {"<MapBackgroundColorString> custom</MapBackgroundColorString>", "MapBackgroundColorString",
            "#000000"},
        {"<MapBackgroundColorString> red</MapBackgroundColorString>", "MapBackgroundColorString", "red"},
        {"<TextColorString> </TextColorString><TextColor> 0 0 65535</TextColor>", "TextColorString",
            "#0000ff"},
        {"<TextBackgroundColorString> </TextBackgroundColorString>", "TextBackgroundColorString", "#ffffff"},
        {"<Version> 0.0.1</Version>", "Version", VersionResource(0).fullVersion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        Prefs prefs(nullptr);
        // Text passed directly has no minimum length, unlike a preferences file, so these short
        // elements are applied.
        ASSERT_TRUE(prefs.FromXML(std::string("<preferences>") + c.element + "</preferences>"));
        EXPECT_EQ(Written(prefs, c.item), c.after);
    }
}

TEST_F(PrefsTest, AReadOnlySourceMakesTheObjectReadOnly)
{
    Prefs prefs(nullptr);
    // Must come before Finish, which is where the read-only state is decided; a ReadOnly element
    // alone is reset to 0 there.
    prefs.SetReadOnlySource(true);
    prefs.Finish();
    EXPECT_TRUE(prefs.IsReadOnly());
    const Prefs copy(prefs);
    // The state travels with a copy, without another call to Finish.
    EXPECT_TRUE(copy.IsReadOnly());
}

TEST_F(PrefsTest, ColoursWithoutADocumentParseTheirTexts)
{
    Prefs prefs(nullptr);
    // Each 8-bit channel is repeated to fill 16 bits, so f2 becomes 0xf2f2 and ff becomes 0xffff.
    EXPECT_EQ(prefs.MapBackgroundColor(), PColor(0xf2f2, 0xf2f2, 0xeded));
    prefs.SetMapBackgroundColor2("#102030");
    EXPECT_EQ(prefs.MapBackgroundColor2(), PColor(0x1010, 0x2020, 0x3030));
    prefs.SetTextColor("#ff0000");
    prefs.SetTextBackgroundColor("#00ff00");
    // Without a document the text colour stays black and its background white, whatever their
    // texts say, though the setters do store the texts. The map, link and highlight colours do
    // parse theirs.
    EXPECT_EQ(prefs.TextColor(), PColor::Black());
    EXPECT_EQ(prefs.TextBackgroundColor(), PColor::White());
    EXPECT_EQ(prefs.textColorString, "#ff0000");

    prefs.SetTextLinkColor("#ff0000");
    EXPECT_EQ(prefs.textLinkColorString, "#ff0000");
    EXPECT_EQ(prefs.TextLinkColor(), PColor(0xffff, 0, 0));
    prefs.SetPrototypeHighlightColor("no colour");
    // A text that is no colour gives BadColor and not some default, so a caller has to expect it.
    EXPECT_EQ(prefs.PrototypeHighlightColor(), PColor::BadColor());
}

TEST_F(PrefsTest, ColoursWithADocumentGoThroughItsColourTable)
{
    FakeDocument fake;
    HypertextServices services;
    // Stands in for a document's colour table with a single name. It also checks that the object
    // passes on its own document.
    services.translateColor = [&](const Hypertext& doc, std::string_view text) {
        EXPECT_EQ(&doc, fake.Pointer());
        return text == "sea" ? PColor(1, 2, 3) : PColor::BadColor();
    };
    HypertextServices::Install(services);
    Prefs prefs(fake.Pointer());
    struct Case {
        const char* text;
        PColor background;
        PColor background2;
    };
    // A name the table does not know shows the difference between the two: the first background
    // falls back to white, while the second hands BadColor on to the caller. An empty text behaves
    // the same way.
    const Case cases[] = {
        {"sea", PColor(1, 2, 3), PColor(1, 2, 3)},
        {"custom", PColor::White(), PColor::BadColor()},
        {"", PColor::White(), PColor::BadColor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        prefs.SetMapBackgroundColor(c.text);
        prefs.SetMapBackgroundColor2(c.text);
        EXPECT_EQ(prefs.MapBackgroundColor(), c.background);
        EXPECT_EQ(prefs.MapBackgroundColor2(), c.background2);
    }
    prefs.SetTextColor("sea");
    prefs.SetTextBackgroundColor("sea");
    EXPECT_EQ(prefs.TextColor(), PColor(1, 2, 3));
    EXPECT_EQ(prefs.TextBackgroundColor(), PColor(1, 2, 3));
    prefs.SetTextLinkColor("sea");
    prefs.SetPrototypeHighlightColor("sea");
    EXPECT_EQ(prefs.TextLinkColor(), PColor(1, 2, 3));
    EXPECT_EQ(prefs.PrototypeHighlightColor(), PColor(1, 2, 3));
    // The member keeps the name and not the translated colour, so a later change in the colour
    // table can take effect.
    EXPECT_EQ(prefs.prototypeHighlightColorString, "sea");
}

TEST_F(PrefsTest, ExportFolderFallsBackToTheApplicationsThenToNoFile)
{
    Prefs prefs(nullptr);
    // The object's own folder wins for as long as it is valid.
    prefs.SetExportFolder(SFile("/srv/export"));
    EXPECT_EQ(prefs.GetExportFolder().UnixPath(), "/srv/export");
    prefs.SetExportFolder(SFile());
    // Has to be created before the application object is touched, because its constructor takes
    // the values to put back.
    RestoreApplicationPrefs restore;
    Prefs::Get().SetExportFolder(SFile("/srv/application"));
    EXPECT_EQ(prefs.GetExportFolder().UnixPath(), "/srv/application");
    Prefs::Get().SetExportFolder(SFile());
    // With both folders invalid the result is NoFile, so callers must check IsValid.
    EXPECT_FALSE(prefs.GetExportFolder().IsValid());
    EXPECT_EQ(prefs.GetExportFolder().UnixPath(), SFile::NoFile().UnixPath());
}

TEST_F(PrefsTest, TheApplicationObjectIsOneAndGlobal)
{
    // Compares addresses: both calls have to return the same object, not two equal ones.
    EXPECT_EQ(&Prefs::Get(), &Prefs::Get());
    EXPECT_TRUE(Prefs::Get().IsGlobalPreferences());
    EXPECT_FALSE(Prefs::Create(nullptr)->IsGlobalPreferences());
    // Being global belongs to the one application object and is not copied with the values.
    EXPECT_FALSE(Prefs::Get().Clone()->IsGlobalPreferences());
    EXPECT_FALSE(Prefs::NoPreference().IsGlobalPreferences());
    EXPECT_EQ(&Prefs::NoPreference(), &Prefs::NoPreference());
    EXPECT_EQ(Prefs::NoPreference().GetHypertext(), nullptr);
    EXPECT_EQ(Prefs::NoPreference().mcpPort, 7765);
}

TEST_F(PrefsTest, ADocumentCopyTakesTheApplicationsValues)
{
    RestoreApplicationPrefs restore;
    FakeDocument fake;
    Prefs& application = Prefs::Get();
    // The values set here differ from the defaults, so a copy that was merely constructed anew
    // would fail the checks.
    application.pingGoogle = 0;
    application.mcpPort = 7790;
    application.exportFolder = SFile("/srv/out");
    application.lastVersionSeen = Version(9, 1, 0);
    application.explode.SetDelimiter("--");
    // Empty template paths are the exception to plain copying: the copy gets "plain" and "outline"
    // in their place.
    application.exportTemplatePath.clear();
    application.exportTextTemplatePath.clear();
    application.HasChanged(true);

    auto copy = Prefs::FromGlobalPreferences(fake.Pointer());
    EXPECT_EQ(copy->GetHypertext(), fake.Pointer());
    // The change flag is not inherited, so a new copy does not count as edited.
    EXPECT_FALSE(copy->HasChanged());
    EXPECT_EQ(copy->pingGoogle, 0);
    EXPECT_EQ(copy->mcpPort, 7790);
    EXPECT_EQ(copy->exportFolder.UnixPath(), "/srv/out");
    EXPECT_EQ(copy->explode.Delimiter(), "--");
    EXPECT_EQ(copy->exportTemplatePath, "plain");
    EXPECT_EQ(copy->exportTextTemplatePath, "outline");

    // The copy's items are bound to its own members.
    ASSERT_TRUE(copy->FromXML("<preferences><MCPPort> 7800</MCPPort></preferences>"));
    // The delimiter is set on the copy to show that it has an object of its own here as well.
    copy->explode.SetDelimiter("==");
    EXPECT_EQ(copy->mcpPort, 7800);
    // Items hold pointers to members. A copy that took over the application's items would have
    // written 7800 into the application object.
    EXPECT_EQ(application.mcpPort, 7790);
    EXPECT_EQ(application.explode.Delimiter(), "--");

    const std::string section = copy->ToXMLText();
    // The last version seen belongs to the application, so a document's section leaves it out
    // although the copy was made from an object that has it.
    EXPECT_EQ(section.find("LastVersionSeen"), std::string::npos);
    EXPECT_NE(
        application.ToXMLText().find("<LastVersionSeen > 9 1 0</LastVersionSeen>\n"), std::string::npos);
}

TEST_F(PrefsTest, ADocumentOpenedAfterTheFileSaysNoMCPStartsWithoutIt)
{
    RestoreApplicationPrefs restore;
    std::string file = "<preferences >\n<AllowMCP > 0</AllowMCP>\n";
    // The long creator name brings the file to 157 bytes. Without that element it would have 55
    // and be ignored as too short.
    file += "<Creator > " + std::string(80, 'c') + "</Creator>\n</preferences>\n";
    ASSERT_TRUE(PreferenceFile().Create(file));
    // Set to the opposite first, so the 0 found in the copy must have come from the file.
    Prefs::Get().allowMCP = 1;
    Prefs::Get().FromPreferencesFile();
    EXPECT_EQ(Prefs::FromGlobalPreferences(nullptr)->allowMCP, 0);
}

TEST_F(PrefsTest, CredentialsNeverReachAnElementOrTheFile)
{
    RestoreApplicationPrefs restore;
    Prefs& application = Prefs::Get();
    // The table of credentials drives the test, so an entry added there is covered without a
    // change here. Each secret contains its name and a common prefix, which makes a leak easy to
    // search for and to trace.
    for (const Prefs::Credential& credential : Prefs::kCredentials)
        ASSERT_TRUE(application.SetCredential(credential.name, "secret-" + std::string(credential.name)));
    // An ordinary value next to the Zotero credential; it must still be written, which shows that
    // the file was not simply left empty.
    application.zoteroStyle = "chicago";
    application.HasChanged(true);
    LogCapture log;
    ASSERT_TRUE(application.ToPreferencesFile());

    const std::string file = PreferenceFileText();
    // A document copy is the second way out: its section becomes part of a document, so it is
    // searched as well as the file.
    const std::string section = Prefs::FromGlobalPreferences(nullptr)->ToXMLText();
    EXPECT_EQ(file.find("secret-"), std::string::npos);
    EXPECT_EQ(section.find("secret-"), std::string::npos);
    for (const Prefs::Credential& credential : Prefs::kCredentials) {
        SCOPED_TRACE(std::string(credential.name));
        // The items do exist and can be found by name; they are just skipped in writing and
        // reading.
        ASSERT_NE(application.FindItemNamed(credential.name), nullptr);
        EXPECT_EQ(file.find(credential.name), std::string::npos);
        EXPECT_EQ(section.find(credential.name), std::string::npos);
        // The table holds pointers to members, so the stored secret can be compared with the very
        // member it belongs to.
        EXPECT_EQ(store->secrets[std::string(credential.name)], application.*credential.member);
    }
    EXPECT_NE(file.find("<ZoteroStyle > chicago</ZoteroStyle>\n"), std::string::npos);
    // The log is a third place a secret could end up in, so each captured line is searched too.
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find("secret-"), std::string::npos) << line;
    // An empty value removes the credential. RestoreApplicationPrefs cannot do this, because its
    // saved text has no credentials.
    for (const Prefs::Credential& credential : Prefs::kCredentials)
        application.SetCredential(credential.name, "");
}

TEST_F(PrefsTest, CredentialsInAnElementAreIgnored)
{
    std::string element = "<preferences>";
    for (const Prefs::Credential& credential : Prefs::kCredentials) {
        const std::string name(credential.name);
        // The elements are well formed and carry the right names, so nothing but the credential
        // rule can keep them out.
        element += "<" + name + "> planted</" + name + ">";
    }
    element += "<ZoteroName> me</ZoteroName></preferences>";
    Prefs prefs(nullptr);
    ASSERT_TRUE(prefs.FromXML(element));
    // Proves that the element was read to its end, past the planted entries.
    EXPECT_EQ(prefs.zoteroName, "me");
    for (const Prefs::Credential& credential : Prefs::kCredentials)
        EXPECT_EQ(prefs.*credential.member, "") << credential.name;
    // Skipping has to happen before anything is stored, or a document could replace the user's
    // saved passwords.
    EXPECT_TRUE(store->secrets.empty());
}

TEST_F(PrefsTest, TheApplicationObjectLoadsCredentialsWithTheFile)
{
    RestoreApplicationPrefs restore;
    // Put straight into the store, since SetCredential would also set the member and hide a
    // missing load.
    store->secrets["ZoteroKey"] = "key-from-store";
    store->secrets["MailPassword"] = "mail-from-store";
    // The sandbox holds no preferences file at this point; credentials are loaded all the same.
    Prefs::Get().FromPreferencesFile();
    EXPECT_EQ(Prefs::Get().zoteroKey, "key-from-store");
    EXPECT_EQ(Prefs::Get().mailPassword, "mail-from-store");
    // A copy receives credentials from the application object in memory, although neither the file
    // nor the XML text carries them.
    EXPECT_EQ(Prefs::FromGlobalPreferences(nullptr)->zoteroKey, "key-from-store");

    Prefs other(nullptr);
    other.FromFile(PreferenceFile());
    EXPECT_EQ(other.zoteroKey, "") << "only the application object reads the store";
    Prefs::Get().SetCredential("ZoteroKey", "");
    Prefs::Get().SetCredential("MailPassword", "");
}

TEST_F(PrefsTest, SettingACredentialStoresItForEveryone)
{
    RestoreApplicationPrefs restore;
    auto copy = Prefs::FromGlobalPreferences(nullptr);
    // Called on a copy, yet it also updates the application object and the store, so copies made
    // later get the new token.
    EXPECT_TRUE(copy->SetCredential("ReadwiseToken", "tok"));
    EXPECT_EQ(copy->readwiseToken, "tok");
    EXPECT_EQ(Prefs::Get().readwiseToken, "tok");
    EXPECT_EQ(store->secrets["ReadwiseToken"], "tok");

    EXPECT_TRUE(copy->SetCredential("ReadwiseToken", ""));
    // Uses count because the index operator would itself add the key to the map.
    EXPECT_EQ(store->secrets.count("ReadwiseToken"), 0u);
    // A name that is not in the table of credentials is refused and its member stays unchanged,
    // although an item of that name exists.
    EXPECT_FALSE(copy->SetCredential("ZoteroStyle", "mla"));
    EXPECT_EQ(copy->zoteroStyle, "apa");

    store->refuse = true;
    // A refusal by the store is passed on to the caller, who can then tell the user that the
    // secret was not saved.
    EXPECT_FALSE(copy->SetCredential("WeblogPassword", "pw"));
}

TEST_F(PrefsTest, ZoteroStyleAndKeyAreIndependent)
{
    RestoreApplicationPrefs restore;
    Prefs& application = Prefs::Get();
    // The two are changed in turn, so a setter that disturbed the other member would show.
    application.zoteroStyle = "mla";
    ASSERT_TRUE(application.SetCredential("ZoteroKey", "k"));
    EXPECT_EQ(application.zoteroStyle, "mla");
    application.zoteroStyle = "ieee";
    EXPECT_EQ(application.zoteroKey, "k");

    application.HasChanged(true);
    ASSERT_TRUE(application.ToPreferencesFile());
    // Both values are spoiled in memory before the read: the style has to come back from the file
    // and the key from the store.
    application.zoteroStyle = "apa";
    application.zoteroKey.clear();
    application.FromPreferencesFile();
    EXPECT_EQ(application.zoteroStyle, "ieee");
    EXPECT_EQ(application.zoteroKey, "k");
    application.SetCredential("ZoteroKey", "");
}

TEST_F(PrefsTest, WrittenNumbersIgnoreTheUserLocale)
{
    // Covers the object as a whole, with a fraction and numbers of four digits, where a decimal
    // comma or a thousands point would appear.
    VYL_IN_GERMAN_LOCALE(german);
    const Prefs prefs(nullptr);
    const std::string text = prefs.ToXMLText();
    EXPECT_NE(text.find("<InteriorScaleNew > 1.5</InteriorScaleNew>\n"), std::string::npos);
    EXPECT_NE(text.find("<MCPPort > 7765</MCPPort>\n"), std::string::npos);
    EXPECT_NE(text.find("<TimelineScale > 1000</TimelineScale>\n"), std::string::npos);
    Prefs read(nullptr);
    // Cleared so that the 1.5 found below cannot be the default of a new object.
    read.interiorScaleNew = 0;
    ASSERT_TRUE(read.FromXML(text));
    EXPECT_EQ(read.interiorScaleNew, 1.5);
}

TEST_F(PrefsTest, AWrittenObjectReadsBackTheSame)
{
    Prefs written(nullptr);
    // The ampersand has to be escaped in writing and restored in reading.
    written.creator = "Ana & Bo";
    // Written as 50000 - 65536 = -15536 and read back to the same 16 bits.
    written.mcpPort = static_cast<int16_t>(uint16_t{50000});
    written.newTextSize = 13.5;
    written.textLinkColor = PColor(1, 2, 3);
    written.lastVersionSeen = Version(3, 1, 4);
    written.exportFolder = SFile("/srv/a b");
    Prefs read(nullptr);
    ASSERT_TRUE(read.FromXML(written.ToXMLText()));
    // Comparing the two texts covers each item that writes an element, including those not set
    // above; credentials and the button do not appear in it.
    EXPECT_EQ(read.ToXMLText(), written.ToXMLText());
}
