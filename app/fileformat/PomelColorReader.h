#pragma once

#include "foundation/xml/XMLReader.h"

class Hypertext;
class Prefs;

// Loads a colour file into a document: the named colours of its colour table,
// plus the few document preferences and attribute defaults that colour files
// and colour schemes carry ("mapfont", "textcolor", "default" ...). Serves the
// built-in colours of a new document and the application of a colour scheme.
class PomelColorReader : public XMLReader {
public:
    // The document to fill; not owned.
    explicit PomelColorReader(Hypertext* hypertext) : hypertext(hypertext) {}

    // Applies the children of a colour file's root element in document order, then
    // tells the colour table it changed; false when there is no document.
    bool Apply(const XMLItem& root);
    // Applies one element that is not a "color": a "default" or a preference element;
    // nothing without preferences or for a name it does not know.
    void DoPreferences(const XMLItem& element, Prefs* preferences);

protected:
    // False when nothing was parsed or there is no document.
    bool Finish() override;

private:
    Hypertext* hypertext;
};
