/*
 * Moves colours between a colour table and XML: Add turns one element's attributes into a table
 * entry, and ToXML wraps the rows that XMLColorList writes. XMLColorList adds no enclosing
 * element, so a caller using it alone supplies its own.
 */
#include "graphics/xml/ColorsXML.h"

#include "foundation/xml/XMLItem.h"
#include "foundation/xml/XMLWriter.h"

void ColorsXML::Add(Colors& table, const XMLItem& color)
{
    table.Add(ColorEntry{color.Get("name"), color.Get("color"), color.GetBoolean("hidden")});
}

void ColorsXML::ToXML(const Colors& table, XMLWriter& writer)
{
    writer.Open("colors");
    writer.EndTag(false);
    XMLColorList(table, writer);
    writer.Close("colors");
}

void ColorsXML::XMLColorList(const Colors& table, XMLWriter& writer)
{
    for (const ColorEntry& entry : table.Entries()) {
        writer.Open("color");
        writer.Put("name", entry.name);
        writer.Put("color", entry.color);
        writer.PutBoolean("hidden", entry.hidden);
        writer.Close();
    }
}
