/*
 * Holds one process-wide set of document callbacks and wraps each in a static function. A wrapper
 * fetches the set through Get and calls its callback only when both the document and the callback
 * are present. Otherwise it returns a fallback or does nothing.
 */
#include "app/preferences/HypertextServices.h"

#include <utility>

namespace {

// Installed once at start-up on the main thread, before any reader runs.
HypertextServices& Installed()
{
    // Built on the first call with every callback empty, so a wrapper used before Install finds an
    // empty set.
    static HypertextServices services;
    return services;
}

} // namespace

// Replaces the whole set: a callback left empty in the argument also clears the one installed
// before.
void HypertextServices::Install(HypertextServices services) { Installed() = std::move(services); }

const HypertextServices& HypertextServices::Get() { return Installed(); }

PColor HypertextServices::TranslateColor(const Hypertext* doc, std::string_view expression)
{
    // The test for an installed callback is needed because calling an empty std::function throws
    // std::bad_function_call.
    const auto& translate = Get().translateColor;
    return doc && translate ? translate(*doc, expression) : PColor(expression);
}

Prefs* HypertextServices::GetPreferences(const Hypertext* doc)
{
    // Callers must test the result, since null also stands for a missing document or callback.
    const auto& get = Get().getPreferences;
    return doc && get ? get(*doc) : nullptr;
}

bool HypertextServices::TemplateNoteExists(const Hypertext* doc, std::string_view path)
{
    const auto& exists = Get().templateNoteExists;
    return doc && exists && exists(*doc, path);
}

Colors* HypertextServices::GetColorTable(Hypertext* doc)
{
    const auto& get = Get().getColorTable;
    return doc && get ? get(*doc) : nullptr;
}

void HypertextServices::ColorsUpdated(Hypertext* doc)
{
    if (const auto& updated = Get().colorsUpdated; doc && updated)
        updated(*doc);
}

void HypertextServices::SetDefault(Hypertext* doc, std::string_view attribute, std::string_view value)
{
    if (const auto& set = Get().setDefault; doc && set)
        set(*doc, attribute, value);
}

void HypertextServices::SetMapLinkColor(Hypertext* doc, std::string_view colour)
{
    if (const auto& set = Get().setMapLinkColor; doc && set)
        set(*doc, colour);
}

void HypertextServices::AddLinkType(Hypertext* doc, const XMLItem& element)
{
    if (const auto& add = Get().addLinkType; doc && add)
        add(*doc, element);
}
