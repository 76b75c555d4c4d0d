/*
 * Checks two wrappers over Qt menus: SMenu around a QComboBox, and ContextualMenu around a QMenu.
 * The fixtures keep the raw Qt widget beside its wrapper, so a test can act through one and look
 * at the result through the other. The popup has a selection and keeps titles unique on Add; the
 * context menu has no selection, lets titles repeat and gives its items action names. Both treat
 * an index outside the items as nothing to do, or answer with an empty value.
 */
#include "foundation/ui/SMenu.h"

#include "tests/support/LogCapture.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QStandardItemModel>

#include <string>
#include <vector>

namespace {

// Goes through GetCount and GetString, so one comparison checks number, order and titles together,
// for either kind of menu.
std::vector<std::string> Titles(const SMenu& menu)
{
    std::vector<std::string> titles;
    for (int i = 0; i < menu.GetCount(); ++i)
        titles.push_back(menu.GetString(i));
    return titles;
}

class PopupMenu : public testing::Test {
protected:
    // Members are built in this order, and it has to stay: Qt needs the application before the
    // first widget, and menu takes the combo made just above it.
    QApplication& app = EnsureQtApp();
    QComboBox* combo = new QComboBox; // owned by the wrapper, having no parent
    SMenu menu{combo};
};

TEST_F(PopupMenu, AddKeepsTitlesUniqueAndAppendsLast)
{
    menu.Add("A");
    menu.Add("B");
    // The second "A" takes the place of the first but goes to the end, so A, B becomes B, A.
    menu.Add("A");
    EXPECT_EQ(Titles(menu), (std::vector<std::string>{"B", "A"}));
    menu.AddAllowingDuplicates("A");
    EXPECT_EQ(Titles(menu), (std::vector<std::string>{"B", "A", "A"}));
    // Insert drops one earlier "A", not both: B, A, A loses one and becomes B, A, and the new
    // title in front gives A, B, A.
    menu.Insert("A", 0);
    EXPECT_EQ(Titles(menu), (std::vector<std::string>{"A", "B", "A"}));
    menu.AddSeparator();
    EXPECT_EQ(menu.GetCount(), 4);
}

TEST_F(PopupMenu, AddWithActionIsRefusedAndLogged)
{
    // The capture has to exist before the call whose line it should catch. The size is then
    // checked with ASSERT, because reading Lines()[0] from an empty log would be undefined.
    const LogCapture log;
    menu.Add("A", "pick:");
    EXPECT_EQ(menu.GetCount(), 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("Add(msg,SEL) is not supported"), std::string::npos);
}

TEST_F(PopupMenu, LookupsByIndexAndTitle)
{
    EXPECT_FALSE(menu.Has("A"));
    menu.Add("Alpha");
    menu.Add("Beta é");
    EXPECT_EQ(menu.GetString(1), "Beta é");
    // GetCount() is the first index past the end, the nearest one that must give an empty string.
    EXPECT_EQ(menu.GetString(menu.GetCount()), "");
    EXPECT_EQ(menu.GetString(-1), "");
    EXPECT_EQ(menu.IndexOf("Beta é"), 1);
    EXPECT_EQ(menu.IndexOf("alpha"), -1);
    EXPECT_TRUE(menu.Has("Alpha"));
    menu.Remove(0);
    EXPECT_EQ(Titles(menu), (std::vector<std::string>{"Beta é"}));
    menu.Clear();
    EXPECT_EQ(menu.GetCount(), 0);
    EXPECT_EQ(menu.GetCurrentItem(), -1);
    EXPECT_EQ(menu.Current(), "");
}

TEST_F(PopupMenu, SelectionByTitleIndexAndIdentifier)
{
    for (const char* title : {"Red", "Green", "Blue"})
        menu.Add(title);
    // The identifier is put straight on the combo's item under the role that the wrapper reads.
    // Row 2 is Blue; the other two items stay without one, which is why Green answers with an
    // empty identifier below.
    combo->setItemData(2, QStringLiteral("blue-id"), SMenu::kIdentifierRole);

    menu.Select("Green");
    EXPECT_EQ(menu.GetCurrentItem(), 1);
    EXPECT_EQ(menu.Current(), "Green");
    // An unknown title or identifier leaves the selection where it was instead of clearing it.
    menu.Select("Purple");
    EXPECT_EQ(menu.Current(), "Green");
    menu.SelectByIdentifier("nobody");
    EXPECT_EQ(menu.Current(), "Green");
    EXPECT_EQ(menu.NSCurrentIdentifier(), "");
    menu.SelectByIdentifier("blue-id");
    EXPECT_EQ(menu.Current(), "Blue");
    EXPECT_EQ(menu.NSCurrentIdentifier(), "blue-id");
    menu.SetCurrentItem(0);
    EXPECT_EQ(menu.NSCurrent(), QStringLiteral("Red"));
}

TEST_F(PopupMenu, ClickSendsTheChoiceOfTheSelectedItem)
{
    menu.Add("One");
    menu.Add("Two");
    menu.SetCurrentItem(1);
    std::vector<int> chosen;
    // QComboBox sends activated for a user's choice, not for a change of index made by code, so
    // the one entry expected here must come from Click.
    QObject::connect(combo, &QComboBox::activated, [&](int index) { chosen.push_back(index); });
    menu.Click();
    EXPECT_EQ(chosen, std::vector<int>{1});
}

TEST_F(PopupMenu, EnablingIgnoresIndexesOutsideTheItems)
{
    menu.Add("A");
    menu.Add("B");
    EXPECT_TRUE(menu.IsEnabled(1));
    menu.Disable(1);
    EXPECT_FALSE(menu.IsEnabled(1));
    EXPECT_TRUE(menu.IsEnabled(0));
    menu.Enable(1, true);
    EXPECT_TRUE(menu.IsEnabled(1));
    // Item 0 is checked afterwards so that -1 cannot have been taken for the first item.
    menu.Enable(-1, false);
    menu.Enable(5, false);
    EXPECT_TRUE(menu.IsEnabled(0));
    EXPECT_FALSE(menu.IsEnabled(5));
}

// Each style starts again from the plain title: the later one replaces the earlier.
TEST_F(PopupMenu, StylesReplaceEachOther)
{
    menu.Add("Styled");
    // A QComboBox uses a QStandardItemModel unless given another model, so the cast succeeds. The
    // item pointer is kept across the calls below, which relies on styles changing the item in
    // place rather than replacing it.
    auto* model = qobject_cast<QStandardItemModel*>(combo->model());
    const QStandardItem* item = model->item(0);

    menu.Italic(0);
    EXPECT_TRUE(item->font().italic());
    menu.Red(0);
    EXPECT_FALSE(item->font().italic());
    EXPECT_EQ(item->foreground().color(), QColor(Qt::red));
    menu.Strikeout(0);
    EXPECT_TRUE(item->font().strikeOut());
    // Looks at the raw role, because foreground() would give a default brush for an item without a
    // colour. An invalid value shows that the red was removed, not merely painted over.
    EXPECT_FALSE(item->data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(menu.GetString(0), "Styled");
}

TEST_F(PopupMenu, TagsAndIconsReachTheItems)
{
    menu.Add("A");
    // The value needs more than 32 bits, so a tag squeezed through an int on the way would come
    // back wrong.
    menu.SetTag(0, int64_t{1} << 40);
    EXPECT_EQ(combo->itemData(0, Qt::UserRole).toLongLong(), int64_t{1} << 40);
    menu.SetTag(3, 7); // outside: nothing
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::green);
    menu.SetIcon(0, QIcon(pixmap));
    EXPECT_FALSE(combo->itemIcon(0).isNull());
}

TEST(SMenuOwnership, AWrapperOwnsOnlyAWidgetWithoutParent)
{
    EnsureQtApp();
    // A QPointer turns null when its object is deleted, so it can be asked after the wrappers are
    // gone. The first wrapper deletes its parentless combo at the end of the block; the second
    // leaves its combo to the window.
    QPointer<QComboBox> loose = new QComboBox;
    QWidget window;
    QPointer<QComboBox> placed = new QComboBox(&window);
    {
        SMenu first(loose);
        SMenu second(placed);
    }
    EXPECT_TRUE(loose.isNull());
    EXPECT_FALSE(placed.isNull());
}

class ContextMenu : public testing::Test {
protected:
    // An item without the property gives an invalid variant, which becomes an empty string. That
    // is how the tests see that an item has no action.
    static QString ActionOf(const QAction* item) { return item->property(SMenu::kActionProperty).toString(); }

