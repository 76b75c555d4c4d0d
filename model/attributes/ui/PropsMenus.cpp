/*
 * Turns a document's attribute registry into menu entries. The category menus share one routine
 * that lists direct children, while the sort menu walks whole subtrees recursively and marks
 * categories as disabled headers. Rebuilding clears a menu and with it the selection, so the
 * selection is read first and put back last. Styling calls address the entry just added, so they
 * must directly follow its Add.
 */
#include "model/attributes/ui/PropsMenus.h"

#include "foundation/ui/SMenu.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/Props.h"

#include <string>
#include <vector>

namespace {

constexpr std::string_view kSystem = "System";
constexpr std::string_view kUser = "User";
// The export settings of "HTML" are not offered where attributes are picked.
constexpr std::string_view kHTML = "HTML";
constexpr std::string_view kDontSort = "don\u2019t sort";

// The filter for the category and date menus. AddSubtree tests the same properties separately,
// because there they differ in whether the children are still visited.
bool Shown(const Attribute& attribute)
{
    return attribute.IsValid() && !attribute.IsHidden() && attribute.VisibleInEditor();
}

// The index of the entry added last; on an empty menu it is -1, so call it only after an Add.
int LastIndex(const SMenu& menu) { return menu.GetCount() - 1; }

} // namespace

void PropsMenus::BuildMenu(const Props& props, SMenu& menu, bool editableOnly)
{
    const int selected = menu.GetCurrentItem();
    menu.Clear();
    menu.Add(kDontSort);
    menu.AddSeparator();
    AddAllToMenu(props, menu, editableOnly);
    // The index is put back without comparing titles, unlike in the category menu.
    menu.SetCurrentItem(selected);
}

void PropsMenus::BuildMenu(const Props& props, SMenu& menu, std::string_view category)
{
    BuildMenuImpl(props, menu, category, false);
}

void PropsMenus::BuildMenuNumeric(const Props& props, SMenu& menu, std::string_view category)
{
    BuildMenuImpl(props, menu, category, true);
}

void PropsMenus::BuildMenuImpl(const Props& props, SMenu& menu, std::string_view category, bool numericOnly)
{
    const int selected = menu.GetCurrentItem();
    // The title is copied before Clear removes it. It is what tells later whether the same
    // attribute still sits at that index.
    const std::string title = selected > 0 ? menu.GetString(selected) : std::string();
    const auto listed = [numericOnly](const Attribute& attribute) {
        return Shown(attribute) && (!numericOnly || attribute.IsNumber());
    };
    const std::vector<Attribute*> children = props.Children(props.GetAttribute(category), listed);

    menu.Clear();
    for (const Attribute* attribute : children) {
        menu.Add(attribute->Name());
        // Deprecation wins over being read-only: an attribute that is both is struck through and
        // not italic.
        if (attribute->IsDeprecated())
            menu.Strikeout(LastIndex(menu));
        else if (!attribute->IsEditable())
            menu.Italic(LastIndex(menu));
    }
    // Restored only when index and title both still match. With entry 3 selected and three entries
    // after the rebuild, 3 < 3 fails and nothing is selected here. Index 0 is never restored by
    // this routine.
    if (selected > 0 && selected < menu.GetCount() && menu.GetString(selected) == title)
        menu.SetCurrentItem(selected);
}

void PropsMenus::AddAllToMenu(const Props& props, SMenu& menu, bool editableOnly)
{
    const Attribute* user = props.GetAttribute(kUser);
    // The result is used without a null test, so this relies on GetAttribute returning an invalid
    // attribute for an unknown name. The header and separator appear only when there are user
    // attributes.
    if (user->IsValid() && user->HasChildren()) {
        menu.Add(kUser);
        menu.Disable(LastIndex(menu));
        AddSubtree(props, menu, *user, editableOnly);
        menu.AddSeparator();
    }
    // Only the system subtree: definitions filed under an unknown parent hang beneath
    // the null attribute and belong in no menu.
    const Attribute* system = props.GetAttribute(kSystem);
    if (system->IsValid())
        AddSubtree(props, menu, *system, editableOnly);
}

void PropsMenus::AddSubtree(const Props& props, SMenu& menu, const Attribute& top, bool editableOnly)
{
    for (const Attribute* attribute : props.Children(&top)) {
        // This skips the whole subtree, as does the test for the export category below it. An
        // attribute that is merely hidden, or read-only under editableOnly, loses its own entry
        // but its children are still visited.
        if (!attribute->VisibleInEditor())
            continue;
        if (attribute->IsAttributeCategory() && attribute->NameView() == kHTML)
            continue;
        const bool listed = attribute->IsValid() && !attribute->IsHidden();
        if (listed && (!editableOnly || attribute->IsEditable()))
            AddToMenu(menu, *attribute);
        AddSubtree(props, menu, *attribute, editableOnly);
    }
}

void PropsMenus::AddToMenu(SMenu& menu, const Attribute& attribute)
{
    menu.Add(attribute.Name());
    // The category test comes first, so a deprecated category is a disabled header and is not
    // struck through.
    if (attribute.IsAttributeCategory())
        menu.Disable(LastIndex(menu));
    else if (attribute.IsDeprecated())
        menu.Strikeout(LastIndex(menu));
}

void PropsMenus::BuildCategoriesMenu(const Props& props, SMenu& menu)
{
    // Filling again would repeat the categories, since nothing here clears the menu.
    if (menu.GetCount() > 0)
        return;
    for (const std::string& category : props.Categories())
        menu.Add(category);
}

void PropsMenus::BuildDateMenu(const Props& props, SMenu& menu, std::string_view selected)
{
    menu.Clear();
    const auto dated = [](const Attribute& attribute) { return Shown(attribute) && attribute.IsDate(); };
    // The search starts at the root, so dates of user and system attributes alike are found, at
    // whatever depth.
    for (const Attribute* attribute : props.Descendants(props.Root(), dated))
        menu.Add(attribute->Name());
    // Selection is by name and needs the entries in place, so it comes last.
    menu.Select(selected);
}
