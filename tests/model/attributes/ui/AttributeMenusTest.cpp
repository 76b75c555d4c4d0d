/*
 * Builds attribute menus from a registry and checks them row by row: order, separators, disabled
 * headers, fonts and the current item. In the first fixture a small hand-made Props goes through
 * the PropsMenus builders into one combo box menu, which a test may build several times to see
 * what a rebuild keeps. The second fixture goes through AttributeInfo and a Hypertext with its
 * built-in attributes, so it looks for single titles instead of whole lists. In both, the Qt
 * application must exist before the combo box is made.
 */
#include "foundation/ui/SMenu.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/Props.h"
#include "model/attributes/ui/AttributeInfoMenus.h"
#include "model/attributes/ui/PropsMenus.h"
#include "model/notes/Hypertext.h"
#include "platform/dispatch/MainQueue.h"
#include "tests/support/FakeVylDocument.h"
#include "tests/support/QtTestApp.h"

#include <QComboBox>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Type = AttributeType::Type;
using Titles = std::vector<std::string>;

// The apostrophe is the typographic one, U+2019, so a title spelled with a plain ASCII apostrophe
// would not compare equal.
constexpr const char* kDontSort = "don\u2019t sort";

// A registry shaped like a document's, small enough to spell out every menu:
//   System / General: Checked, Created (read-only date), Modified (hidden date),
//                     Name, OldName (deprecated), Secret (not shown in the editor)
//          / HTML:    HTMLExportDate (date), HTMLFileName
//          / Internal (not shown in the editor): Inner
//          / Map:     MapBackground, Width (number), Xpos (number)
//   User: Due (date), Status
void BuildRegistry(Props& props)
{
    // Parents come before children: an attribute whose category is not there yet would be filed
    // beneath the null attribute and reach no menu.
    props.CreateBasicAttribute("System", props.Root(), false, Type::kString);
    props.CreateBasicAttribute("User", props.Root(), false, Type::kString);
    for (const char* category : {"Map", "Internal", "HTML", "General"})
        props.CreateBasicAttribute(category, "System", false, Type::kString);
    struct Definition {
        const char* name;
        const char* category;
        bool editable;
        Type type;
    };
    // Within each category the names run in descending order, so the ascending menus expected
    // below can't come from creation order alone.
    const Definition definitions[] = {
        {"Secret", "General", true, Type::kString},
        {"Name", "General", true, Type::kString},
        {"Modified", "General", true, Type::kDate},
        {"Created", "General", false, Type::kDate},
        {"Checked", "General", true, Type::kBoolean},
        {"HTMLFileName", "HTML", true, Type::kString},
        {"HTMLExportDate", "HTML", true, Type::kDate},
        {"Inner", "Internal", true, Type::kString},
        {"Xpos", "Map", true, Type::kNumber},
        {"Width", "Map", true, Type::kNumber},
        {"MapBackground", "Map", true, Type::kColor},
        {"Status", "User", true, Type::kString},
        {"Due", "User", true, Type::kDate},
    };
    for (const Definition& d : definitions)
        props.CreateBasicAttribute(d.name, d.category, d.editable, d.type);
    props.CreateDeprecatedAttribute("OldName", "General", true, Type::kString);
    // Two separate switches keep attributes out of the menus: Hide and VisibleInEditor. For
    // "Internal" it is the category that is switched off, and that must take "Inner" with it
    // although "Inner" itself is left as created.
    props.GetAttribute("Modified")->Hide(true);
    props.GetAttribute("Secret")->VisibleInEditor(false);
    props.GetAttribute("Internal")->VisibleInEditor(false);
    // Sorting comes last, once the attributes are in place; the expected lists rely on it.
    props.Sort();
}

class AttributeMenusTest : public ::testing::Test {
protected:
    // Qt widgets need an application object, and suite set-up runs before the first fixture
    // constructor makes its combo box.
    static void SetUpTestSuite() { EnsureQtApp(); }
    AttributeMenusTest() : menu(new QComboBox) { BuildRegistry(props); }

    // Separators read as empty titles.
    Titles MenuTitles() const
    {
        // Rows are read from the top, so comparing the result checks order, separators and count
        // at once.
        Titles titles;
        for (int i = 0; i < menu.GetCount(); ++i)
            titles.push_back(menu.GetString(i));
        return titles;
    }
    QFont FontOf(std::string_view title) const
    {
        // The strike-out and italic marks sit on the model's items, hence the cast to the standard
        // item model. The title must be in the menu, because its row goes to item() unchecked.
        const auto* model = qobject_cast<QStandardItemModel*>(menu.GetPopup()->model());
        return model->item(menu.IndexOf(title))->font();
    }
    bool Enabled(std::string_view title) const { return menu.IsEnabled(menu.IndexOf(title)); }

