/*
 * Turns the children of a parsed colour file into changes to one document. Finish hands the root
 * to Apply, which sends "color" children to the colour table and the others to DoPreferences; that
 * handles "default" itself and looks other names up in kPreferenceElements. Elements take effect
 * in document order, so a later one overrides an earlier one that writes the same setting.
 */
#include "app/fileformat/PomelColorReader.h"

#include "app/preferences/HypertextServices.h"
#include "app/preferences/Prefs.h"
#include "graphics/xml/ColorsXML.h"

#include <string>
#include <string_view>

namespace {

// What one preference element does, given the element's trimmed text.
struct PreferenceElement {
    std::string_view name;
    // A plain function pointer, so the lambdas below cannot capture anything; what they need
    // arrives as parameters. The text is already trimmed, while the element offers numeric and
    // boolean readings.
    void (*apply)(Prefs& prefs, Hypertext* doc, const XMLItem& element, const std::string& text);
};

void SetOutline(Prefs& prefs, bool white, bool black)
{
    prefs.whiteOutlineText = white;
    prefs.blackOutlineText = black;
}

// Searched from the top and left at the first match, so each name needs a single entry.
constexpr PreferenceElement kPreferenceElements[] = {
    {"mapfontsize",
        [](Prefs& prefs, Hypertext*, const XMLItem& element, const std::string&) {
            // The limit is exclusive and a smaller size leaves the current one in place: 6 changes
            // nothing, 6.5 is taken.
            if (const double size = element.TextAsFloat(); size > 6)
                prefs.mapLabelSizeNew = size;
        }},
    {"textsize",
        [](Prefs& prefs, Hypertext*, const XMLItem& element, const std::string&) {
            if (const double size = element.TextAsFloat(); size > 8)
                prefs.newTextSize = size;
        }},
    {"textsizenew",
        [](Prefs& prefs, Hypertext*, const XMLItem& element, const std::string&) {
            // Writes the same field as "textsize" but without its limit, so a 7 that "textsize"
            // ignores is accepted here.
            prefs.newTextSize = element.TextAsFloat();
        }},
    {"mapfont",
        [](Prefs& prefs, Hypertext*, const XMLItem&, const std::string& text) { prefs.mapFont = text; }},
    {"textfont",
        [](Prefs& prefs, Hypertext*, const XMLItem&, const std::string& text) { prefs.textFont = text; }},
    {"paragraphspacing",
        [](Prefs& prefs, Hypertext*, const XMLItem& element, const std::string&) {
            prefs.SetParagraphSpacing(element.TextAsInt());
        }},
    {"mapbackgroundcolor",
        [](Prefs& prefs, Hypertext*, const XMLItem&, const std::string& text) {
            prefs.SetMapBackgroundColor(text);
        }},
    {"mapbackgroundcolor2",
        [](Prefs& prefs, Hypertext*, const XMLItem&, const std::string& text) {
            prefs.SetMapBackgroundColor2(text);
        }},
    {"mapbackgroundpattern",
        [](Prefs& prefs, Hypertext*, const XMLItem&, const std::string& text) {
            prefs.mapBackgroundPattern = text;
        }},
    {"mapbackgroundfill",
        [](Prefs&, Hypertext* doc, const XMLItem&, const std::string& text) {
            HypertextServices::SetDefault(doc, "MapBackgroundFill", text);
        }},
    {"textcolor",
        [](Prefs& prefs, Hypertext*, const XMLItem&, const std::string& text) {
            prefs.textColorString = text;
        }},
    {"textbackgroundcolor",
        [](Prefs& prefs, Hypertext*, const XMLItem&, const std::string& text) {
            prefs.textBackgroundColorString = text;
        }},
    {"whiteoutlinetext",
        [](Prefs& prefs, Hypertext*, const XMLItem& element, const std::string&) {
            const bool on = element.TextAsBoolean();
            prefs.whiteOutlineText = on;
            // White and black exclude each other only when one is switched on; switching white off
            // leaves black as it was.
            if (on)
                prefs.blackOutlineText = false;
        }},
    {"blackoutlinetext",
        [](Prefs& prefs, Hypertext*, const XMLItem& element, const std::string&) {
            const bool on = element.TextAsBoolean();
            prefs.blackOutlineText = on;
            if (on)
                prefs.whiteOutlineText = false;
        }},
    {"normaloutlinetext",
        [](Prefs& prefs, Hypertext*, const XMLItem&, const std::string&) {
            SetOutline(prefs, false, false);
        }},
    {"darkoutlinetext",
        [](Prefs& prefs, Hypertext*, const XMLItem&, const std::string&) {
            // Both outlines are cleared so that one set by an earlier element does not remain
            // beside the darkening.
            SetOutline(prefs, false, false);
            prefs.darkenOutlineColors = true;
        }},
    {"defaultcolor",
        [](Prefs&, Hypertext* doc, const XMLItem&, const std::string& text) {
            HypertextServices::SetDefault(doc, "Color", text);
        }},
    {"maplinkcolor",
        [](Prefs&, Hypertext* doc, const XMLItem&, const std::string& text) {
            HypertextServices::SetMapLinkColor(doc, text);
        }},
    {"opaqueadornments",
        [](Prefs& prefs, Hypertext*, const XMLItem&, const std::string& text) {
            // An empty element leaves the setting as it was.
            if (!text.empty())
                prefs.opaqueAdornments = true;
        }},
};

} // namespace

bool PomelColorReader::Finish()
{
    const XMLItem* root = Root();
    // The root is null when nothing was parsed, so it is tested before being dereferenced.
    return root && Apply(*root);
}

bool PomelColorReader::Apply(const XMLItem& root)
{
    if (!hypertext)
        return false;
    // Either pointer may be null without stopping the other half: with no colour table the colours
    // are skipped and preferences still apply, and the reverse.
    Colors* colors = HypertextServices::GetColorTable(hypertext);
    Prefs* preferences = HypertextServices::GetPreferences(hypertext);
    for (const auto& child : root.Children()) {
        if (!child->Is("color"))
            DoPreferences(*child, preferences);
        else if (colors)
            ColorsXML::Add(*colors, *child);
    }
    // Called once after the loop, so the update follows the whole set of colours and not each
    // single one.
    HypertextServices::ColorsUpdated(hypertext);
    return true;
}

void PomelColorReader::DoPreferences(const XMLItem& element, Prefs* preferences)
{
    if (!preferences)
        return;
    const std::string text = element.TrimmedText();
    // Kept out of the table because the element itself names what to change: with attribute
    // "Width" and text "5", the document's default for Width becomes "5".
    if (element.Is("default")) {
        HypertextServices::SetDefault(hypertext, element.Get("attribute"), text);
        return;
    }
    for (const PreferenceElement& preference : kPreferenceElements) {
        if (element.Is(preference.name)) {
            // The document is passed along because some entries write attribute defaults or the
            // link colour there and leave the preferences alone.
            preference.apply(*preferences, hypertext, element, text);
            return;
        }
    }
}
