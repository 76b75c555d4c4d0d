/*
 * Tests the trait bits of a character style and compares two styles field by field.
 */
#include "graphics/styledtext/CharacterStyle.h"

#include "graphics/SFont.h"

bool CharacterStyle::IsBold() const { return (traits & SFont::kBoldStyle) != 0; }

bool CharacterStyle::IsItalic() const { return (traits & SFont::kItalicStyle) != 0; }

bool CharacterStyle::operator==(const CharacterStyle& other) const
{
    // Equal pointers, two null ones included, settle the matter without comparing file bytes; an
    // attachment against none is unequal.
    const bool sameAttachment = attachment == other.attachment
        || (attachment && other.attachment && *attachment == *other.attachment);
    return sameAttachment && face == other.face && size == other.size && traits == other.traits
        && foreground == other.foreground && background == other.background && underline == other.underline
        && strike == other.strike && script == other.script && link == other.link;
}
