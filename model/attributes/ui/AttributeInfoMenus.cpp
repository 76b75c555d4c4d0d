/*
 * Forwards menu requests made on an attribute facade to PropsMenus, handing over the facade's
 * registry and leaving the filling, ordering and selection to it. No state is kept between calls.
 */
#include "model/attributes/ui/AttributeInfoMenus.h"

#include "model/attributes/AttributeInfo.h"
#include "model/attributes/ui/PropsMenus.h"

void AttributeInfoMenus::BuildAttributeMenu(const AttributeInfo& info, SMenu& menu, std::string_view category)
{
    PropsMenus::BuildMenu(info.AttributeStorage(), menu, category);
}

void AttributeInfoMenus::BuildMenu(const AttributeInfo& info, SMenu& menu, std::string_view category)
{
    // The same menu as BuildAttributeMenu under a second name, so a change there shows in both.
    BuildAttributeMenu(info, menu, category);
}

void AttributeInfoMenus::BuildAttributeMenuNumeric(
    const AttributeInfo& info, SMenu& menu, std::string_view category)
{
    PropsMenus::BuildMenuNumeric(info.AttributeStorage(), menu, category);
}

void AttributeInfoMenus::BuildSortMenu(const AttributeInfo& info, SMenu& menu, bool editableOnly)
{
    // The bool argument picks the sort-menu overload; a category name would pick the one that
    // lists a single category.
    PropsMenus::BuildMenu(info.AttributeStorage(), menu, editableOnly);
}

void AttributeInfoMenus::BuildDateMenu(const AttributeInfo& info, SMenu& menu, std::string_view selected)
{
    PropsMenus::BuildDateMenu(info.AttributeStorage(), menu, selected);
}

void AttributeInfoMenus::BuildCategoriesMenu(const AttributeInfo& info, SMenu& menu)
{
    PropsMenus::BuildCategoriesMenu(info.AttributeStorage(), menu);
}

void AttributeInfoMenus::AddAttributesToMenu(const AttributeInfo& info, SMenu& menu, bool editableOnly)
{
    // Appending stops here for an invalid facade, so what the menu already holds is left as it
    // was.
    if (info.Invalid())
        return;
    PropsMenus::AddAllToMenu(info.AttributeStorage(), menu, editableOnly);
}
