/*
 * Checks attributes that take their default from the document's preferences, and a few whose
 * default or storage follows a rule of its own. The fixture fills the preferences with known
 * settings, and the tests register attributes by kind number or look up built-in ones, then read
 * them through notes. A note without an own value gets the current setting at each read, so a test
 * may change a setting halfway and see the new one. The remaining tests cover reading without a
 * note, the fallback from one attribute to another and old names that forward to new ones.
 */
#include "model/attributes/PreferenceAttributes.h"
#include "app/preferences/Prefs.h"
#include "graphics/PColor.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/PropertyList.h"
#include "model/attributes/Props.h"
#include "model/attributes/Value.h"
#include "tests/model/attributes/AttributesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Expected colours pass through the same conversion as the ones under test, so no text form is
// spelled out here. The temporary value is released only after its text has been returned.
std::string ColorText(const PColor& color) { return OwnedValue(Value::ForColor(color))->AsString(); }

class PreferenceAttributesTest : public AttributesTest {
protected:
    // Binds to the document's own preferences, not to a copy, so later changes through this
    // reference are what the notes read. The base fixture must have made the document by then.
    PreferenceAttributesTest() : prefs(*document->GetPreferences())
    {
        // The text settings all differ from one another, so a kind that reads the wrong one gives
        // a wrong text.
        prefs.creator = "Ann";
        prefs.mapFont = "MapSans";
        prefs.mapBackgroundColorString = "#0a0b0c";
        prefs.titleFont = "TitleSerif";
        prefs.showTitle = 1;
        prefs.exportTemplatePath = "plain export";
        prefs.SetTextColor("#102030");
        prefs.SetTextBackgroundColor("#405060");
        prefs.exportHTMLExtension = 2;
        prefs.exportTextTemplatePath = "outline export";
        prefs.titleForegroundColor = PColor(0x1100, 0x2200, 0x3300);
        prefs.titleBackgroundColor = PColor(0x4400, 0x5500, 0x6600);
        prefs.mapPrototypeColor = PColor(0x7700, 0x8800, 0x9900);
        prefs.paragraphSpacing = 3;
        prefs.textFont = "BodyFont";
        prefs.interiorScaleNew = 2.5;
        prefs.textJust = -1;
        prefs.mapBackgroundColorString2 = "accent";
        prefs.mapBackgroundPattern = "dots";
        prefs.smartQuotes = 0;
        prefs.dynamicSpelling = 0;
        prefs.readwiseToken = "token";
    }

    // A user attribute that reads the setting of the kind.
    PreferenceAttribute* Preference(std::string_view name, int32_t kind, Type type)
    {
        // The cast gives null if the registry answers another sort of attribute, so tests can
        // assert on the result.
        return dynamic_cast<PreferenceAttribute*>(
            Registry().CreatePreferenceAttribute(name, "User", kind, true, type));
    }

    PreferenceAttribute* BuiltIn(std::string_view name)
    {
        return dynamic_cast<PreferenceAttribute*>(Registry().GetAttribute(name));
    }

    Prefs& prefs;
};

TEST_F(PreferenceAttributesTest, EveryKindReadsItsSetting)
{
    // Each row holds two answers: the one given without preferences and the one a note reads from
    // the settings above. Some are converted on the way: a paragraph spacing of 3 reads as "6",
    // the extension setting 2 as ".htm" where the fallback is ".html", and the justification -1 as
    // "right".
    const struct Case {
        int32_t kind;
        Type type;
        std::string withoutPreferences;
        std::string fromPreferences;
    } cases[] = {
        {0, Type::kString, "", ""},
        {1, Type::kString, "", "Ann"},
        {2, Type::kString, "", "MapSans"},
        {3, Type::kString, "", "#0a0b0c"},
        {4, Type::kString, "", "TitleSerif"},
        {5, Type::kBoolean, "false", "true"},
        {6, Type::kString, "", "plain export"},
        {7, Type::kColor, "", ColorText(prefs.TextColor())},
        {8, Type::kColor, "", ColorText(prefs.TextBackgroundColor())},
        {9, Type::kString, ".html", ".htm"},
        {10, Type::kString, "", "outline export"},
        {11, Type::kColor, "", ColorText(PColor(0x1100, 0x2200, 0x3300))},
        {12, Type::kColor, "", ColorText(PColor(0x4400, 0x5500, 0x6600))},
        {13, Type::kColor, "", ColorText(PColor(0x7700, 0x8800, 0x9900))},
        {14, Type::kNumber, "0", "6"},
        {15, Type::kString, "", ""},
        {16, Type::kString, "", ""},
        {17, Type::kBoolean, "false", "false"},
        {18, Type::kString, "", "BodyFont"},
        {19, Type::kNumber, "16", std::to_string(static_cast<int64_t>(prefs.GetTextSize()))},
        {20, Type::kNumber, "0", "2.5"},
        {21, Type::kString, "", OwnedValue(Value::ForRectangle(prefs.GetWindowRect()))->AsString()},
        {22, Type::kString, "", "right"},
        {23, Type::kColor, "", ColorText(prefs.MapBackgroundColor())},
        {24, Type::kString, "", "accent"},
        {25, Type::kString, "", "dots"},
        {26, Type::kBoolean, "false", "false"},
        {27, Type::kBoolean, "false", "true"},
        {28, Type::kString, "", ""},
    };
    Node* note = Make("Plan");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The kind number goes into the name, giving "Kind0", "Kind1" and so on, so that each row
        // registers an attribute of its own.
        PreferenceAttribute* attribute = Preference("Kind" + std::to_string(c.kind), c.kind, c.type);
        ASSERT_NE(attribute, nullptr);
        EXPECT_TRUE(attribute->IsPreferenceAttribute());
        EXPECT_EQ(attribute->GetKind(), c.kind);
        // The cast selects the overload that takes preferences. The result may be null, which the
        // next check counts as an empty text.
        const Value* alone = attribute->GetDefaultValue(static_cast<const Prefs*>(nullptr));
        EXPECT_EQ(alone ? alone->AsString() : "", c.withoutPreferences);
        EXPECT_EQ(note->GetString(attribute->Name()), c.fromPreferences);
    }
}

