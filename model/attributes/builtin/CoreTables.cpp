/*
 * Four constant tables describe built-in attributes as plain data, and four small functions hand
 * them out as read-only spans. Each table opens with a kCategory row filed under "System", and the
 * rows after it name their category by its text, so the category row has to stay first. The kind
 * tells an ordinary attribute from one tied to a preference, one that is deprecated, or one with a
 * kind of its own, such as a link count or the path. Nothing is built here: the order of the rows,
 * and the order in which a caller takes the tables, settles which categories exist when a row is
 * read.
 */
#include "model/attributes/builtin/BuiltInAttributeTable.h"

namespace builtin {
namespace {

// A note's hidden bookkeeping. The last five rows name categories that do not exist
// yet, so those attributes lie under no category.
constexpr Row kInternal[] = {
    {.kind = Kind::kCategory, .category = "System", .name = "Internal", .type = Type::kString,
     .flags = kNotEditable | kInvisible},
    {.kind = Kind::kBasic, .category = "Internal", .name = "EntryScript", .type = Type::kString,
     .flags = kNotEditable | kInvisible},
    {.kind = Kind::kBasic, .category = "Internal", .name = "ExitScript", .type = Type::kString,
     .flags = kNotEditable | kInvisible},
    {.kind = Kind::kBasic, .category = "Internal", .name = "Alias", .type = Type::kUnsigned,
     .flags = kNotEditable | kInvisible, .form = Default::kUnsignedZero},
    {.kind = Kind::kPreference, .category = "Internal", .name = "WindowPlace", .type = kWindowPlaceType,
     .flags = kNotEditable | kInvisible | kNotInheritable, .preference = 21},
    // filed under categories made later
    {.kind = Kind::kBasic, .category = "People", .name = "AIM", .type = Type::kString, .flags = kInvisible},
    {.kind = Kind::kBasic, .category = "Net", .name = "RSSChannelTemplate", .type = Type::kString,
     .flags = kInvisible, .form = Default::kString, .text = "RSSChannel"},
    {.kind = Kind::kBasic, .category = "Net", .name = "RSSItemTemplate", .type = Type::kString,
     .flags = kInvisible, .form = Default::kString, .text = "RSSItem"},
    {.kind = Kind::kBasic, .category = "Net", .name = "RSSItemLimit", .type = Type::kNumber,
     .flags = kInvisible, .form = Default::kInteger, .number = 0},
    {.kind = Kind::kBasic, .category = "General", .name = "ReadCount", .type = Type::kNumber,
     .flags = kNotEditable | kInvisible | kNotInheritable},
};

// Agents: their query, action, priority and the tidying of their results.
constexpr Row kAgent[] = {
    {.kind = Kind::kCategory, .category = "System", .name = "Agent", .type = Type::kBoolean,
     .flags = kNotEditable},
    {.kind = Kind::kBasic, .category = "Agent", .name = "AgentQuery", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Agent", .name = "CleanupAction", .type = Type::kString,
     .flags = kNotInheritable, .facets = Facet(0), .form = Default::kFromText, .text = "grid"},
    {.kind = Kind::kBasic, .category = "Agent", .name = "AgentPriority", .type = Type::kNumber,
     .form = Default::kInteger, .number = 1},
    {.kind = Kind::kDeprecated, .category = "Agent", .name = "AgentCaseSensitive", .type = Type::kBoolean,
     .form = Default::kTrue},
    {.kind = Kind::kBasic, .category = "Agent", .name = "AgentAction", .type = Type::kAction},
};

// A note's identity, place in the tree, links, actions and hover display.
constexpr Row kGeneral[] = {
    {.kind = Kind::kCategory, .category = "System", .name = "General", .type = Type::kString,
     .flags = kNotEditable},
    // string
    {.kind = Kind::kBasic, .category = "General", .name = "Caption", .type = Type::kString,
     .flags = kNotInheritable, .facets = Facet(0)},
    {.kind = Kind::kParent, .category = "General", .name = "Container", .type = Type::kString,
     .flags = kNotInheritable},
    {.kind = Kind::kBasic, .category = "General", .name = "CreatedFrom", .type = Type::kString,
     .flags = kNotInheritable},
    {.kind = Kind::kPreference, .category = "General", .name = "Creator", .type = Type::kString,
     .flags = kNotEditable | kNotInheritable, .preference = 1},
    {.kind = Kind::kDisplayName, .category = "General", .name = "DisplayName", .type = Type::kString,
     .flags = kNotEditable},
    {.kind = Kind::kIDString, .category = "General", .name = "IDString", .type = Type::kString,
     .flags = kNotEditable | kNotInheritable},
    {.kind = Kind::kName, .category = "General", .name = "Name", .type = Type::kString,
     .flags = kNotInheritable, .facets = Facet(0) | Facet(2) | Facet(12), .form = Default::kFromText,
     .text = "untitled"},
    {.kind = Kind::kPath, .category = "General", .name = "Path", .type = Type::kString,
     .flags = kNotEditable | kNotInheritable},
    {.kind = Kind::kPrototype, .category = "General", .name = "Prototype", .type = Type::kString,
     .facets = Facet(0) | Facet(2) | Facet(9) | Facet(12)},
    {.kind = Kind::kBasic, .category = "General", .name = "RunCommandShell", .type = Type::kString,
     .form = Default::kString, .text = "/bin/sh"},
    {.kind = Kind::kBasic, .category = "General", .name = "Subtitle", .type = Type::kString,
     .facets = Facet(0)},
    // number
    {.kind = Kind::kAdornmentCount, .category = "General", .name = "AdornmentCount", .type = Type::kNumber,
     .flags = kNotEditable},
    {.kind = Kind::kChildCount, .category = "General", .name = "ChildCount", .type = Type::kNumber,
     .flags = kNotEditable},
    {.kind = Kind::kDescendantCount, .category = "General", .name = "DescendantCount",
     .type = Type::kNumber, .flags = kNotEditable},
    {.kind = Kind::kBasic, .category = "General", .name = "HoverOpacity", .type = Type::kNumber,
     .facets = kInspectable, .form = Default::kNumber, .number = 0.5},
    {.kind = Kind::kBasic, .category = "General", .name = "ID", .type = Type::kNumber,
     .flags = kNotEditable | kNotInheritable},
    {.kind = Kind::kInboundLinks, .category = "General", .name = "InboundLinkCount", .type = Type::kNumber,
     .flags = kNotEditable | kNotInheritable},
    {.kind = Kind::kOutboundLinks, .category = "General", .name = "OutboundLinkCount",
     .type = Type::kNumber, .flags = kNotEditable | kNotInheritable},
    {.kind = Kind::kOutlineDepth, .category = "General", .name = "OutlineDepth", .type = Type::kNumber,
     .flags = kNotEditable | kNotInheritable},
    {.kind = Kind::kOutlineOrder, .category = "General", .name = "OutlineOrder", .type = Type::kNumber,
     .flags = kNotEditable | kNotInheritable},
    {.kind = Kind::kPlainLinks, .category = "General", .name = "PlainLinkCount", .type = Type::kNumber,
     .flags = kNotEditable | kNotInheritable},
    {.kind = Kind::kDeprecated, .category = "General", .name = "SelectionCount", .type = Type::kNumber,
     .flags = kNotEditable},
    {.kind = Kind::kSiblingOrder, .category = "General", .name = "SiblingOrder", .type = Type::kNumber,
     .flags = kNotInheritable},
    {.kind = Kind::kTextLinks, .category = "General", .name = "TextLinkCount", .type = Type::kNumber,
     .flags = kNotEditable | kNotInheritable},
    {.kind = Kind::kWebLinks, .category = "General", .name = "WebLinkCount", .type = Type::kNumber,
     .flags = kNotEditable | kNotInheritable},
    // boolean
    {.kind = Kind::kBasic, .category = "General", .name = "Checked", .type = Type::kBoolean,
     .facets = Facet(0)},
    {.kind = Kind::kBasic, .category = "General", .name = "DisplayExpressionDisabled",
     .type = Type::kBoolean, .flags = kNotInheritable, .facets = kInspectable},
    {.kind = Kind::kBasic, .category = "General", .name = "DoNotDelete", .type = Type::kBoolean},
    {.kind = Kind::kBasic, .category = "General", .name = "EdictDisabled", .type = Type::kBoolean,
     .flags = kNotInheritable},
    {.kind = Kind::kBasic, .category = "General", .name = "IsAction", .type = Type::kBoolean},
    {.kind = Kind::kAdornment, .category = "General", .name = "IsAdornment", .type = Type::kBoolean,
     .flags = kNotEditable},
    {.kind = Kind::kAgent, .category = "General", .name = "IsAgent", .type = Type::kBoolean,
     .flags = kNotEditable},
    {.kind = Kind::kAlias, .category = "General", .name = "IsAlias", .type = Type::kBoolean,
     .flags = kNotEditable},
    {.kind = Kind::kIsPrototype, .category = "General", .name = "IsPrototype", .type = Type::kBoolean,
     .flags = kNotInheritable, .facets = kInspectable},
    {.kind = Kind::kBasic, .category = "General", .name = "Private", .type = Type::kBoolean},
    {.kind = Kind::kBasic, .category = "General", .name = "PrototypeBequeathsChildren",
     .type = Type::kBoolean, .form = Default::kTrue},
    {.kind = Kind::kBasic, .category = "General", .name = "RuleDisabled", .type = Type::kBoolean,
     .flags = kNotInheritable},
    {.kind = Kind::kBasic, .category = "General", .name = "Searchable", .type = Type::kBoolean,
     .flags = kNotInheritable, .form = Default::kTrue},
    // date
    {.kind = Kind::kBasic, .category = "General", .name = "Created", .type = Type::kDate,
     .flags = kNotEditable | kNotInheritable},
    {.kind = Kind::kBasic, .category = "General", .name = "Modified", .type = Type::kDate,
     .flags = kNotEditable | kNotInheritable},
    // colour
    {.kind = Kind::kBasic, .category = "General", .name = "HoverBackgroundColor", .type = Type::kColor,
     .facets = kInspectable, .form = Default::kString, .text = "black"},
    // action
    {.kind = Kind::kBasic, .category = "General", .name = "DisplayExpression", .type = Type::kAction,
     .facets = kInspectable},
    {.kind = Kind::kBasic, .category = "General", .name = "Edict", .type = Type::kAction},
    {.kind = Kind::kBasic, .category = "General", .name = "EnabledWhen", .type = Type::kAction},
    {.kind = Kind::kBasic, .category = "General", .name = "HoverExpression", .type = Type::kAction,
     .facets = kInspectable},
    {.kind = Kind::kBasic, .category = "General", .name = "OnAdd", .type = Type::kAction},
    {.kind = Kind::kBasic, .category = "General", .name = "OnMouseDown", .type = Type::kAction},
    {.kind = Kind::kBasic, .category = "General", .name = "OnMouseDrag", .type = Type::kAction},
    {.kind = Kind::kBasic, .category = "General", .name = "OnMouseUp", .type = Type::kAction},
    {.kind = Kind::kBasic, .category = "General", .name = "OnPaste", .type = Type::kAction},
    {.kind = Kind::kBasic, .category = "General", .name = "OnRemove", .type = Type::kAction},
    {.kind = Kind::kBasic, .category = "General", .name = "Rule", .type = Type::kAction},
    // set
    {.kind = Kind::kBasic, .category = "General", .name = "ClusterTerms", .type = Type::kSet},
    {.kind = Kind::kLocal, .category = "General", .name = "LocalAttributes", .type = Type::kSet,
     .flags = kNotEditable | kNotInheritable},
    // list
    {.kind = Kind::kAliases, .category = "General", .name = "Aliases", .type = Type::kList},
    // file
    {.kind = Kind::kBasic, .category = "General", .name = "File", .type = Type::kFile},
    {.kind = Kind::kBasic, .category = "General", .name = "HoverImage", .type = Type::kFile,
     .facets = kInspectable},
};

// A note's text and what is counted or derived from it.
constexpr Row kTextual[] = {
    {.kind = Kind::kCategory, .category = "System", .name = "Textual", .type = Type::kString,
     .flags = kNotEditable},
    // string
    {.kind = Kind::kText, .category = "Textual", .name = "Text", .type = Type::kString, .facets = Facet(2)},
    {.kind = Kind::kDeprecated, .category = "Textual", .name = "TextExportTemplate", .type = Type::kString},
    {.kind = Kind::kTextHTML, .category = "Textual", .name = "TextHTML", .type = Type::kString,
     .flags = kNotEditable | kNotInheritable},
    {.kind = Kind::kTextMarkdown, .category = "Textual", .name = "TextMarkdown", .type = Type::kString,
     .flags = kNotEditable | kNotInheritable},
    // number
    {.kind = Kind::kNoteSize, .category = "Textual", .name = "EstimatedNoteSize", .type = Type::kNumber,
     .flags = kNotEditable},
    {.kind = Kind::kImageCount, .category = "Textual", .name = "ImageCount", .type = Type::kNumber,
     .flags = kNotEditable},
    {.kind = Kind::kTextLength, .category = "Textual", .name = "TextLength", .type = Type::kNumber,
     .flags = kNotEditable},
    {.kind = Kind::kWordCount, .category = "Textual", .name = "WordCount", .type = Type::kNumber,
     .flags = kNotEditable},
    {.kind = Kind::kWordCount, .category = "Textual", .name = "Wordcount", .type = Type::kNumber,
     .flags = kNotEditable | kInvisible},
    // boolean
    {.kind = Kind::kBasic, .category = "Textual", .name = "ReadOnly", .type = Type::kBoolean,
     .facets = Facet(2)},
    {.kind = Kind::kBasic, .category = "Textual", .name = "UpdateTextLinksAfterRename",
     .type = Type::kBoolean, .form = Default::kTrue},
    // list
    {.kind = Kind::kBasic, .category = "Textual", .name = "TextCheckboxes", .type = Type::kList},
};

} // namespace

// This table belongs before the ones that make "People", "Net" and "General"; read after them, its
// last five rows would find those categories and be filed there. Every row is kInvisible, but AIM
// and the three RSS rows lack kNotEditable, so the two flags have to be weighed separately.
// WindowPlace takes its type from the constant kWindowPlaceType and its default from preference
// 21. That number is a key and not a position, as the row is the fifth in the table, so moving
// rows must not change it. RSSItemLimit spells out its default of 0, where ReadCount gives no
// default form.
std::span<const Row> Internal() { return kInternal; }
// The category row is typed kBoolean, where the other category rows are kString, so code must not
// take a category's type for granted. Defaults show how form and value pair up: AgentPriority uses
// kInteger and puts 1 in number, CleanupAction uses kFromText and puts "grid" in text, and
// AgentCaseSensitive uses kTrue and needs no value at all. When changing a form, move the value to
// the member that goes with it. AgentCaseSensitive keeps its row under kDeprecated, so the name
// and its default stay known. CleanupAction is the one attribute here that is not inheritable.
std::span<const Row> Agent() { return kAgent; }
// Rows run by type, then alphabetically within each type, which shows where a new one goes. A kind
// other than kBasic does not imply read-only: Container, Name, Prototype, SiblingOrder,
// IsPrototype and Aliases have their own kinds yet lack kNotEditable, while ID, Created and
// Modified are kBasic and carry it. Searchable and PrototypeBequeathsChildren spell out kTrue, and
// dropping that form would leave them with the default of the other booleans. Searchable is also
// not inheritable, so turning it off on one note is not handed on. Members left out of a row take
// the defaults of Row, and those present must follow its declaration order.
std::span<const Row> General() { return kGeneral; }
// WordCount and Wordcount are two rows of the same kind, so both spellings give the same count;
// the second is kInvisible, which keeps the pair from showing twice. Their names differ in the
// case of one letter, so a lookup that ignored case would merge them. TextHTML and TextMarkdown
// are neither editable nor inheritable, whereas the size, image, length and word counts are marked
// kNotEditable alone. Text itself has its own kind but stays editable, and shares Facet(2) with
// ReadOnly. The span takes its length from the array, so adding a row needs no count changed
// elsewhere.
std::span<const Row> Textual() { return kTextual; }

} // namespace builtin
