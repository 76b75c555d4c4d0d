#pragma once

#include "graphics/PColor.h"

#include <string>

class Colors;
class XMLItem;

// What applying a colour scheme needs of a document: its colour table, its
// colour reader, the text font and text colours of its preferences, and the
// replacements in the text of every note. The document implements it; the
// scheme keeps nothing of it.
class ColorSchemeTarget {
public:
    struct TextFontChoice {
        std::string name;
        double size = 0;
    };

    virtual ~ColorSchemeTarget() = default;

    // The document's colour table, which resolves the text colour preferences.
    virtual Colors& GetColorTable() = 0;
    // Reads a colour file's tree with the document's colour reader: every
    // "color" child into the colour table (replacing entries of the same
    // name), every other child as the preference or attribute default it
    // names; then publishes the table. False when nothing could be read.
    virtual bool ReadColors(const XMLItem& root) = 0;

    // The text font (the preference "TextFont" at the document's text size)
    // and the colour texts of the text and text background colour
    // preferences, as they now stand.
    virtual TextFontChoice TextFont() const = 0;
    virtual std::string TextColorString() const = 0;
    virtual std::string TextBackgroundColorString() const = 0;

    // Each replaces, in the text of every note and inside one change batch,
    // the old font or colour by the new one (colours matched by IsCloseTo).
    virtual void UpdateFont(const TextFontChoice& old, const TextFontChoice& replacement) = 0;
    virtual void UpdateTextColor(const PColor& old, const PColor& replacement) = 0;
    virtual void UpdateTextBackgroundColor(const PColor& old, const PColor& replacement) = 0;

    // Reports a preferences change on the root note so that every view
    // redraws; called on the main queue.
    virtual void PreferencesChanged() = 0;
};