TEST_F(PreferenceAttributesTest, TextAlignFollowsTheJustification)
{
    PreferenceAttribute* align = BuiltIn("TextAlign");
    ASSERT_NE(align, nullptr);
    Node* note = Make("Plan");
    // Only 1 and -1 have words of their own; the rest of the tested numbers, including the
    // out-of-range 7, fall back to "left".
    const struct Case {
        int16_t justification;
        const char* text;
    } cases[] = {{1, "center"}, {-1, "right"}, {-2, "left"}, {0, "left"}, {7, "left"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.justification);
        prefs.textJust = c.justification;
        EXPECT_EQ(note->GetString("TextAlign"), c.text);
    }
    // With no document to ask there is no justification either, so the answer is empty and not
    // "left".
    EXPECT_EQ(align->GetDefaultValueAsString(), "");
}

TEST_F(PreferenceAttributesTest, NotesFollowTheDocumentUntilTheySetTheirOwn)
{
    PreferenceAttribute* creator = Preference("Author", 1, Type::kString);
    Node* follower = Make("Follower");
    Node* own = Make("Own");
    own->Set("Author", "Bob");
    EXPECT_EQ(follower->GetString("Author"), "Ann");
    // Neither note is touched here. The follower shows the new name because it stores nothing,
    // while "Bob" stays because it is an own value.
    prefs.creator = "Cleo";
    EXPECT_EQ(follower->GetString("Author"), "Cleo");
    EXPECT_EQ(own->GetString("Author"), "Bob");
    // The registered default ranks below the preference: the follower still reads "Cleo", not
    // "Dan".
    creator->SetDefault("Dan");
    EXPECT_EQ(follower->GetString("Author"), "Cleo");
}

TEST_F(PreferenceAttributesTest, ACredentialIsNeverWrittenAsADefault)
{
    PreferenceAttribute* token = BuiltIn("ReadwiseToken");
    PreferenceAttribute* font = BuiltIn("TextFont");
    ASSERT_NE(token, nullptr);
    ASSERT_NE(font, nullptr);
    // The fixture has set a token, so the empty text is not due to an empty setting. The font
    // beside it shows that an ordinary preference is written out.
    EXPECT_EQ(token->GetDefaultValueAsXML(document.get()), "");
    EXPECT_EQ(font->GetDefaultValueAsXML(document.get()), "BodyFont");
}

TEST_F(PreferenceAttributesTest, ShadowIsOffWithoutANote)
{
    Attribute* shadow = Registry().GetAttribute("Shadow");
    ASSERT_EQ(shadow->GetDefaultValueAsString(), "true");
    // The registered default is true, yet asking without a note answers false; a real note with no
    // own value reads true.
    EXPECT_FALSE(shadow->ValueFor(nullptr)->AsBoolean());
    EXPECT_TRUE(Make("Plan")->GetBoolean("Shadow"));
}

TEST_F(PreferenceAttributesTest, TimelineScaleColor2FallsBackOnTheMapBackground)
{
    ASSERT_NE(
        dynamic_cast<TimelineScaleColor2Attribute*>(Registry().GetAttribute("TimelineScaleColor2")), nullptr);
    Node* note = Make("Plan");
    note->Set("MapBackgroundColor", "#ff0000");
    // The scale colour has no own value yet, so it answers the background of the same note. Once
    // it is set to green below, the two part.
    EXPECT_EQ(note->GetString("TimelineScaleColor2"), note->GetString("MapBackgroundColor"));
    note->Set("TimelineScaleColor2", "#00ff00");
    EXPECT_NE(note->GetString("TimelineScaleColor2"), note->GetString("MapBackgroundColor"));
    // With no note there is no map background to fall back on, and the answer is black.
    EXPECT_EQ(Registry().GetAttribute("TimelineScaleColor2")->ValueFor(nullptr)->AsString(),
        ColorText(PColor::Black()));
}

TEST_F(PreferenceAttributesTest, RenamedAttributesForwardToTheirTarget)
{
    Props& props = Registry();
    Attribute* old = props.GetAttribute("LeafTip");
    Node* note = Make("Plan");
    note->Set("LeafTip", "0.25");
    EXPECT_EQ(note->GetString("Tip"), "0.25");
    // The names in the note's own list show where the value went: the write through the old name
    // is stored under "Tip" alone, so the two names cannot hold different values.
    const std::vector<std::string> stored = note->Properties()->Names();
    EXPECT_NE(std::find(stored.begin(), stored.end(), "Tip"), stored.end());
    EXPECT_EQ(std::find(stored.begin(), stored.end(), "LeafTip"), stored.end());
    EXPECT_TRUE(old->IsDeprecated());
    EXPECT_TRUE(props.GetAttribute("TextPaneWidth")->IsDeprecated());
    // The old name lies in the old category but answers the new one's.
    Attribute* moved = props.GetAttribute("HTMLMarkDown");
    EXPECT_EQ(moved->Father()->Name(), "Map");
    EXPECT_EQ(moved->Category(), "HTML");
    // Removing by the old name takes away the value stored under the new one, so "Tip" goes from
    // 0.25 back to its default of 0.5.
    note->Remove("LeafTip");
    EXPECT_EQ(note->GetString("Tip"), "0.5");
}

} // namespace
