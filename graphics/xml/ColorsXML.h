#pragma once

#include "graphics/Colors.h"

class XMLItem;
class XMLWriter;

// The XML form of a colour table: the "colors" section of a document file and
// the "color" elements of colour configuration and scheme files. Each "color"
// element carries the attributes "name", "color" and "hidden".
class ColorsXML {
public:
    // Adds the colour one element describes; the element's own name is not
    // examined. A missing name is the empty name, a missing or unreadable
    // colour is BadColor, and "hidden" is read as an XML boolean.
    static void Add(Colors& table, const XMLItem& color);
    // The "colors" element holding every colour of the table.
    static void ToXML(const Colors& table, XMLWriter& writer);
    // One empty "color" element per colour, in name order.
    static void XMLColorList(const Colors& table, XMLWriter& writer);
};
