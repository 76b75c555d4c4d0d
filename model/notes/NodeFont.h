#pragma once

#include "graphics/FontBackend.h"
#include "graphics/PStyle.h"
#include "graphics/SFont.h"
#include "graphics/SRect.h"
#include "model/notes/NodeFacade.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// The font a note is drawn with in one role: its name on the map, in the outline or
// on a chart, its title, captions, hover pop-ups, key attributes, text, preview and
// code. It resolves the face, size, bold and italic of the role from the note's font
// attributes and the size the caller passes, once, when it is made, and hands the
// result out as a font description, a platform font or a text style. It also
// computes the name sizes of the outline and the map.
class NodeFont : public NodeFacade {
public:
    // The font roles; the numbers are fixed, as callers across the system pass them.
    enum class FontKind : int32_t {
        kindDefault = 0,
        kindTitle = 1,
        kindText = 2,
        kindCaption = 3,
        kindHover = 4,
        kindAdornment = 5,
        kindKeyAttribute = 6,
        kindHTML = 7,
        kindGridLabel = 8,
        kindSubtitle = 9,
        kindOutline = 10,
        kindMap = 11,
        kindChart = 12,
        kindLinkLabel = 13,
        kindComposite = 14,
        kindFlag = 15,
        kindHyperbolicLabel = 16,
        kindCode = 17,
    };

    static constexpr std::string_view kCondensedFace = "RingsideCondensedSSm-Light";
    // Outline names are never drawn smaller than this.
    static constexpr double kMinimumOutlineSize = 6;

    // A size of 0 means none was given. A kind outside the table keeps the default font.
    NodeFont(const Node* note, FontKind kind, double size = 0);

    // The role resolved; a map font of an adornment reports kindAdornment.
    FontKind Kind() const { return kind; }
    // The size given, or the one a subtitle computed in its place.
    double GivenSize() const { return size; }

    SFont AsSFont() const { return font; }
    NativeFontRef AsNSFont() const { return font.AsNSFont(); }
    // The resolved font in black.
    PStyle AsPStyle() const;
    // The resolved font in the note's outline text colour, struck through when the
    // note's name is, with the justification left unset.
    PStyle CreateOutlineStyle(double leading) const;

    double NeededHeight(std::string_view text, const SRect& rect) const;
    double NeededHeight(std::string_view text, const SRect& rect, double spacing) const;
    double Width(std::string_view text, const SRect& rect) const;

    // The outline name size for the given size: "OutlineNameSize" per cent of it, at least 6.
    double OutlineTextSize() const;
    static double OutlineTextSize(const Node* note, double base);
    // "MapNameSize" per cent of the base, which an adornment doubles first.
    double MapTextSize(double base) const;
    // The map name size of the document's map label size.
    double MapTextSize() const;

    // A percentage attribute as a factor: 0, negative or below 1 per cent means 100 per cent.
    static double Factor(double percent);

private:
    struct Choice {
        std::string face;
        double size = 0;
        bool bold = false;
        bool italic = false;
    };

    // Face, size and traits of the role from the note's attributes; none for an unknown kind.
    std::optional<Choice> Choose();
    // A role named in the note's name font, bold as the name is, italic on an alias
    // when the role italicises aliases.
    Choice NameChoice(std::string_view face, double size, bool italicAlias) const;
    std::string FirstFace(
        std::initializer_list<std::string_view> attributes, std::string_view fallback) const;
    // Black or white when the document asks for it, else the note's outline colour.
    PColor OutlineTextColor() const;

    SFont font;
    FontKind kind;
    double size;
};