    QApplication& app = EnsureQtApp();
    QMenu* qmenu = new QMenu; // owned by the wrapper
    ContextualMenu menu{qmenu};
};

TEST_F(ContextMenu, HasNoSelectionAndIgnoresSelectAndClick)
{
    for (const char* title : {"A", "B", "C"})
        menu.Add(title);
    menu.Select("B");
    menu.Click();
    // Here 0 does not mean that "A" is selected: a context menu answers 0 and gives an empty
    // title, where an emptied popup answers -1.
    EXPECT_EQ(menu.GetCurrentItem(), 0);
    EXPECT_EQ(menu.Current(), "");
    EXPECT_TRUE(menu.NSCurrent().isEmpty());
    EXPECT_EQ(menu.NSCurrentIdentifier(), "");
}

TEST_F(ContextMenu, SetCurrentItemChecksWithoutUncheckingOthers)
{
    for (const char* title : {"A", "B", "C"})
        menu.Add(title);
    menu.SetCurrentItem(0);
    // Unlike in the popup, this adds a check mark, so item 0 keeps the one it got from the call
    // before.
    menu.SetCurrentItem(2);
    const QList<QAction*> items = qmenu->actions();
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_FALSE(items[1]->isChecked());
    EXPECT_TRUE(items[2]->isChecked());
}

TEST_F(ContextMenu, ItemsCarryTheCurrentActionButInsertedOnesNone)
{
    menu.Add("Default");
    // SetSelector counts for later Add calls and leaves "Default" with the action it already had.
    // An action passed to Add overrides it for that item, and Insert sets none. Index 1 puts
    // "Inserted" before "Chosen", while 99 is past the end and appends.
    menu.SetSelector("openPrototype:");
    menu.Add("Chosen");
    menu.Add("Explicit", "makeLink:");
    menu.Insert("Inserted", 1);
    menu.Insert("Past the end", 99);
    EXPECT_EQ(Titles(menu),
        (std::vector<std::string>{"Default", "Inserted", "Chosen", "Explicit", "Past the end"}));
    const QList<QAction*> items = qmenu->actions();
    EXPECT_EQ(ActionOf(items[0]), QStringLiteral("contextual:"));
    EXPECT_EQ(ActionOf(items[1]), QString());
    EXPECT_EQ(ActionOf(items[2]), QStringLiteral("openPrototype:"));
    EXPECT_EQ(ActionOf(items[3]), QStringLiteral("makeLink:"));
    EXPECT_EQ(ActionOf(items[4]), QString());
}

TEST_F(ContextMenu, TitlesAreKeptAsGivenAndMayRepeat)
{
    EXPECT_FALSE(menu.Has("A"));
    // Qt reads & in an action's text as the mark of a shortcut key, so a title with one must still
    // be read back and found exactly as given.
    menu.Add("Salt & Pepper");
    menu.AddAllowingDuplicates("Salt & Pepper");
    menu.AddSeparator();
    menu.Add("Z");
    EXPECT_EQ(menu.GetCount(), 4);
    EXPECT_EQ(menu.GetString(1), "Salt & Pepper");
    EXPECT_EQ(menu.IndexOf("Salt & Pepper"), 0);
    // The separator takes up an index of its own: two equal titles and the separator come first,
    // so "Z" is at 3, and at 2 once the first title is removed.
    EXPECT_EQ(menu.IndexOf("Z"), 3);
    menu.Remove(0);
    EXPECT_EQ(menu.IndexOf("Z"), 2);
    menu.Clear();
    EXPECT_EQ(menu.GetCount(), 0);
}

TEST_F(ContextMenu, EnablingStylingAndIndexesOutsideTheItems)
{
    menu.Add("A");
    menu.Disable(0);
    EXPECT_FALSE(menu.IsEnabled(0));
    menu.Italic(0);
    EXPECT_TRUE(qmenu->actions()[0]->font().italic());
    menu.Red(0); // a popup style: nothing on a menu
    menu.Strikeout(0); // likewise
    EXPECT_TRUE(qmenu->actions()[0]->font().italic());
    EXPECT_EQ(menu.GetString(7), "");
    EXPECT_FALSE(menu.IsEnabled(7));
    menu.Enable(7, true);
    menu.SetCurrentItem(-1);
    menu.Remove(7);
    EXPECT_EQ(menu.GetCount(), 1);
    EXPECT_EQ(menu.GetMenu(), qmenu);
    EXPECT_EQ(menu.GetPopup(), nullptr);
}

} // namespace
