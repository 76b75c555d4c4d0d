/*
 * The constructor asks Choose for the face, size and traits of the role and builds the font from
 * them once; the styles and measurements below reuse that font, so a later change to a font
 * attribute needs a new object. Choose may rewrite the kind and size as it works, and it is these
 * rewritten values that the accessors report. Outline colour and strike-through are different:
 * they are read from the note and its document on each call to CreateOutlineStyle.
 */
#include "model/notes/NodeFont.h"

#include "model/notes/Node.h"
#include "model/notes/NodeSettings.h"

#include <algorithm>

namespace {

constexpr double kTitleSize = 24;

} // namespace

// Fonts resolve through the shared font cache, whose own serialisation keeps two
// threads from resolving at once, so a note font needs no queue of its own.
NodeFont::NodeFont(const Node* note, FontKind kind, double size) : NodeFacade(note), kind(kind), size(size)
{
    std::optional<Choice> choice = Choose();
    // Without a choice the font stays as default-constructed, so the measuring calls still have a
    // font to work with.
    if (!choice)
        return;
    font = SFont(choice->face, static_cast<float>(choice->size));
    if (choice->bold)
        font.Bold();
    if (choice->italic)
        font.Italic();
    // Outline rows are drawn right away; have the platform font ready.
    if (kind == FontKind::kindOutline)
        font.ResolveNow();
}

std::optional<NodeFont::Choice> NodeFont::Choose()
{
    // This must come before the switch: an adornment on the map then takes the adornment branch,
    // which tries "AdornmentFont" before "NameFont".
    if (kind == FontKind::kindMap && IsAdornment())
        kind = FontKind::kindAdornment;
    switch (kind) {
    case FontKind::kindDefault: return Choice{std::string(SFont::VylanthorFontName), 12};
    // The title's default size goes into the font alone; the size member stays 0, unlike for a
    // subtitle.
    case FontKind::kindTitle: return NameChoice(GetString("NameFont"), size == 0 ? kTitleSize : size, true);
    case FontKind::kindText: return Choice{GetString("TextFont"), GetDouble("TextFontSize")};
    case FontKind::kindCaption:
        // The caption size is a percentage of the caller's size: "CaptionSize" 80 with size 20
        // gives 16. Factor is not applied, so 0 per cent gives 0 and not the full size.
        return Choice{GetString("CaptionFont"), GetDouble("CaptionSize") / 100 * size};
    case FontKind::kindHover: return Choice{GetString("HoverFont"), size};
    case FontKind::kindAdornment: return NameChoice(FirstFace({"AdornmentFont", "NameFont"}, ""), size, true);
    case FontKind::kindKeyAttribute:
        return Choice{FirstFace({"DisplayedAttributesFont", "NameFont"}, SFont::VylanthorFontName), size};
    case FontKind::kindHTML: return Choice{GetString("HTMLFont"), GetDouble("HTMLFontSize")};
    case FontKind::kindGridLabel: return Choice{GetString("GridLabelFont"), size};
    case FontKind::kindSubtitle:
        // The computed size is stored in the member, so that GivenSize reports it. With a map text
        // size of 20 and "SubtitleSize" 60 it becomes 12.
        if (size == 0)
            size = MapTextSize() * GetDouble("SubtitleSize") / 100;
        return NameChoice(GetString("NameFont"), size, false);
    case FontKind::kindOutline: return NameChoice(GetString("NameFont"), OutlineTextSize(), true);
    case FontKind::kindMap:
    case FontKind::kindChart: return NameChoice(GetString("NameFont"), size, true);
    case FontKind::kindLinkLabel: return Choice{std::string(SFont::VylanthorFontName), size};
    case FontKind::kindComposite:
    case FontKind::kindFlag:
    case FontKind::kindHyperbolicLabel: return Choice{std::string(kCondensedFace), size};
    case FontKind::kindCode: return Choice{GetString("CodeFont"), GetDouble("TextFontSize")};
    }
    // Reached when a number outside the enumeration was cast to FontKind, since each named kind
    // returns above.
    return std::nullopt;
}

NodeFont::Choice NodeFont::NameChoice(std::string_view face, double size, bool italicAlias) const
{
    return Choice{std::string(face), size, GetBoolean("NameBold"), italicAlias && IsAlias()};
}

std::string NodeFont::FirstFace(
    std::initializer_list<std::string_view> attributes, std::string_view fallback) const
{
    // The order of the list is the priority: the first attribute with a non-empty face wins, and
    // the fallback serves when none has one.
    for (std::string_view attribute : attributes) {
        std::string face = GetString(attribute);
        if (!face.empty())
            return face;
    }
    return std::string(fallback);
}

PStyle NodeFont::AsPStyle() const { return PStyle(font, PColor::Black()); }

PStyle NodeFont::CreateOutlineStyle(double leading) const
{
    return PStyle::CreateStyleFor(
        font, OutlineTextColor(), GetBoolean("NameStrike") ? 1 : 0, PStyle::kNeverSet, leading);
}

PColor NodeFont::OutlineTextColor() const
{
    const NodeSettings settings(GetHypertext());
    // The document's settings come before the note's own colour, and black wins if both are set.
    if (settings.BlackOutlineText())
        return PColor::Black();
    if (settings.WhiteOutlineText())
        return PColor::White();
    // Tested by name before the colour is fetched, because text in a transparent colour could not
    // be seen.
    if (GetString("Color") == "transparent")
        return PColor::Black();
    const PColor color = GetColor("Color");
    return settings.DarkenOutlineColors() ? color.DarkenAndSaturate() : color;
}

double NodeFont::NeededHeight(std::string_view text, const SRect& rect) const
{
    return font.NeededHeight(text, rect);
}

double NodeFont::NeededHeight(std::string_view text, const SRect& rect, double spacing) const
{
    return font.NeededHeight(text, rect, spacing);
}

double NodeFont::Width(std::string_view text, const SRect& rect) const { return font.Width(text, rect); }

double NodeFont::Factor(double percent)
{
    const double factor = percent / 100;
    // 150 gives 1.5 and 1 gives 0.01, but 0.5 gives 0.005, which is below the limit and so counts
    // as 1.
    return factor < 0.01 ? 1 : factor;
}

double NodeFont::OutlineTextSize() const { return OutlineTextSize(note_, size); }

double NodeFont::OutlineTextSize(const Node* note, double base)
{
    // The minimum applies after scaling: base 10 at 50 per cent gives 5, which is raised to 6. A
    // base of 0 also ends at 6.
    return std::max(kMinimumOutlineSize, Factor(NodeFacade(note).GetDouble("OutlineNameSize")) * base);
}

double NodeFont::MapTextSize(double base) const
{
    // Doubling precedes the percentage: base 12 at 150 per cent is 18 for a plain note and 36 for
    // an adornment.
    if (IsAdornment())
        base *= 2;
    return Factor(GetDouble("MapNameSize")) * base;
}

double NodeFont::MapTextSize() const { return MapTextSize(NodeSettings(GetHypertext()).GetMapLabelSize()); }
