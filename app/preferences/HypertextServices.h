#pragma once

#include "graphics/PColor.h"

#include <functional>
#include <string_view>

class Colors;
class Hypertext;
class Prefs;
class XMLItem;

// What the preferences and the definition-file readers ask of a document.
// The document model installs the answers once at start-up; until it does, or
// for a null document, every question gets the answer of no document: colour
// texts parse on their own, there are no preferences, no template notes, no
// colour table, and writes are ignored.
struct HypertextServices {
    std::function<PColor(const Hypertext&, std::string_view expression)> translateColor;
    std::function<Prefs*(const Hypertext&)> getPreferences;
    std::function<bool(const Hypertext&, std::string_view path)> templateNoteExists;
    std::function<Colors*(Hypertext&)> getColorTable;
    // Tells the document and its views that its colour table changed.
    std::function<void(Hypertext&)> colorsUpdated;
    std::function<void(Hypertext&, std::string_view attribute, std::string_view value)> setDefault;
    std::function<void(Hypertext&, std::string_view colour)> setMapLinkColor;
    // Adds the link type an element describes, replacing one of the same name.
    std::function<void(Hypertext&, const XMLItem& element)> addLinkType;

    static void Install(HypertextServices services);
    static const HypertextServices& Get();

    // The answers of no document, used whatever is installed when doc is null.
    static PColor TranslateColor(const Hypertext* doc, std::string_view expression);
    static Prefs* GetPreferences(const Hypertext* doc);
    static bool TemplateNoteExists(const Hypertext* doc, std::string_view path);
    static Colors* GetColorTable(Hypertext* doc);
    static void ColorsUpdated(Hypertext* doc);
    static void SetDefault(Hypertext* doc, std::string_view attribute, std::string_view value);
    static void SetMapLinkColor(Hypertext* doc, std::string_view colour);
    static void AddLinkType(Hypertext* doc, const XMLItem& element);
};
