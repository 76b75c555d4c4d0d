#pragma once

#include "app/preferences/PreferenceTextItems.h"

#include <cstddef>
#include <string>
#include <string_view>

class Hypertext;
class TemplateMenu;

// The path of the export template that notes use unless they choose their own.
// A path of 16384 characters or more is neither written (the element keeps only
// its separator) nor taken from a file.
class PreferenceTemplateItem : public PreferenceStringItem {
public:
    static constexpr std::size_t kMaxLength = 16384;

    PreferenceTemplateItem(std::string* member, std::string name)
        : PreferenceStringItem(member, std::move(name))
    {
    }

    void FromXML(std::string_view text) override;
    void PutValue(std::ostream& stream) const override;

    // Whether the document holds a template note at that path; false without one.
    virtual bool TemplateNoteExists(const Hypertext* document, std::string_view path) const;
    virtual void ChooseTemplate(std::string_view path) { *member_ = path; }
    // The note attribute by which a note chooses its own template of this kind.
    virtual std::string GetAttribute() const { return "HTMLExportTemplate"; }
    // The template menus are built from the template notes alone.
    virtual void UpdateMenu(TemplateMenu*) {}
    virtual bool HasExternalTemplates() const { return false; }
};

// The path of the default text export template.
class PreferenceTextTemplateItem : public PreferenceTemplateItem {
public:
    PreferenceTextTemplateItem(std::string* member, std::string name)
        : PreferenceTemplateItem(member, std::move(name))
    {
    }

    std::string GetAttribute() const override { return "TextExportTemplate"; }
    // True without a document; else whether the document's preferences name a
    // text export template.
    bool HasExternalTemplates() const override;
};
