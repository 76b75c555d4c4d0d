/*
 * Checks the colour menus, swatch images and colour palette built from a small colour table. The
 * fixture fills the table with normal, blue and red, where blue is marked so that the ordinary
 * menu omits it while the menu of all colours includes it. Menus are reduced to lists of titles
 * for comparison, and swatches are checked by single pixels. Popups and plain menus are filled by
 * the same functions but treat existing items and repeated titles differently.
 */
#include "graphics/ui/ColorMenus.h"

#include "graphics/Colors.h"
#include "graphics/ui/ColorPalette.h"
#include "tests/support/QtTestApp.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QMenu>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Titles = std::vector<std::string>;

// "-" stands for a separator.
Titles TitlesOf(const QComboBox& popup)
{
    Titles titles;
    for (int i = 0; i < popup.count(); ++i) {
        // QComboBox has no query for separators; insertSeparator marks the item with this
        // accessible description, so that is what is tested.
        const bool separator = popup.itemData(i, Qt::AccessibleDescriptionRole).toString() == "separator";
        titles.push_back(separator ? "-" : popup.itemText(i).toStdString());
    }
    return titles;
}

Titles TitlesOf(const QMenu& menu)
{
    Titles titles;
    for (const QAction* action : menu.actions())
        titles.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    return titles;
}

// Whether the pixel is the colour, within a small tolerance for antialiasing.
::testing::AssertionResult PixelIs(const QImage& image, int x, int y, QColor expected)
{
    const QColor seen = image.pixelColor(x, y);
    // The differences of all four channels are added up, so the limit of 12 allows 3 in each or 12
    // in one. Alpha is included, which tells transparent from opaque black.
    const int distance = std::abs(seen.red() - expected.red()) + std::abs(seen.green() - expected.green())
        + std::abs(seen.blue() - expected.blue()) + std::abs(seen.alpha() - expected.alpha());
    if (distance <= 12)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << "pixel (" << x << ", " << y << ") is " << seen.name(QColor::HexArgb).toStdString() << ", expected "
        << expected.name(QColor::HexArgb).toStdString();
}

class ColorMenusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs the application object before the first widget, and the tests create popups and
        // menus right away.
        EnsureQtApp();
        table.Add("normal", PColor(0, 0, 0), false);
        table.Add("blue", PColor(0, 0, 65535), true);
        table.Add("red", PColor(65535, 0, 0), false);
    }

    Colors table;
};

TEST_F(ColorMenusTest, APopupGetsNormalCustomAndTheShownColours)
{
    QComboBox popup;
    // An item from earlier use, to show that BuildMenu empties a popup first.
    popup.addItem("left over");
    ColorMenus::BuildMenu(table, popup);
    EXPECT_EQ(TitlesOf(popup), (Titles{"normal", "custom", "-", "red"}));

    // Every colour joins, and a title already there moves to the end.
    ColorMenus::BuildMenuOfAllColors(table, popup);
    EXPECT_EQ(TitlesOf(popup), (Titles{"normal", "custom", "-", "blue", "red"}));
}

TEST_F(ColorMenusTest, AMenuTakesEveryItemItIsGiven)
{
    QMenu menu;
    ColorMenus::BuildMenu(table, menu);
    ColorMenus::BuildMenuOfAllColors(table, menu);
    // Unlike a popup, a menu keeps what it has and accepts repeated titles, so red from the first
    // call stays and appears again after blue.
    EXPECT_EQ(TitlesOf(menu), (Titles{"normal", "custom", "-", "red", "blue", "red"}));
}

TEST_F(ColorMenusTest, EachColourItemShowsItsSwatch)
{
    QComboBox popup;
    ColorMenus::BuildMenu(table, popup);
    // Item 0 is normal, which has no swatch. Item 3 is red, as the custom entry and the separator
    // take places 1 and 2.
    EXPECT_TRUE(popup.itemIcon(0).isNull());
    const QImage swatch = popup.itemIcon(3).pixmap(16, 16).toImage();
    EXPECT_TRUE(PixelIs(swatch, 8, 8, Qt::red));
    EXPECT_TRUE(PixelIs(swatch, 1, 1, Qt::transparent));
}

TEST_F(ColorMenusTest, SwatchesOfResolvedAndTransparentColours)
{
    // The table has no entry of this name: the colour is derived from red, with its channel
    // lowered from 0xff to 0xaa.
    const QImage dark = ColorMenus::ColorSwatch(table, "dark red");
    ASSERT_EQ(dark.size(), QSize(16, 16));
    EXPECT_TRUE(PixelIs(dark, 8, 8, QColor(0xaa, 0, 0)));
    const QColor outline = dark.pixelColor(8, 2); // the black outline, half a pixel above the oval's top
    // The outline covers just part of this pixel, so its alpha gets a lower bound instead of an
    // exact value; the low red shows that it is not the fill.
    EXPECT_GT(outline.alpha(), 0x40);
    EXPECT_LT(outline.red(), 0x20);
    EXPECT_TRUE(PixelIs(dark, 15, 15, Qt::transparent));

    const QImage clear = ColorMenus::ColorSwatch(table, "transparent");
    EXPECT_TRUE(PixelIs(clear, 8, 8, QColor(0, 0, 0))); // on the slash
    EXPECT_TRUE(PixelIs(clear, 10, 5, Qt::transparent)); // inside the oval, off the slash
}

TEST_F(ColorMenusTest, ThePaletteHoldsEveryColourButNormal)
{
    ColorPalette::Publish(table);
    ASSERT_EQ(ColorPalette::Entries().size(), 2u);
    EXPECT_EQ(ColorPalette::Entries()[0].name, "blue");
    EXPECT_EQ(ColorPalette::Entries()[1].color, QColor(Qt::red));
    EXPECT_EQ(QColorDialog::customColor(0), QColor(Qt::blue));
    // Two colours were published, so slot 2 lies past the last one and must be white.
    EXPECT_EQ(QColorDialog::customColor(2), QColor(Qt::white));
}

} // namespace
