#pragma once

#include "foundation/xml/XMLReader.h"

class Hypertext;

// Loads a link-type file ("linkTypes.xml") into a document: every child of the
// root element is one link type, replacing a type of the same name.
class PomelLinkTypeReader : public XMLReader {
public:
    // The document to fill; not owned.
    explicit PomelLinkTypeReader(Hypertext* hypertext) : hypertext(hypertext) {}

protected:
    // False when nothing was parsed or there is no document.
    bool Finish() override;

private:
    Hypertext* hypertext;
};
