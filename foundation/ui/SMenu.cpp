/*
 * Gives two Qt widgets a similar menu interface: SMenu works on a QComboBox and ContextualMenu on
 * a QMenu. Items are addressed by a zero-based index, which ItemAt and ActionAt turn into an item,
 * or into null when the index or the widget is missing. Callers rely on that null to do nothing.
 * Each class deletes its widget only if the widget had no parent when it was handed over. Some
 * operations have empty bodies or fixed answers.
 */
#include "foundation/ui/SMenu.h"

#include "graphics/ui/QtImage.h"
#include "platform/log/Log.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QStandardItemModel>

namespace {

// Passes the length because a string_view need not end in a zero.
QString ToQt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQt(const QString& text) { return text.toStdString(); }

// A menu item's text treats "&" as a mnemonic mark; titles are shown as given.
QString MenuText(std::string_view title)
{
    return ToQt(title).replace(QLatin1Char('&'), QLatin1String("&&"));
}

// Undoes MenuText, so "Cut && Paste" in the menu compares and reads back as "Cut & Paste". The
// replacement is made on a copy, leaving the item alone.
QString TitleOf(const QAction& item)
{
    return QString(item.text()).replace(QLatin1String("&&"), QLatin1String("&"));
}

// An image of another class gives a null icon, which the SetIcon methods take as a reason to keep
// the item's present icon.
QIcon IconOf(const SImage& image)
{
    const auto* qtImage = dynamic_cast<const QtImage*>(&image);
    if (qtImage == nullptr)
        return {};
    return QIcon(QPixmap::fromImage(qtImage->Image()));
}

// Takes a 64-bit index so that SetTag can check it before narrowing it to int.
bool IsIndexIn(int64_t index, int count) { return index >= 0 && index < count; }

} // namespace

// Ownership is settled here once; a popup with a parent is left for that parent to delete.
SMenu::SMenu(QComboBox* popup) : popup(popup), ownsPopup(popup != nullptr && popup->parent() == nullptr) {}

SMenu::~SMenu()
{
    if (ownsPopup)
        delete popup.data();
}

QStandardItem* SMenu::ItemAt(int index) const
{
    if (popup == nullptr || !IsIndexIn(index, popup->count()))
        return nullptr;
    // Per-item state needs a QStandardItemModel, which a QComboBox has by default. With another
    // kind of model, styling, icons and Enable have no effect and IsEnabled gives false.
    auto* model = qobject_cast<QStandardItemModel*>(popup->model());
    return model == nullptr ? nullptr : model->item(index);
}

void SMenu::Clear()
{
    if (popup != nullptr)
        popup->clear();
}

void SMenu::Add(std::string_view title)
{
    if (popup == nullptr)
        return;
    // Removing the old entry keeps titles unique and moves a repeated one to the end: adding A to
    // A, B gives B, A.
    if (const int old = IndexOf(title); old >= 0)
        popup->removeItem(old);
    popup->addItem(ToQt(title));
}

void SMenu::Add(std::string_view, const Action&)
{
    platform::Log::Write("SMenu", "Add(msg,SEL) is not supported");
}

void SMenu::AddAllowingDuplicates(std::string_view title)
{
    if (popup != nullptr)
        popup->addItem(ToQt(title));
}

void SMenu::Select(std::string_view title)
{
    // An unknown title leaves the selection as it was.
    if (const int index = IndexOf(title); index >= 0)
        popup->setCurrentIndex(index);
}

void SMenu::SelectByIdentifier(std::string_view identifier)
{
    if (popup == nullptr)
        return;
    // Identifiers live under their own role, apart from the tags that SetTag keeps under
    // Qt::UserRole.
    const int index = popup->findData(ToQt(identifier), kIdentifierRole, Qt::MatchExactly);
    if (index >= 0)
        popup->setCurrentIndex(index);
}

int SMenu::GetCount() const { return popup == nullptr ? 0 : popup->count(); }

int SMenu::GetCurrentItem() const { return popup == nullptr ? -1 : popup->currentIndex(); }

std::string SMenu::Current() const { return FromQt(NSCurrent()); }

QString SMenu::NSCurrent() const { return popup == nullptr ? QString() : popup->currentText(); }

std::string SMenu::NSCurrentIdentifier() const
{
    if (popup == nullptr)
        return {};
    return FromQt(popup->currentData(kIdentifierRole).toString());
}

