#pragma once

#include "model/attributes/AttributeType.h"

#include <cstdint>
#include <span>
#include <string_view>

// The built-in attribute table as data: one row per creation, in the order the
// builder makes them, each row naming the category given at creation, the kind to
// build and every property in which the attribute differs from a plain editable,
// visible, inheritable string attribute. Every document's registry is filled from it.
namespace builtin {

using Type = AttributeType::Type;

// The window-rectangle type of "WindowPlace": outside the numbered types, so its
// values are made by the type-less text rule.
inline constexpr Type kWindowPlaceType = static_cast<Type>(100);

// Which class the builder constructs for a row.
enum class Kind : uint8_t {
    kCategory,           // a category under "System"
    kBasic,
    kPreference,         // default from the document's preferences; row.preference
    kDeprecated,
    kRenamed,            // RenamedAndDeprecatedAttribute forwarding to row.target
    kShadow,
    kTimelineScaleColor2,
    // Kinds that mirror the note tree.
    kName,
    kText,
    kPrototype,
    kParent,
    kSiblingOrder,
    kIsPrototype,
    kAlias,
    kAgent,
    kAdornment,
    kAliases,
    kPath,
    kLocal,
    // Counting kinds.
    kChildCount,
    kAdornmentCount,
    kDescendantCount,
    kOutlineOrder,
    kOutlineDepth,
    kInboundLinks,
    kOutboundLinks,
    kWebLinks,
    kTextLinks,
    kPlainLinks,
    kTextLength,
    kWordCount,
    kImageCount,
    kNoteSize,
    // Computed texts.
    kIDString,
    kDisplayName,
    kTextMarkdown,
    kTextHTML,
    kNoteURL,
    kHTMLExportPath,
};

// Flags cleared from the plain case, or-ed together.
enum Flag : uint8_t {
    kPlain = 0,
    kNotEditable = 1 << 0,
    kInvisible = 1 << 1,      // not visible in editor
    kNotInheritable = 1 << 2,
};

// How the row's default is made; kInitial keeps the type's initial default.
enum class Default : uint8_t {
    kInitial,
    kFromText,      // Value::Create (type, text)
    kString,        // a string value holding text, whatever the type
    kInteger,       // Value::ForInt (integer)
    kNumber,        // Value::ForDouble (number)
    kTrue,
    kFalse,
    kUnsignedZero,
    kWhite,         // colour red, green, blue 65535, alpha 1
    kNever,         // the never date
    kYellow,        // from the text form of the platform yellow (red, green full, blue none)
    kGuideColor,    // from the text form of PColor::GuideColor
};

// Change facet bits, as the change record numbers them.
inline constexpr uint64_t Facet(int bit) { return uint64_t{1} << bit; }
// The note and inspector facets, which most attributes shown on a note record.
inline constexpr uint64_t kInspectable = Facet(0) | Facet(12);

struct Row {
    Kind kind;
    // The category named at creation ("System" for a category row); an attribute
    // whose category does not exist yet lies under the null attribute.
    std::string_view category;
    std::string_view name;
    Type type;
    uint8_t flags = kPlain;
    uint64_t facets = 0;
    Default form = Default::kInitial;
    std::string_view text = {};    // for kFromText and kString
    double number = 0;             // for kInteger and kNumber
    std::string_view suggested = {};
    int32_t preference = 0;        // the preference kind of a kPreference row
    std::string_view target = {};  // the replacement of a kRenamed row, made before it
};

// The category functions' tables, in the order the builder runs them; each begins
// with its category row.
struct CategoryTable {
    std::string_view function;
    std::span<const Row> rows;
};

std::span<const CategoryTable> Tables();

// Tables of each category function, defined in the tables' sources.
std::span<const Row> Internal();
std::span<const Row> Agent();
std::span<const Row> General();
std::span<const Row> Textual();
std::span<const Row> Appearance();
std::span<const Row> Iris();
std::span<const Row> Map();
std::span<const Row> Outline();
std::span<const Row> Net();
std::span<const Row> TextFormat();
std::span<const Row> Sorting();
std::span<const Row> HTML();
std::span<const Row> Poster();
std::span<const Row> Events();
std::span<const Row> People();
std::span<const Row> Places();
std::span<const Row> References();
std::span<const Row> Sandbox();
std::span<const Row> Scrivener();
std::span<const Row> Simplenote();
std::span<const Row> Fablemarsh();
std::span<const Row> Table();
std::span<const Row> Weblog();
std::span<const Row> Grid();
std::span<const Row> Composites();
std::span<const Row> AI();
std::span<const Row> Pelto();
std::span<const Row> City();
std::span<const Row> Brelmont();

} // namespace builtin
