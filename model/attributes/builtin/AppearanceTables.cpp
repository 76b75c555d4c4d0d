/*
 * Holds the creation rows for six categories of note attributes as constant data and hands each
 * table out as a span. A row states just what sets its attribute apart; a field left out keeps the
 * default in Row, so no flags, no facets and the type's initial value. Row order is creation
 * order: the category row comes first so that later rows can name it, and a renamed row follows
 * its target. The arrays are constexpr with static storage, so the spans and the texts they view
 * stay valid for the whole run and can be read even during static initialization. Designated
 * initializers must keep Row's declaration order, or the table does not compile.
 */
#include "model/attributes/builtin/BuiltInAttributeTable.h"

namespace builtin {
namespace {

// The map drawn inside a note: a change also reaches the document's preferences.
constexpr uint64_t kBackground = Facet(0) | Facet(3) | Facet(12);
// The note's shape on the map changes with it.
constexpr uint64_t kShaped = Facet(0) | Facet(9);

// A note's look on the map: colour, border, badge, caption, shadow. "Shape" is made
// by Map; "Color2" names "Map", which does not exist yet, so it lies under no category.
constexpr Row kAppearance[] = {
    {.kind = Kind::kCategory, .category = "System", .name = "Appearance", .type = Type::kString,
     .flags = kNotEditable},
    // string
    {.kind = Kind::kBasic, .category = "Appearance", .name = "Badge", .type = Type::kString,
     .facets = kInspectable},
    {.kind = Kind::kBasic, .category = "Appearance", .name = "BorderBevel", .type = Type::kString,
     .facets = kInspectable, .form = Default::kFromText, .text = "automatic"},
    {.kind = Kind::kBasic, .category = "Appearance", .name = "CaptionAlignment", .type = Type::kString,
     .facets = kInspectable, .form = Default::kFromText, .text = "left"},
    {.kind = Kind::kBasic, .category = "Appearance", .name = "Pattern", .type = Type::kString,
     .facets = kInspectable, .form = Default::kFromText, .text = "plain"},
    // number
    {.kind = Kind::kBasic, .category = "Appearance", .name = "BadgeSize", .type = Type::kNumber,
     .facets = kInspectable},
    {.kind = Kind::kBasic, .category = "Appearance", .name = "Border", .type = Type::kNumber,
     .facets = Facet(0), .form = Default::kInteger, .number = 2},
    {.kind = Kind::kBasic, .category = "Appearance", .name = "BorderDash", .type = Type::kNumber,
     .facets = kInspectable, .form = Default::kInteger, .number = 0},
    {.kind = Kind::kBasic, .category = "Appearance", .name = "CaptionOpacity", .type = Type::kNumber,
     .facets = kInspectable, .form = Default::kNumber, .number = 1},
    {.kind = Kind::kBasic, .category = "Appearance", .name = "CaptionSize", .type = Type::kNumber,
     .facets = kInspectable, .form = Default::kNumber, .number = 100},
    {.kind = Kind::kBasic, .category = "Appearance", .name = "Opacity", .type = Type::kNumber,
     .facets = kInspectable, .form = Default::kNumber, .number = 1},
    {.kind = Kind::kBasic, .category = "Appearance", .name = "ShadowBlur", .type = Type::kNumber,
     .facets = kInspectable, .form = Default::kInteger, .number = 10},
    {.kind = Kind::kBasic, .category = "Appearance", .name = "ShadowDistance", .type = Type::kNumber,
     .facets = kInspectable, .form = Default::kInteger, .number = 5},
    // boolean
    {.kind = Kind::kBasic, .category = "Appearance", .name = "BadgeMonochrome", .type = Type::kBoolean,
     .facets = kInspectable},
    {.kind = Kind::kShadow, .category = "Appearance", .name = "Shadow", .type = Type::kBoolean,
     .facets = kInspectable, .form = Default::kTrue},
    // colour
    {.kind = Kind::kBasic, .category = "Appearance", .name = "AccentColor", .type = Type::kColor,
     .facets = kInspectable, .form = Default::kFromText, .text = "dark warm gray dark"},
    {.kind = Kind::kRenamed, .category = "Map", .name = "Color2", .type = Type::kColor,
     .target = "AccentColor"},
    {.kind = Kind::kBasic, .category = "Appearance", .name = "BorderColor", .type = Type::kColor,
     .facets = kInspectable, .form = Default::kFromText, .text = "automatic"},
    {.kind = Kind::kBasic, .category = "Appearance", .name = "CaptionColor", .type = Type::kColor,
     .facets = kInspectable, .form = Default::kString, .text = "blue"},
    {.kind = Kind::kBasic, .category = "Appearance", .name = "Color", .type = Type::kColor,
     .facets = kInspectable, .form = Default::kFromText, .text = "warm gray dark"},
    {.kind = Kind::kBasic, .category = "Appearance", .name = "PlotColor", .type = Type::kColor,
     .facets = Facet(0), .form = Default::kFromText, .text = "light green"},
    {.kind = Kind::kBasic, .category = "Appearance", .name = "ShadowColor", .type = Type::kColor,
     .facets = kInspectable, .form = Default::kFromText, .text = "black"},
    // list
    {.kind = Kind::kBasic, .category = "Appearance", .name = "Flags", .type = Type::kList,
     .flags = kNotInheritable, .facets = Facet(0)},
    // font
    {.kind = Kind::kBasic, .category = "Appearance", .name = "CaptionFont", .type = Type::kFont,
     .facets = kInspectable, .form = Default::kFromText, .text = "SketchnoteSquare"},
};

// The iris view's focus on a note.
constexpr Row kIris[] = {
    {.kind = Kind::kCategory, .category = "System", .name = "Iris", .type = Type::kString,
     .flags = kNotEditable},
    {.kind = Kind::kBasic, .category = "Iris", .name = "IrisAngle", .type = Type::kNumber,
     .facets = Facet(0), .form = Default::kFromText, .text = "0.0"},
    {.kind = Kind::kBasic, .category = "Iris", .name = "IrisRadius", .type = Type::kNumber,
     .facets = Facet(0), .form = Default::kFromText, .text = "1.0"},
};

// A note's place, size, shape and name on the map, and the map drawn inside it.
// "HTMLMarkDown" is made by HTML; "Shape" is made here but filed under "Appearance".
constexpr Row kMap[] = {
    {.kind = Kind::kCategory, .category = "System", .name = "Map", .type = Type::kString,
     .flags = kNotEditable},
    // string
    {.kind = Kind::kBasic, .category = "Map", .name = "MapBackgroundFill", .type = Type::kString,
     .facets = kBackground},
    {.kind = Kind::kPreference, .category = "Map", .name = "MapBackgroundPattern", .type = Type::kString,
     .facets = kBackground, .preference = 25},
    {.kind = Kind::kBasic, .category = "Map", .name = "NameAlignment", .type = Type::kString,
     .facets = kInspectable, .form = Default::kString, .text = "left"},
    {.kind = Kind::kBasic, .category = "Map", .name = "NameVerticalAlignment", .type = Type::kString,
     .facets = kInspectable},
    {.kind = Kind::kBasic, .category = "Map", .name = "TableHeading", .type = Type::kString,
     .facets = Facet(0), .form = Default::kFromText},
    // number
    {.kind = Kind::kBasic, .category = "Map", .name = "Base", .type = Type::kNumber, .facets = kShaped,
     .form = Default::kNumber, .number = 0.5},
    {.kind = Kind::kRenamed, .category = "Map", .name = "LeafBase", .type = Type::kNumber, .target = "Base"},
    {.kind = Kind::kBasic, .category = "Map", .name = "Bend", .type = Type::kNumber, .facets = kShaped,
     .form = Default::kNumber, .number = 0},
    {.kind = Kind::kRenamed, .category = "Map", .name = "LeafBend", .type = Type::kNumber, .target = "Bend"},
    {.kind = Kind::kBasic, .category = "Map", .name = "FillOffsetY", .type = Type::kNumber,
     .facets = Facet(0)},
    {.kind = Kind::kBasic, .category = "Map", .name = "FillOpacity", .type = Type::kNumber,
     .facets = kInspectable, .form = Default::kNumber, .number = 0.75},
    {.kind = Kind::kBasic, .category = "Map", .name = "Height", .type = Type::kNumber,
     .flags = kNotInheritable, .facets = kShaped, .form = Default::kFromText, .text = "2.48"},
    {.kind = Kind::kPreference, .category = "Map", .name = "InteriorScale", .type = Type::kNumber,
     .facets = Facet(0) | Facet(11), .preference = 20},
    {.kind = Kind::kBasic, .category = "Map", .name = "MapBackgroundFillOpacity", .type = Type::kNumber,
     .facets = kBackground, .form = Default::kFromText, .text = "0.1"},
    {.kind = Kind::kBasic, .category = "Map", .name = "MapBodyTextSize", .type = Type::kNumber,
     .facets = Facet(0) | Facet(1) | Facet(12), .form = Default::kInteger, .number = 0},
    {.kind = Kind::kBasic, .category = "Map", .name = "MapNameSize", .type = Type::kNumber,
     .facets = kInspectable, .form = Default::kNumber, .number = 100},
    {.kind = Kind::kRenamed, .category = "Map", .name = "MapTextSize", .type = Type::kNumber,
     .target = "MapNameSize"},
    {.kind = Kind::kBasic, .category = "Map", .name = "MapScrollX", .type = Type::kNumber,
     .flags = kNotInheritable, .facets = Facet(0)},
    {.kind = Kind::kBasic, .category = "Map", .name = "MapScrollY", .type = Type::kNumber,
     .flags = kNotInheritable, .facets = Facet(0)},
    {.kind = Kind::kBasic, .category = "Map", .name = "NameLeading", .type = Type::kNumber,
     .facets = kInspectable},
    {.kind = Kind::kBasic, .category = "Map", .name = "NameOpacity", .type = Type::kNumber,
     .facets = kInspectable, .form = Default::kNumber, .number = 1},
    {.kind = Kind::kRenamed, .category = "Map", .name = "TitleOpacity", .type = Type::kNumber,
     .target = "NameOpacity"},
    {.kind = Kind::kBasic, .category = "Map", .name = "PlotBackgroundOpacity", .type = Type::kNumber,
     .facets = kInspectable, .form = Default::kNumber, .number = 0.5},
    {.kind = Kind::kBasic, .category = "Map", .name = "Stripe", .type = Type::kNumber,
     .facets = kInspectable},
    {.kind = Kind::kBasic, .category = "Map", .name = "SubtitleOpacity", .type = Type::kNumber,
     .facets = kInspectable, .form = Default::kNumber, .number = 0.5},
    {.kind = Kind::kBasic, .category = "Map", .name = "SubtitleSize", .type = Type::kNumber,
     .facets = kInspectable, .form = Default::kNumber, .number = 75},
    {.kind = Kind::kBasic, .category = "Map", .name = "Tip", .type = Type::kNumber, .facets = kShaped,
     .form = Default::kNumber, .number = 0.5},
    {.kind = Kind::kRenamed, .category = "Map", .name = "LeafTip", .type = Type::kNumber, .target = "Tip"},
    {.kind = Kind::kBasic, .category = "Map", .name = "TitleHeight", .type = Type::kNumber,
     .facets = kInspectable, .form = Default::kInteger, .number = 0},
    {.kind = Kind::kBasic, .category = "Map", .name = "Width", .type = Type::kNumber,
     .flags = kNotInheritable, .facets = kShaped, .form = Default::kFromText, .text = "4.0"},
    {.kind = Kind::kBasic, .category = "Map", .name = "Xpos", .type = Type::kNumber,
     .flags = kNotInheritable, .facets = Facet(11)},
    {.kind = Kind::kBasic, .category = "Map", .name = "Ypos", .type = Type::kNumber,
     .flags = kNotInheritable, .facets = Facet(11)},
    // boolean
    {.kind = Kind::kBasic, .category = "Map", .name = "Direction", .type = Type::kBoolean,
     .facets = kShaped, .form = Default::kFalse},
    {.kind = Kind::kRenamed, .category = "Map", .name = "LeafDirection", .type = Type::kBoolean,
     .target = "Direction"},
    {.kind = Kind::kBasic, .category = "Map", .name = "Lock", .type = Type::kBoolean,
     .facets = kInspectable, .form = Default::kFalse},
    {.kind = Kind::kBasic, .category = "Map", .name = "MapBackgroundShadow", .type = Type::kBoolean,
     .facets = kBackground, .form = Default::kTrue},
    {.kind = Kind::kBasic, .category = "Map", .name = "NameBold", .type = Type::kBoolean,
     .facets = kInspectable, .form = Default::kFalse},
    {.kind = Kind::kBasic, .category = "Map", .name = "NameStrike", .type = Type::kBoolean,
     .facets = kInspectable, .form = Default::kFalse},
    {.kind = Kind::kBasic, .category = "Map", .name = "Sticky", .type = Type::kBoolean,
     .facets = kInspectable, .form = Default::kFalse},
    // colour
    {.kind = Kind::kPreference, .category = "Map", .name = "MapBackgroundAccentColor", .type = Type::kColor,
     .facets = kBackground, .preference = 24},
    {.kind = Kind::kPreference, .category = "Map", .name = "MapBackgroundColor", .type = Type::kColor,
     .facets = kBackground, .preference = 3},
    {.kind = Kind::kRenamed, .category = "Map", .name = "MapBackgroundColor2", .type = Type::kColor,
     .target = "MapBackgroundColor"},
    {.kind = Kind::kBasic, .category = "Map", .name = "MapBodyTextColor", .type = Type::kColor,
     .facets = kInspectable, .form = Default::kString, .text = "automatic"},
    {.kind = Kind::kBasic, .category = "Map", .name = "NameColor", .type = Type::kColor,
     .facets = kInspectable, .form = Default::kFromText, .text = "automatic"},
    {.kind = Kind::kBasic, .category = "Map", .name = "PlotBackgroundColor", .type = Type::kColor,
     .facets = kInspectable, .form = Default::kString, .text = "white"},
    {.kind = Kind::kBasic, .category = "Map", .name = "StripeColor", .type = Type::kColor,
     .facets = kInspectable},
    {.kind = Kind::kBasic, .category = "Map", .name = "SubtitleColor", .type = Type::kColor,
     .facets = kInspectable, .form = Default::kFromText, .text = "automatic"},
    // action
    {.kind = Kind::kBasic, .category = "Map", .name = "TableExpression", .type = Type::kAction,
     .facets = Facet(0), .form = Default::kFromText},
    // list
    {.kind = Kind::kBasic, .category = "Map", .name = "PlotColorList", .type = Type::kList,
     .facets = Facet(0), .form = Default::kString, .text = "2;7;3;8;4;9;0;5;1;6"},
    // file
    {.kind = Kind::kBasic, .category = "Map", .name = "Fill", .type = Type::kFile, .facets = kInspectable,
     .form = Default::kFromText},
    // font
    {.kind = Kind::kBasic, .category = "Map", .name = "AdornmentFont", .type = Type::kFont,
     .facets = kInspectable, .form = Default::kString, .text = "RingsideCondensedSSm-Light"},
    {.kind = Kind::kBasic, .category = "Map", .name = "HoverFont", .type = Type::kFont,
     .facets = kInspectable, .form = Default::kString, .text = "RingsideCondensedSSm-Med"},
    {.kind = Kind::kPreference, .category = "Map", .name = "NameFont", .type = Type::kFont,
     .facets = kInspectable, .preference = 2},
    // made here, filed under "Appearance"
    {.kind = Kind::kBasic, .category = "Appearance", .name = "Shape", .type = Type::kString,
     .facets = kInspectable,
     .suggested = "normal;rectangle;rounded;oval;diamond;tag;vertical tag;bubble;hex;lozenge;cloud;leaf;"
                  "banner;arrow"},
};

// A note's row in the outline.
constexpr Row kOutline[] = {
    {.kind = Kind::kCategory, .category = "System", .name = "Outline", .type = Type::kString,
     .flags = kNotEditable},
    // number
    {.kind = Kind::kBasic, .category = "Outline", .name = "OutlineNameSize", .type = Type::kNumber,
     .facets = Facet(0) | Facet(9) | Facet(12), .form = Default::kNumber, .number = 100},
    {.kind = Kind::kRenamed, .category = "Outline", .name = "OutlineTextSize", .type = Type::kNumber,
     .target = "OutlineNameSize"},
    // boolean
    {.kind = Kind::kBasic, .category = "Outline", .name = "IsSeparator", .type = Type::kBoolean,
     .facets = kInspectable},
    {.kind = Kind::kRenamed, .category = "Outline", .name = "Separator", .type = Type::kBoolean,
     .target = "IsSeparator"},
    {.kind = Kind::kDeprecated, .category = "Outline", .name = "OutlineColorSwatch", .type = Type::kBoolean},
    // colour
    {.kind = Kind::kBasic, .category = "Outline", .name = "OutlineBackgroundColor", .type = Type::kColor,
     .facets = kInspectable, .form = Default::kFromText, .text = "automatic"},
    {.kind = Kind::kPreference, .category = "Outline", .name = "PrototypeHighlightColor",
     .type = Type::kColor, .facets = kInspectable, .preference = 13},
};

// The grid of rows and columns drawn inside a note.
constexpr Row kGrid[] = {
    {.kind = Kind::kCategory, .category = "System", .name = "Grid", .type = Type::kString,
     .flags = kNotEditable},
    // number
    {.kind = Kind::kBasic, .category = "Grid", .name = "GridColumns", .type = Type::kNumber,
     .facets = kInspectable, .form = Default::kInteger, .number = 1},
    {.kind = Kind::kBasic, .category = "Grid", .name = "GridLabelSize", .type = Type::kNumber,
     .facets = kInspectable, .form = Default::kNumber, .number = 10},
    {.kind = Kind::kBasic, .category = "Grid", .name = "GridOpacity", .type = Type::kNumber,
     .facets = kInspectable, .form = Default::kNumber, .number = 75},
    {.kind = Kind::kBasic, .category = "Grid", .name = "GridRows", .type = Type::kNumber,
     .facets = kInspectable, .form = Default::kInteger, .number = 1},
    // colour
    {.kind = Kind::kBasic, .category = "Grid", .name = "GridColor", .type = Type::kColor,
     .facets = kInspectable, .form = Default::kWhite},
    // list
    {.kind = Kind::kBasic, .category = "Grid", .name = "GridLabels", .type = Type::kList,
     .facets = kInspectable},
    // font
    {.kind = Kind::kBasic, .category = "Grid", .name = "GridLabelFont", .type = Type::kFont,
     .facets = kInspectable, .form = Default::kString, .text = "IdealSansSSm-Book"},
};

// Groups of touching notes on a map.
constexpr Row kComposites[] = {
    {.kind = Kind::kCategory, .category = "System", .name = "Composites", .type = Type::kString,
     .flags = kNotEditable},
    {.kind = Kind::kBasic, .category = "Composites", .name = "Role", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Composites", .name = "IsComposite", .type = Type::kBoolean,
     .flags = kNotEditable | kNotInheritable},
    {.kind = Kind::kBasic, .category = "Composites", .name = "IsMultiple", .type = Type::kBoolean},
    {.kind = Kind::kBasic, .category = "Composites", .name = "NeverComposite", .type = Type::kBoolean,
     .flags = kNotInheritable, .form = Default::kTrue},
    {.kind = Kind::kBasic, .category = "Composites", .name = "OnJoin", .type = Type::kAction},
    {.kind = Kind::kBasic, .category = "Composites", .name = "Associates", .type = Type::kSet,
     .flags = kNotEditable | kNotInheritable},
};

} // namespace

// The span takes its length from the array, so a new row needs no count changed. The form decides
// which field supplies the default, and the two must be edited together: Border has kInteger with
// number 2 and gets Value::ForInt of 2, while BadgeSize names no form and keeps the initial
// number. CaptionColor uses kString, so its default is a string value holding "blue" although the
// type is colour; Color uses kFromText, so "warm gray dark" is made into a value by the colour
// type. kInspectable is bit 0 plus bit 12, 1 + 4096 = 4097; Border, PlotColor and Flags carry bit
// 0 alone.
std::span<const Row> Appearance() { return kAppearance; }
// Both numeric defaults are written as text: kFromText passes the number type and "0.0" or "1.0"
// to Value::Create, and the number field stays at 0 without taking part. Adding a number of 2 to
// IrisRadius while its form remains kFromText would therefore still give 1.0; either the text
// changes, or the form and the number change together. The two rows record Facet(0), which is 1,
// and so lack bit 12 that kInspectable would add. With no flags named they stay editable, visible
// and inheritable, unlike the category row above them, which is not editable.
std::span<const Row> Iris() { return kIris; }
// This table must run after Appearance, because its last row files "Shape" under that category and
// would otherwise lie under the null attribute. Each renamed row follows its target, as LeafBase
// follows Base, so sorting the rows by name could break the forwarding. Preference rows name no
// form: MapBackgroundColor takes its default from preference 3, NameFont from preference 2. Width,
// Height, Xpos, Ypos and the two scroll positions are not inheritable, so a note does not take
// them from its prototype. kShaped is 1 + 512 = 513 and kBackground 1 + 8 + 4096 = 4105, while
// Xpos and Ypos record bit 11 alone, 2048.
std::span<const Row> Map() { return kMap; }
// The two renamed rows forward old names and have to stay below their targets: OutlineTextSize
// goes to OutlineNameSize, and Separator to IsSeparator. They carry no facets or default of their
// own. OutlineColorSwatch is deprecated rather than renamed, so it has no target to forward to.
// OutlineNameSize joins bits 0, 9 and 12, 1 + 512 + 4096 = 4609, which is kInspectable plus the
// bit 9 that kShaped also uses on the map. PrototypeHighlightColor takes its default from
// preference 13 of the document, so a default text or form does not belong in its row.
std::span<const Row> Outline() { return kOutline; }
// Each row below the category records kInspectable, so a change to any grid attribute sets bits 0
// and 12. The column and row counts start at the integer 1, made by Value::ForInt, whereas
// GridLabelSize and GridOpacity go through Value::ForDouble with 10 and 75. GridColor needs no
// text, since kWhite by itself stands for full red, green and blue at 65535 with alpha 1.
// GridLabels names no form and so begins with the list type's initial value. GridLabelFont uses
// kString, which stores the font name as a string value without passing it through the font type.
std::span<const Row> Grid() { return kGrid; }
// No row here names facets, so the mask is 0 throughout and these attributes ask for no change
// bits, unlike the tables above. IsComposite and Associates join kNotEditable and kNotInheritable,
// 1 | 4 = 5: a user cannot edit them and a note does not inherit them. NeverComposite can be
// edited but is not inheritable, flag value 4, and it is the one row with a default of its own,
// true; the others start from their type's initial value. Flags are or-ed into a uint8_t, and
// since the table is constexpr, a combination too large for it would fail to compile.
std::span<const Row> Composites() { return kComposites; }

} // namespace builtin