std::string SMenu::GetString(int index) const
{
    if (popup == nullptr || !IsIndexIn(index, popup->count()))
        return {};
    return FromQt(popup->itemText(index));
}

int SMenu::IndexOf(std::string_view title) const
{
    if (popup == nullptr)
        return -1;
    return popup->findText(ToQt(title), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void SMenu::Insert(std::string_view title, int index)
{
    if (popup == nullptr)
        return;
    // The old entry goes first, so index counts in the shortened list: inserting A at 2 into A, B,
    // C gives B, C, A.
    if (const int old = IndexOf(title); old >= 0)
        popup->removeItem(old);
    popup->insertItem(index, ToQt(title));
}

void SMenu::Remove(int index)
{
    if (popup != nullptr && IsIndexIn(index, popup->count()))
        popup->removeItem(index);
}

void SMenu::AddSeparator()
{
    // The separator takes up an index of its own and is included in GetCount.
    if (popup != nullptr)
        popup->insertSeparator(popup->count());
}

void SMenu::SetIcon(int index, const SImage& image)
{
    if (const QIcon icon = IconOf(image); !icon.isNull())
        SetIcon(index, icon);
}

void SMenu::SetIcon(int index, const QIcon& image)
{
    if (QStandardItem* item = ItemAt(index))
        item->setIcon(image);
}

void SMenu::SetTag(int64_t index, int64_t tag)
{
    if (popup != nullptr && IsIndexIn(index, popup->count()))
        popup->setItemData(static_cast<int>(index), QVariant::fromValue<qlonglong>(tag), Qt::UserRole);
}

void SMenu::SetCurrentItem(int index)
{
    if (popup != nullptr && IsIndexIn(index, popup->count()))
        popup->setCurrentIndex(index);
}

void SMenu::SetText(int, std::string_view) {}

void SMenu::Enable(int index, bool on)
{
    if (QStandardItem* item = ItemAt(index))
        item->setEnabled(on);
}

bool SMenu::IsEnabled(int index) const
{
    const QStandardItem* item = ItemAt(index);
    return item != nullptr && item->isEnabled();
}

void SMenu::Click()
{
    // Changing the index from code does not send activated, so the signal is sent by hand to reach
    // the handlers of a user's choice.
    if (popup != nullptr)
        emit popup->activated(popup->currentIndex());
}

// Italic, Red and Strikeout replace one another: each clears or overwrites what the others set, so
// the last call decides the look.
void SMenu::Italic(int index)
{
    QStandardItem* item = ItemAt(index);
    if (item == nullptr)
        return;
    // Reading the popup's font needs no null check, since ItemAt gives an item only when there is
    // a popup.
    QFont font = popup->font();
    font.setItalic(true);
    item->setData(QVariant(), Qt::ForegroundRole);
    item->setFont(font);
}

void SMenu::Red(int index)
{
    QStandardItem* item = ItemAt(index);
    if (item == nullptr)
        return;
    item->setData(QVariant(), Qt::FontRole);
    item->setForeground(QColor(Qt::red));
}

void SMenu::Strikeout(int index)
{
    QStandardItem* item = ItemAt(index);
    if (item == nullptr)
        return;
    QFont font = popup->font();
    font.setStrikeOut(true);
    item->setData(QVariant(), Qt::ForegroundRole);
    item->setFont(font);
}

void SMenu::SetSelector(const Action&) {}

void SMenu::AutoenableItems(bool on)
{
    // Only records the flag as a property; no item is enabled or disabled here.
    if (popup != nullptr)
        popup->setProperty(kAutoenablesProperty, on);
}

QMenu* SMenu::GetMenu() const { return nullptr; }

QComboBox* SMenu::GetPopup() const { return popup; }

ContextualMenu::ContextualMenu(QMenu* menu)
    : menu(menu), ownsMenu(menu != nullptr && menu->parent() == nullptr)
{
}

ContextualMenu::~ContextualMenu()
{
    if (ownsMenu)
        delete menu.data();
}

// Separators are actions too, so they count in the index.
QAction* ContextualMenu::ActionAt(int index) const
{
    if (menu == nullptr)
        return nullptr;
    const QList<QAction*> items = menu->actions();
    return IsIndexIn(index, static_cast<int>(items.size())) ? items[index] : nullptr;
}

QAction* ContextualMenu::Append(std::string_view title, const Action& itemAction)
{
    if (menu == nullptr)
        return nullptr;
    QAction* item = menu->addAction(MenuText(title));
    // The action is kept on the item as a text property; no signal is connected here.
    item->setProperty(kActionProperty, ToQt(itemAction));
    return item;
}

void ContextualMenu::Clear()
{
    if (menu != nullptr)
        menu->clear();
}

// Uses the action last given to SetSelector. Unlike SMenu, this does not look for an earlier item
// with the same title.
void ContextualMenu::Add(std::string_view title) { Append(title, action); }

void ContextualMenu::Add(std::string_view title, const Action& itemAction) { Append(title, itemAction); }

void ContextualMenu::AddAllowingDuplicates(std::string_view title) { Add(title); }

void ContextualMenu::Select(std::string_view) {}

int ContextualMenu::GetCount() const
{
    return menu == nullptr ? 0 : static_cast<int>(menu->actions().size());
}

int ContextualMenu::GetCurrentItem() const { return 0; }

std::string ContextualMenu::Current() const { return {}; }

QString ContextualMenu::NSCurrent() const { return QString(QLatin1String("")); }

std::string ContextualMenu::GetString(int index) const
{
    const QAction* item = ActionAt(index);
    return item == nullptr ? std::string() : FromQt(TitleOf(*item));
}

int ContextualMenu::IndexOf(std::string_view title) const
{
    if (menu == nullptr)
        return -1;
    const QString wanted = ToQt(title);
    const QList<QAction*> items = menu->actions();
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Separators are passed over, so an empty title cannot match one, yet they still count in
        // the index returned.
        if (!items[i]->isSeparator() && TitleOf(*items[i]) == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

void ContextualMenu::Insert(std::string_view title, int index)
{
    if (menu == nullptr)
        return;
    auto* item = new QAction(MenuText(title), menu);
    // A negative index also makes ActionAt return null, and so appends.
    menu->insertAction(ActionAt(index), item); // past the end: appended
}

void ContextualMenu::Remove(int index)
{
    if (QAction* item = ActionAt(index)) {
        // removeAction only detaches the item. It is deleted only if this menu is its parent, and
        // later, from the event loop, so that a signal it may be sending can finish.
        menu->removeAction(item);
        if (item->parent() == menu)
            item->deleteLater();
    }
}

void ContextualMenu::AddSeparator()
{
    if (menu != nullptr)
        menu->addSeparator();
}

void ContextualMenu::SetIcon(int index, const SImage& image)
{
    if (const QIcon icon = IconOf(image); !icon.isNull())
        SetIcon(index, icon);
}

void ContextualMenu::SetIcon(int index, const QIcon& image)
{
    if (QAction* item = ActionAt(index))
        item->setIcon(image);
}

void ContextualMenu::SetTag(int64_t index, int64_t tag)
{
    // Checked before the cast, since an index of 4294967296 would otherwise narrow to 0 and tag
    // the first item.
    if (index > INT32_MAX)
        return;
    if (QAction* item = ActionAt(static_cast<int>(index)))
        item->setData(QVariant::fromValue<qlonglong>(tag));
}

void ContextualMenu::SetCurrentItem(int index)
{
    if (QAction* item = ActionAt(index)) {
        // An action ignores setChecked until it is checkable, so this order matters.
        item->setCheckable(true);
        item->setChecked(true);
    }
}

void ContextualMenu::SetText(int, std::string_view) {}

void ContextualMenu::Enable(int index, bool on)
{
    if (QAction* item = ActionAt(index))
        item->setEnabled(on);
}

bool ContextualMenu::IsEnabled(int index) const
{
    const QAction* item = ActionAt(index);
    return item != nullptr && item->isEnabled();
}

void ContextualMenu::Click() {}

void ContextualMenu::Italic(int index)
{
    QAction* item = ActionAt(index);
    if (item == nullptr)
        return;
    QFont font = menu->font();
    font.setItalic(true);
    item->setFont(font);
}

// Affects only items added afterwards by title alone; existing items keep the action stored on
// them.
void ContextualMenu::SetSelector(const Action& newAction) { action = newAction; }

void ContextualMenu::AutoenableItems(bool on)
{
    if (menu != nullptr)
        menu->setProperty(kAutoenablesProperty, on);
}

QMenu* ContextualMenu::GetMenu() const { return menu; }

QComboBox* ContextualMenu::GetPopup() const { return nullptr; }