    Props props;
    // Owns its parentless popup.
    SMenu menu;
};

// With false as the last argument, read-only attributes such as "Created" are listed too, and the
// system attributes stand under category headers.
TEST_F(AttributeMenusTest, SortMenuListsUserThenSystemAttributesByCategory)
{
    PropsMenus::BuildMenu(props, menu, false);
    // "HTML" goes with all its attributes; "Internal" and "Secret" are not shown in
    // the editor; the hidden "Modified" goes alone. "General" ending in an attribute
    // not shown still lets "Map" follow.
    const Titles expected = {kDontSort, "", "User", "Due", "Status", "", "General", "Checked", "Created",
        "Name", "OldName", "Map", "MapBackground", "Width", "Xpos"};
    EXPECT_EQ(MenuTitles(), expected);
    // Headers are rows like the others, so being disabled is what keeps a user from choosing one
    // as a sort key.
    for (const char* header : {"User", "General", "Map"}) {
        SCOPED_TRACE(header);
        EXPECT_FALSE(Enabled(header));
    }
    EXPECT_TRUE(Enabled("Status"));
    EXPECT_TRUE(Enabled(kDontSort));
    EXPECT_TRUE(FontOf("OldName").strikeOut());
    EXPECT_FALSE(FontOf("Name").strikeOut());
}

// With true, "Created" drops out as read-only and the "General" and "Map" headers go. The rows
// still follow category order: "Checked", "Name" and "OldName" come from General, the last three
// from Map.
TEST_F(AttributeMenusTest, EditableOnlySortMenuIsFlatButKeepsTheUserHeader)
{
    PropsMenus::BuildMenu(props, menu, true);
    const Titles expected = {kDontSort, "", "User", "Due", "Status", "", "Checked", "Name", "OldName",
        "MapBackground", "Width", "Xpos"};
    EXPECT_EQ(MenuTitles(), expected);
    EXPECT_FALSE(Enabled("User"));
}

// The row number is kept, not the title. "Name" stands at row 9; "Zone" adds a row to the User
// group above it, yet the current item stays at 9.
TEST_F(AttributeMenusTest, SortMenuRebuildKeepsTheSelectedIndex)
{
    PropsMenus::BuildMenu(props, menu, false);
    menu.SetCurrentItem(menu.IndexOf("Name"));
    const int selected = menu.GetCurrentItem();
    props.CreateBasicAttribute("Zone", "User", true, Type::kString);
    PropsMenus::BuildMenu(props, menu, false);
    EXPECT_EQ(menu.GetCurrentItem(), selected);
}

TEST_F(AttributeMenusTest, WithoutUserAttributesThereIsNoUserHeader)
{
    // A registry of its own, because the fixture's already has user attributes. The "User"
    // category exists here but is empty, so its header and the separator that would follow it are
    // both left out.
    Props bare;
    bare.CreateBasicAttribute("System", bare.Root(), false, Type::kString);
    bare.CreateBasicAttribute("User", bare.Root(), false, Type::kString);
    bare.CreateBasicAttribute("General", "System", false, Type::kString);
    bare.CreateBasicAttribute("Name", "General", true, Type::kString);
    // Filed under a parent that does not exist: beneath the null attribute, in no menu.
    bare.CreateBasicAttribute("Stray", "Nowhere", true, Type::kString);
    bare.Sort();
    PropsMenus::BuildMenu(bare, menu, false);
    EXPECT_EQ(MenuTitles(), (Titles{kDontSort, "", "General", "Name"}));
}

// A category menu has neither headers nor a "don't sort" row. Read-only attributes show in italics
// and deprecated ones struck out; "Modified" and "Secret" are missing for the same reasons as in
// the sort menu.
TEST_F(AttributeMenusTest, CategoryMenusMarkReadOnlyAndDeprecatedAttributes)
{
    PropsMenus::BuildMenu(props, menu, "General");
    EXPECT_EQ(MenuTitles(), (Titles{"Checked", "Created", "Name", "OldName"}));
    EXPECT_TRUE(FontOf("Created").italic());
    EXPECT_TRUE(FontOf("OldName").strikeOut());
    EXPECT_FALSE(FontOf("Name").italic());

    // Reuses the filled menu: the General rows must go, and "MapBackground" is left out because it
    // is a colour, not a number.
    PropsMenus::BuildMenuNumeric(props, menu, "Map");
    EXPECT_EQ(MenuTitles(), (Titles{"Width", "Xpos"}));
    // An unknown category still clears the menu, so the two Map rows do not linger.
    PropsMenus::BuildMenu(props, menu, "Unknown");
    EXPECT_EQ(menu.GetCount(), 0);
}

