#pragma once

#include <string_view>

class AttributeInfo;
class SMenu;

// The attribute facade's menus: each fills the menu from the facade's registry (the
// empty one without a document) through PropsMenus.
class AttributeInfoMenus {
public:
    // One category's attributes.
    static void BuildAttributeMenu(const AttributeInfo& info, SMenu& menu, std::string_view category);
    static void BuildMenu(const AttributeInfo& info, SMenu& menu, std::string_view category);
    static void BuildAttributeMenuNumeric(const AttributeInfo& info, SMenu& menu, std::string_view category);
    // "don’t sort" and every attribute.
    static void BuildSortMenu(const AttributeInfo& info, SMenu& menu, bool editableOnly);
    static void BuildDateMenu(const AttributeInfo& info, SMenu& menu, std::string_view selected);
    static void BuildCategoriesMenu(const AttributeInfo& info, SMenu& menu);
    // Nothing for an invalid facade.
    static void AddAttributesToMenu(const AttributeInfo& info, SMenu& menu, bool editableOnly);
};
