/*
 * Fills popups and menus with a colour table's names, each beside a swatch drawn from that table.
 * Two small adapters give QComboBox and QMenu the same calls, so the templates AddMenu and
 * AddColors serve both. The public functions choose the adapter and whether hidden colours are
 * included.
 */
#include "graphics/ui/ColorMenus.h"

#include "graphics/ColorSwatch.h"
#include "graphics/Colors.h"
#include "graphics/StDC.h"
#include "graphics/ui/QuartzDC.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>

#include <cmath>

namespace {

// The items of a popup: adding a title that is there already moves it to the end.
struct PopupItems {
    QComboBox& popup;
    void Clear() { popup.clear(); }
    void Add(const QString& title, const QIcon& icon = {})
    {
        // A table colour named "custom" would therefore remove the fixed item above the separator
        // and stand among the colours.
        if (const int existing = popup.findText(title); existing >= 0)
            popup.removeItem(existing);
        popup.addItem(icon, title);
    }
    void AddSeparator() { popup.insertSeparator(popup.count()); }
};

struct MenuItems {
    QMenu& menu;
    void Clear() { menu.clear(); }
    void Add(const QString& title, const QIcon& icon = {}) { menu.addAction(icon, title); }
    void AddSeparator() { menu.addSeparator(); }
};

// The adapter is passed by value but holds a reference, so its copies fill the same widget.
template <class Items> void AddColors(const Colors& table, Items items, bool includeHidden)
{
    for (const auto& [name, record] : table.Records()) {
        // AddMenu puts "normal" at the top itself.
        if (name == "normal" || (record.hidden && !includeHidden))
            continue;
        items.Add(
            QString::fromStdString(name), QIcon(QPixmap::fromImage(ColorMenus::ColorSwatch(table, name))));
    }
}

template <class Items> void AddMenu(const Colors& table, Items items)
{
    items.Clear();
    items.Add(QStringLiteral("normal"));
    items.Add(QStringLiteral("custom"));
    items.AddSeparator();
    AddColors(table, items, false);
}

} // namespace

QImage ColorMenus::ColorSwatch(const Colors& table, std::string_view expression)
{
    // Without an application object the ratio falls back to 1.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // Rounds up so the picture covers the full swatch: 16 points at ratio 1.3 need 21 pixels. The
    // leading colons reach the global ColorSwatch, which this method's own name would hide.
    const int side = static_cast<int>(std::ceil(::ColorSwatch::kSize * ratio));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage starts with undefined pixels.
    image.fill(Qt::transparent);
    {
        // The inner scope destroys the state, then the context, before the image is returned.
        const StDC dc(QuartzDC::For(&image));
        const StDrawingState state(dc.Get());
        ::ColorSwatch::Draw(*dc.Get(), table, expression);
    }
    return image;
}

void ColorMenus::BuildMenu(const Colors& table, QComboBox& popup) { AddMenu(table, PopupItems{popup}); }
void ColorMenus::BuildMenu(const Colors& table, QMenu& menu) { AddMenu(table, MenuItems{menu}); }

void ColorMenus::BuildMenuOfAllColors(const Colors& table, QComboBox& popup)
{
    BuildMenuOnlyColors(table, popup, true);
}
void ColorMenus::BuildMenuOfAllColors(const Colors& table, QMenu& menu)
{
    BuildMenuOnlyColors(table, menu, true);
}

void ColorMenus::BuildMenuOnlyColors(const Colors& table, QComboBox& popup, bool includeHidden)
{
    AddColors(table, PopupItems{popup}, includeHidden);
}
void ColorMenus::BuildMenuOnlyColors(const Colors& table, QMenu& menu, bool includeHidden)
{
    AddColors(table, MenuItems{menu}, includeHidden);
}
