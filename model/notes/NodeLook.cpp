/*
 * Each method reads one or more attributes of the wrapped note, replaces special words such as
 * "automatic" or "transparent" by a concrete value, and returns the result without storing
 * anything. Answers therefore follow the note's current attributes. The outline colours build on
 * each other: the text colour applies the document's black or white setting first and falls back
 * to the outline colour, which may be darkened. Methods that call the note directly test Valid
 * first and give false or an empty string without one.
 */
#include "model/notes/NodeLook.h"

#include "model/notes/AliasNode.h"
#include "model/notes/HypertextFacade.h"
#include "model/notes/Node.h"
#include "model/notes/NodeSettings.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Lowered(std::string text)
{
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char may hold for bytes beyond ASCII.
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

NodeLook NodeLook::FromOriginal(const Node* note) { return NodeLook(note ? note->GetOriginal() : nullptr); }

bool NodeLook::IsLocked() const { return Valid() && note_->IsLocked(); }

PColor NodeLook::TranslateColor(std::string_view name) const
{
    return HypertextFacade(note_).TranslateColor(name);
}

PColor NodeLook::GetBorderColor() const
{
    // An explicit border colour wins; the fill and the bevel matter just for "automatic".
    if (GetString("BorderColor") != "automatic")
        return GetColor("BorderColor");
    const PColor fill = GetColor("Color");
    // A border with a bevel other than "plain" takes the fill itself; a plain one is given a
    // contrasting shade below.
    if (GetString("BorderBevel") != "plain")
        return fill;
    double hue = 0;
    double saturation = 0;
    double value = 0;
    fill.ToHSV(hue, saturation, value);
    // Bright fills are mixed with black and dark ones with white, so that the border stands out. A
    // value of exactly 50 counts as dark.
    return fill.Mix(value > 50 ? PColor::Black() : PColor::White(), 0.75);
}

PColor NodeLook::GetOutlineColor() const
{
    if (GetString("Color") == "transparent")
        return PColor::Black();
    const PColor color = GetColor("Color");
    return NodeSettings(GetHypertext()).DarkenOutlineColors() ? color.DarkenAndSaturate() : color;
}

PColor NodeLook::GetOutlineBackgroundColor() const
{
    if (GetString("OutlineBackgroundColor") == "automatic")
        return PColor::ClearColor();
    return GetColor("OutlineBackgroundColor");
}

PColor NodeLook::GetOutlineTextColor() const
{
    const NodeSettings settings(GetHypertext());
    if (settings.BlackOutlineText())
        return PColor::Black();
    if (settings.WhiteOutlineText())
        return PColor::White();
    return GetOutlineColor();
}

PColor NodeLook::MapBackgroundColor() const
{
    // The root has no parent whose map it could lie in, so it answers for itself.
    const NodeLook map(IsRoot() ? note_ : Father());
    return map.GetColor("MapBackgroundColor");
}

bool NodeLook::CanHaveSummaryTable() const
{
    // The children looked for are the original's, so an alias qualifies through the note it stands
    // for.
    return Valid() && !IsSeparator() && GetOriginal()->Son() != nullptr;
}

std::string NodeLook::GetShape() const
{
    // While it is being built an alias is its own original and has a shape of its own.
    if (Valid() && note_->IsAlias() && GetOriginal() != note_)
        return static_cast<const AliasNode*>(note_)->GetShape();
    // Agents are tested before children, so an agent that holds notes is still an "agent". The
    // "Shape" attribute counts only for a note that is neither an agent nor a container.
    if (IsAgent())
        return "agent";
    if (Valid() && GetOriginal()->Son())
        return "container";
    return GetString("Shape");
}

bool NodeLook::IsTransparent(std::string_view name) const { return GetString(name) == "transparent"; }

bool NodeLook::IsTransparent() const { return IsTransparent("Color"); }

double NodeLook::Opacity() const { return GetDouble("Opacity"); }

bool NodeLook::UsingGuides() const { return NodeSettings(GetHypertext()).UsingGuides(); }

int32_t NodeLook::GetNameAlignment() const
{
    // Lowered first, so "Center" and "CENTER" also match; an unknown word falls through to 0.
    const std::string alignment = Lowered(GetString("NameAlignment"));
    if (alignment == "center")
        return 1;
    if (alignment == "right")
        return -1;
    if (alignment == "left")
        return -2;
    return 0;
}

int32_t NodeLook::BevelType() const
{
    std::string bevel = GetString("BorderBevel");
    // "inherited" is treated as "automatic", which the test for note kinds below then settles.
    if (bevel == "inherited")
        bevel = "automatic";
    if (bevel == "raised")
        return kRaisedBevel;
    if (bevel == "none" || bevel.empty())
        return kNoBevel;
    // An unrecognised word is drawn as a plain bevel; "automatic" and "normal" go on to the choice
    // by kind of note.
    if (bevel != "automatic" && bevel != "normal")
        return kPlainBevel;
    // An explicit "raised" has already returned, so these kinds can still be raised on request;
    // they are plain just by default.
    if (IsAdornment() || IsContainer() || IsAgent() || IsComposite())
        return kPlainBevel;
    return kRaisedBevel;
}

bool NodeLook::IsSticky() const { return Valid() && note_->IsSticky(); }

std::string NodeLook::GetFormattedString(std::string_view name, std::string_view format) const
{
    return Valid() ? note_->GetFormattedString(name, format) : std::string();
}

PColor NodeLook::GridColor() const
{
    PColor color = GetColor("GridColor");
    // The opacity attribute replaces whatever alpha the colour came with, so it must be set after
    // the colour is fetched.
    color.alpha = GetDouble("GridOpacity");
    return color;
}