// Here the selection survives a rebuild only if the old row still has the old title. "Name" is at
// row 2 both times at first, so it stays selected.
TEST_F(AttributeMenusTest, CategoryMenuRebuildKeepsTheSelectionOnlyWhereItStillIs)
{
    PropsMenus::BuildMenu(props, menu, "General");
    menu.Select("Name");
    PropsMenus::BuildMenu(props, menu, "General");
    EXPECT_EQ(menu.Current(), "Name");

    // "Name" moves up a place: its old index now holds another title.
    props.GetAttribute("Created")->Hide(true);
    // Without "Created" the rows are "Checked", "Name", "OldName". Row 2 now reads "OldName", so
    // the selection falls back to row 0 instead of following "Name" to row 1.
    PropsMenus::BuildMenu(props, menu, "General");
    EXPECT_EQ(menu.Current(), "Checked");
}

// Unlike the sort menu, this one takes dates from HTML as well, and the read-only "Created"
// counts; the hidden "Modified" does not. System dates precede the user's, which is why "Due"
// comes last.
TEST_F(AttributeMenusTest, DateMenuListsShownDateAttributesAndSelectsTheNamedOne)
{
    PropsMenus::BuildDateMenu(props, menu, "Due");
    EXPECT_EQ(MenuTitles(), (Titles{"Created", "HTMLExportDate", "Due"}));
    EXPECT_EQ(menu.Current(), "Due");
}

// "Internal" is missing because it is not shown in the editor. A menu that already has rows is
// left as it is, so a caller must clear it to get a fresh list.
TEST_F(AttributeMenusTest, CategoriesMenuFillsOnlyAnEmptyMenu)
{
    PropsMenus::BuildCategoriesMenu(props, menu);
    EXPECT_EQ(MenuTitles(), (Titles{"General", "HTML", "Map", "User"}));

    menu.Clear();
    menu.Add("Chosen");
    PropsMenus::BuildCategoriesMenu(props, menu);
    EXPECT_EQ(MenuTitles(), (Titles{"Chosen"}));
}

// A document's registry holds the whole built-in table: only what the test adds is
// asserted.
class AttributeInfoMenusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApp(); }
    AttributeInfoMenusTest() : menu(new QComboBox) { document->SetDocument(object); }
    // Queued main-thread work may refer to the document, so it runs while the document lives. The
    // document is then dropped by hand, because members go only after this body, too late for the
    // second run to pick up what the teardown queued.
    ~AttributeInfoMenusTest() override
    {
        platform::MainQueue::RunPending();
        document.reset();
        platform::MainQueue::RunPending();
    }

    boost::shared_ptr<FakeVylDocument> object{new FakeVylDocument()};
    std::unique_ptr<Hypertext> document{new Hypertext()};
    SMenu menu;
};

TEST_F(AttributeInfoMenusTest, UserAttributesAppearUnderTheUserHeader)
{
    const AttributeInfo info(document.get());
    info.CreateBasicAttribute("Reviewed", "User", true, Type::kBoolean);
    AttributeInfoMenus::BuildSortMenu(info, menu, false);
    const int header = menu.IndexOf("User");
    // Rows 0 and 1 hold the "don't sort" item and a separator, so the header can't come earlier.
    // It is an assertion because the next checks use the row.
    ASSERT_GE(header, 2);
    EXPECT_FALSE(menu.IsEnabled(header));
    EXPECT_GT(menu.IndexOf("Reviewed"), header);
}

TEST_F(AttributeInfoMenusTest, TheBuiltInSortMenuLeavesOutHTMLAndTheUnfiledAttributes)
{
    AttributeInfoMenus::BuildSortMenu(AttributeInfo(document.get()), menu, false);
    // Finding these two shows that the menu was filled; without that, the absences below would
    // prove nothing.
    EXPECT_TRUE(menu.Has("AccentColor"));
    EXPECT_TRUE(menu.Has("Appearance"));
    for (const char* name :
        {"HTML", "HTMLExportTemplate", "AIM", "RSSChannelTemplate", "RSSItemTemplate", "RSSItemLimit", "ReadCount",
            "Color2", "Internal", "Alias"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(menu.Has(name));
    }
}

TEST_F(AttributeInfoMenusTest, AnInvalidFacadeAddsNothing)
{
    // The facade wraps a null document. The row added first shows that the call neither adds rows
    // nor clears those already there.
    const AttributeInfo info(static_cast<Hypertext*>(nullptr));
    menu.Add("Kept");
    AttributeInfoMenus::AddAttributesToMenu(info, menu, false);
    EXPECT_EQ(menu.GetCount(), 1);
}

} // namespace
