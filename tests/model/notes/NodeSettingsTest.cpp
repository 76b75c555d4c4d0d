/*
 * Checks how a document's settings are read, written and fitted to the types that store them.
 * Tests go through NodeSettings and compare with the Prefs record behind Stored(), in both
 * directions: some write a setting and read the record, others change the record and read the
 * setting. The last test has no document, so reads must give defaults and writes must leave
 * Prefs::NoPreference() as it was.
 */
#include "tests/model/notes/NotesFixture.h"

#include "app/preferences/Prefs.h"
#include "foundation/files/SFile.h"
#include "graphics/PColor.h"
#include "graphics/SPoint.h"
#include "model/notes/NoHypertext.h"
#include "model/notes/NodeSettings.h"

#include <string>

namespace {

// Compares exactly, which suits the whole numbers expected here.
bool Same(const SPoint& a, const SPoint& b) { return a.x == b.x && a.y == b.y; }

class NodeSettingsTest : public NotesTest {
protected:
    // A reference to the document's own record, so changes made through it show in the next read
    // of a setting.
    Prefs& Stored() { return *document->GetPreferences(); }
};

TEST_F(NodeSettingsTest, ANewDocumentAnswersTheDefaults)
{
    const NodeSettings settings(document.get());
    struct Case {
        const char* setting;
        bool holds;
    };
    // The conditions are evaluated while the table is built; the loop just reports them by name.
    // Creator is compared with the stored value, not with a fixed one.
    const Case cases[] = {
        {"LastBadgeFamily", settings.LastBadgeFamily() == 1},
        {"AlwaysShowTextLinks", settings.AlwaysShowTextLinks()},
        {"TextLinkFrames", settings.TextLinkFrames()},
        {"MapFont", settings.MapFont() == "IdealSansSSm-Book"},
        {"EnterKeyAction", settings.EnterKeyAction() == 0},
        {"ExpandMode", settings.ExpandMode() == 1},
        {"IsProse", settings.IsProse()},
        {"ExportTextTemplatePath", settings.ExportTextTemplatePath() == "outline"},
        {"ExportURL", settings.ExportURL() == "http://"},
        {"InspectorPosition", Same(settings.InspectorPosition(), SPoint(-1, -1))},
        {"TextLinkColor", settings.TextLinkColor() == PColor(0, 0x6600, 0xCC00)},
        {"TextPaneSelectorHidden", settings.TextPaneSelectorHidden()},
        {"AutomaticAgentUpdates", settings.AutomaticAgentUpdates()},
        {"LastPathName", settings.LastPathName() == "*untitled"},
        {"ExpandLinkController", !settings.ExpandLinkController()},
        {"ShouldUnderlineAliases", !settings.ShouldUnderlineAliases()},
        {"AutomaticLinkDetection", settings.AutomaticLinkDetection()},
        {"UsingGuides", settings.UsingGuides()},
        {"Creator", settings.Creator() == Stored().creator},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        EXPECT_TRUE(c.holds);
    }
}

TEST_F(NodeSettingsTest, WritesLandInTheDocumentsItems)
{
    NodeSettings settings(document.get());
    // Too large for 16 bits, so it wraps: 70000 - 65536 = 4464 is stored.
    settings.LastBadgeFamily(70000);
    // This setting is kept in the item called lastLinkName.
    settings.LastPathName("to do");
    settings.GetInfoSelection("Text");
    settings.AutomaticAgentUpdates(false);
    // Fractions are cut toward zero, so -3.7 becomes -3 and not -4.
    settings.InspectorPosition(SPoint(12.9, -3.7));
    EXPECT_EQ(Stored().lastBadgeFamily, static_cast<int16_t>(70000));
    EXPECT_EQ(Stored().lastLinkName, "to do");
    EXPECT_EQ(settings.GetInfoSelection(), "Text");
    EXPECT_EQ(Stored().automaticAgentUpdate, 0);
    EXPECT_TRUE(Same(settings.InspectorPosition(), SPoint(12, -3)));
    // Coordinates beyond 16 bits stop at the limits, unlike the badge family, which wraps.
    settings.InspectorPosition(SPoint(1e9, -1e9));
    EXPECT_TRUE(Same(settings.InspectorPosition(), SPoint(32767, -32768)));
}

TEST_F(NodeSettingsTest, ExtensionsAndLabelSizeFollowTheirSteps)
{
    const NodeSettings settings(document.get());
    struct ImageCase {
        int16_t step;
        const char* extension;
    };
    // Steps outside 1 to 4, negative ones included, fall back to ".jpg". Each step is also tried
    // as the HTML setting, where just 2 gives the short form.
    const ImageCase images[]
        = {{0, ".jpg"}, {1, ".jpg"}, {2, ".gif"}, {3, ".png"}, {4, ".swf"}, {5, ".jpg"}, {-1, ".jpg"}};
    for (const ImageCase& c : images) {
        SCOPED_TRACE(c.step);
        Stored().exportImageFormat = c.step;
        EXPECT_EQ(settings.GetImageExtension(), c.extension);
        Stored().exportHTMLExtension = c.step;
        EXPECT_EQ(settings.GetHTMLExtension(), c.step == 2 ? ".htm" : ".html");
    }
    // A size of 3.5 is too small and is replaced by 9, while 4.0 is used as it stands.
    Stored().mapLabelSizeNew = 3.5;
    EXPECT_EQ(settings.GetMapLabelSize(), 9.0);
    Stored().mapLabelSizeNew = 4.0;
    EXPECT_EQ(settings.GetMapLabelSize(), 4.0);
}

TEST_F(NodeSettingsTest, ATemplateRootNeverDetectsLinks)
{
    // The mark on the root overrides the stored setting, which is on in a new document.
    document->Root()->SetBoolean("IsTemplate", true);
    EXPECT_FALSE(NodeSettings(document.get()).AutomaticLinkDetection());
}

TEST(NodeSettingsWithoutDocumentTest, ReadsTheDefaultsAndWritesNothing)
{
    // Both ways of having no document: a null pointer and the NoHypertext object.
    for (Hypertext* missing :
        {static_cast<Hypertext*>(nullptr), static_cast<Hypertext*>(NoHypertext::Get())}) {
        SCOPED_TRACE(missing ? "null document" : "no document");
        NodeSettings settings(missing);
        // Read before the writes, since a write that got through would change the record that
        // settings without a document read.
        const std::string before = Prefs::NoPreference().lastLinkName;
        settings.LastPathName("written");
        settings.GetInfoSelection("Text");
        settings.UsingGuides(false);
        EXPECT_EQ(Prefs::NoPreference().lastLinkName, before);
        EXPECT_EQ(settings.LastPathName(), before);
        // The write above passed false, so true shows that it was dropped.
        EXPECT_TRUE(settings.UsingGuides());
        EXPECT_EQ(settings.GetInfoSelection(), "Info");
        EXPECT_EQ(settings.HTMLParagraphStyle(), 1);
        EXPECT_EQ(settings.AfterLinkingSelect(), 1);
    }
}

} // namespace
