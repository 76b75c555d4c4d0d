#pragma once

#include <string_view>

class Attribute;
class Props;
class SMenu;

// The attribute menus of the interface, filled from a document's registry: the sort
// menu of every attribute by category, one category's attributes, the categories,
// and the date attributes. The registry itself stays free of interface types.
class PropsMenus {
public:
    // The sort menu: "don’t sort", a separator, then every attribute; the selected
    // index survives the rebuild.
    static void BuildMenu(const Props& props, SMenu& menu, bool editableOnly);
    // The shown attributes of one category; the selected item survives when it is
    // still in place.
    static void BuildMenu(const Props& props, SMenu& menu, std::string_view category);
    // A literal category name would otherwise choose the flag form.
    static void BuildMenu(const Props& props, SMenu& menu, const char* category)
    {
        BuildMenu(props, menu, std::string_view(category));
    }
    // As above, numbers only.
    static void BuildMenuNumeric(const Props& props, SMenu& menu, std::string_view category);
    // The user attributes under a disabled "User" header, then the system attributes
    // by category ("HTML" left out). With editableOnly, the system part is a flat list
    // of editable attributes.
    static void AddAllToMenu(const Props& props, SMenu& menu, bool editableOnly);
    // The name; a category header disabled, a deprecated attribute struck through.
    static void AddToMenu(SMenu& menu, const Attribute& attribute);
    // Fills an empty menu with the categories, "User" last; a filled menu is left alone.
    static void BuildCategoriesMenu(const Props& props, SMenu& menu);
    // Every shown date attribute, the named one selected.
    static void BuildDateMenu(const Props& props, SMenu& menu, std::string_view selected);

private:
    static void BuildMenuImpl(const Props& props, SMenu& menu, std::string_view category, bool numericOnly);
    // Adds the attributes beneath top in preorder, passing over subtrees that are not
    // shown in the editor or are excluded.
    static void AddSubtree(const Props& props, SMenu& menu, const Attribute& top, bool editableOnly);
};
