/*
 * Keeps a colour twice: as written, and as parsed once at construction, with black standing in for
 * text that does not parse. Export and comparison go back to the text, so a name known only to a
 * document's colour table is kept.
 */
#include "model/attributes/ColorValue.h"

#include "model/attributes/ValueText.h"
#include "model/notes/Hypertext.h"

namespace {

PColor ReadColor(std::string_view text)
{
    if (text.empty())
        return PColor::Black();
    const auto [found, color] = PColor::FromString(text);
    return found ? color : PColor::Black();
}

} // namespace

ColorValue::ColorValue(std::string_view text) : color_(ReadColor(text)), text_(text) {}

std::string ColorValue::AsExportString(std::string_view, const Hypertext* document) const
{
    if (text_.empty())
        return PColor::Black().AsString();
    const auto [found, color] = PColor::FromString(text_);
    if (found)
        return color.AsString();
    // A name of the document's colour table exports as the colour it stands for.
    return document ? document->TranslateColor(text_).AsString() : PColor::Black().AsString();
}

bool ColorValue::AsBoolean() const
{
    // Any non-zero component decides; otherwise the exact spelling does, so "BLACK" still gives
    // true.
    if (color_.color.red != 0 || color_.color.green != 0 || color_.color.blue != 0)
        return true;
    return !(text_.empty() || text_ == "black" || text_ == "Black" || text_ == "normal");
}

// Negated, so "blue" against a stored "red" gives a positive number and sorts after it.
int ColorValue::compare(const Value& other) const { return -ValueText::CompareBytes(text_, other.AsXML()); }

OwnedValue ColorValue::MakeClone() const { return OwnedValue(new ColorValue(text_)); }
