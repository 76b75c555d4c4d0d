/*
 * Guards template paths by length on both reading and writing, and answers template questions
 * through HypertextServices.
 */
#include "app/preferences/PreferenceTemplateItems.h"

#include "app/preferences/HypertextServices.h"
#include "app/preferences/Prefs.h"

void PreferenceTemplateItem::FromXML(std::string_view text)
{
    if (text.empty())
        return;
    const std::string_view path = AfterSeparator(text);
    // A path that is too long leaves the member as it was; 16383 characters is the longest
    // accepted.
    if (path.size() < kMaxLength)
        *member_ = path;
}

void PreferenceTemplateItem::PutValue(std::ostream& stream) const
{
    if (member_->size() < kMaxLength)
        PreferenceStringItem::PutValue(stream);
}

bool PreferenceTemplateItem::TemplateNoteExists(const Hypertext* document, std::string_view path) const
{
    return HypertextServices::TemplateNoteExists(document, path);
}

// Depends on the document set through ForHypertext; a document without preferences gives false.
bool PreferenceTextTemplateItem::HasExternalTemplates() const
{
    const Hypertext* document = GetHypertext();
    if (!document)
        return true;
    const Prefs* prefs = HypertextServices::GetPreferences(document);
    return prefs && !prefs->exportTextTemplatePath.empty();
}
