// The link-type table's menus: declared with the table, defined here so the
// model core never sees Qt.
#include "foundation/ui/SMenu.h"
#include "model/links/LinkTypes.h"

void LinkTypes::BuildMenu(SMenu* menu, std::string_view current) const
{
    if (!menu)
        return;
    menu->Clear();
    for (const auto& [name, type] : *this)
        menu->Add(name);
    const int selected = menu->IndexOf(current);
    menu->SetCurrentItem(selected < 0 ? 0 : selected);
}

void LinkTypes::BuildMenu(QComboBox* popup, std::string_view current) const
{
    if (!popup)
        return;
    SMenu menu(popup);
    BuildMenu(&menu, current);
}
