/*
 * Fills an attribute registry from the built-in tables, then loads the document's colours and link
 * types from configuration files. Build empties the registry, makes the top-level categories and
 * hands the tables to Run, which creates an attribute for a row and then configures it. The two
 * steps meet in current_: creation replaces it, even with null, and the setters act on whatever it
 * holds, so a setter has to follow the creation it belongs to. Parents are named by category, so a
 * category's row must run before the rows filed under it.
 */
#include "model/attributes/builtin/InitialAttributes.h"

#include "app/fileformat/PomelColorReader.h"
#include "app/fileformat/PomelLinkTypeReader.h"
#include "foundation/files/SFile.h"
#include "foundation/time/STime.h"
#include "graphics/PColor.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/ComputedTextAttributes.h"
#include "model/attributes/CountingAttributes.h"
#include "model/attributes/PreferenceAttributes.h"
#include "model/attributes/Props.h"
#include "model/attributes/TreeAttributes.h"
#include "model/attributes/Value.h"

namespace {

using builtin::Default;
using builtin::Kind;
using builtin::Row;


// The flag is stored in the negative, so a row with no flags at all is editable.
bool Editable(const Row& row) { return (row.flags & builtin::kNotEditable) == 0; }

// The default a row names, made new; null when the row keeps its type's initial one or
// the builder's own operations set it.
OwnedValue DefaultFor(const Row& row)
{
    // The boolean and integer forms give null here because SetUp handles them before it asks for a
    // value. Forms built with Value::Create take the row's type and a text, so the type decides
    // how the text is read; the others fix the value's type themselves, whatever the row says.
    switch (row.form) {
    case Default::kInitial:
    case Default::kTrue:
    case Default::kFalse:
    case Default::kInteger: return nullptr;
    case Default::kFromText: return Value::Create(row.type, row.text);
    case Default::kString: return Value::ForString(row.text);
    case Default::kNumber: return Value::ForDouble(row.number);
    case Default::kUnsignedZero: return Value::ForUnsigned(0);
    case Default::kWhite: return Value::ForColor(PColor(65535, 65535, 65535, 1.0));
    case Default::kNever: return Value::ForDate(STime::Never());
    // The colour goes through its text form so that the value is made in the row's own type, where
    // the white default is made directly as a colour value.
    case Default::kYellow: return Value::Create(row.type, PColor(65535, 65535, 0).AsString());
    case Default::kGuideColor: return Value::Create(row.type, PColor::GuideColor().AsString());
    }
    return nullptr;
}

// The computing kinds the table constructs itself under their category.
template <class Kind, class... Extra>
Attribute* Make(Props& registry, const Row& row, Extra... extra)
{
    // The registry supplies the parent for the category and calls the lambda to construct the
    // attribute beneath it. Inside this template Kind is the attribute class to construct and
    // hides the enumeration of the same name. The lambda captures by reference, so it may only run
    // during the Create call.
    return registry.Create(row.category, [&](Attribute* parent) -> Attribute* {
        return new Kind(row.name, parent, extra...);
    });
}

// For classes whose constructor also takes editability and type after the name and parent; classes
// that fix these themselves go through Make directly.
template <class Kind> Attribute* MakeTyped(Props& registry, const Row& row)
{
    return Make<Kind>(registry, row, Editable(row), row.type);
}

} // namespace

void InitialAttributes::Inspectable(Attribute* attribute)
{
    // The overload without arguments passes current_, which is null after a failed creation.
    if (!attribute || !attribute->IsValid())
        return;
    attribute->AlsoChanges(builtin::Facet(0));
    attribute->AlsoChanges(builtin::Facet(12));
}

void InitialAttributes::ReadColors()
{
    // The appearance is sampled once, at this call, and picks the scheme file. When that file is
    // missing, the general colour file takes its place, so a missing scheme does not stop the
    // build.
    SFile file = SFile::ColorSchemeFolder(ColorScheme(PColor::DarkMode()));
    if (!file.Exists())
        file = SFile::ConfigFile("colors.xml");
    PomelColorReader reader(GetHypertext());
    reader.Parse(file);
}

void InitialAttributes::ReadLinkTypes()
{
    PomelLinkTypeReader reader(GetHypertext());
    reader.Parse(SFile::ConfigFile("linkTypes.xml"));
}

Attribute* InitialAttributes::BasicAttribute(std::string_view name, std::string_view category, bool editable, Type type)
{
    // Without a registry current_ becomes null rather than keeping the attribute made before, so
    // the setters that follow do nothing instead of changing the wrong attribute.
    current_ = registry_ ? registry_->CreateBasicAttribute(name, category, editable, type) : nullptr;
    return current_;
}

Attribute* InitialAttributes::BasicAttribute(std::string_view name)
{
    current_ = registry_ ? registry_->CreateBasicAttribute(name) : nullptr;
    return current_;
}

void InitialAttributes::Invisible()
{
    // This null check, repeated in the setters below, lets a caller chain them after a creation
    // without testing its result.
    if (current_)
        current_->VisibleInEditor(false);
}

void InitialAttributes::CannotInherit()
{
    if (current_)
        current_->CanInherit(false);
}

void InitialAttributes::DefaultToTrue()
{
    if (current_)
        current_->SetDefaultBoolean(true);
}

void InitialAttributes::DefaultToFalse()
{
    if (current_)
        current_->SetDefaultBoolean(false);
}

void InitialAttributes::DefaultToInt(int64_t number)
{
    if (current_)
        current_->SetDefault(Value::ForInt(number));
}

void InitialAttributes::Changes(uint64_t facets)
{
    if (current_)
        current_->Changes(facets);
}

void InitialAttributes::AlsoChanges(uint64_t facets)
{
    if (current_)
        current_->AlsoChanges(facets);
}

std::string InitialAttributes::ColorScheme(bool dark) const
{
    // The result is a folder and a file name, relative to the colour scheme folder that ReadColors
    // resolves it against.
    return dark ? "Dark Coral/Dark Coral.vyc" : "Modern/Modern.vyc";
}

void InitialAttributesForPomel::Build(Props* registry)
{
    // Stored before the check, so that after a null argument the creating methods see no registry
    // and yield null.
    registry_ = registry;
    if (!registry_)
        return;
    // Clearing comes first so that a second build does not meet the attributes of the first. It is
    // followed at once by a creation, which points current_ at an attribute of the new tree.
    registry_->Clear();
    BasicAttribute("System");
    for (const builtin::CategoryTable& table : builtin::Tables())
        Run(table);
    // Sorting waits until the last category exists, so it covers the complete tree. The files are
    // read after that, when the attributes are in place.
    BasicAttribute("User");
    registry_->Sort();
    ReadColors();
    ReadLinkTypes();
}

void InitialAttributesForPomel::Run(const builtin::CategoryTable& table)
{
    for (const Row& row : table.rows) {
        // Assigned even when null: SetUp then skips the row, and its flags and default cannot land
        // on the attribute of the row before. For basic rows BasicAttribute has already set
        // current_ to the same attribute.
        current_ = Create(row);
        SetUp(row);
    }
}

// Chooses the creator by the row's kind. The basic, preference, deprecated, renamed, shadow, name,
// text, prototype and parent kinds have creators in the registry; the rest are constructed here
// through Make or MakeTyped. A new kind needs a case here, or its rows produce nothing.
Attribute* InitialAttributesForPomel::Create(const Row& row)
{
    Props& props = *registry_;
    const bool editable = Editable(row);
    switch (row.kind) {
    case Kind::kCategory:
    case Kind::kBasic: return BasicAttribute(row.name, row.category, editable, row.type);
    case Kind::kPreference:
        return props.CreatePreferenceAttribute(row.name, row.category, row.preference, editable, row.type);
    case Kind::kDeprecated: return props.CreateDeprecatedAttribute(row.name, row.category, editable, row.type);
    // The target is looked up while this row runs, so the row that makes the target has to come
    // earlier in the tables.
    case Kind::kRenamed:
        return props.CreateRenamedAndDeprecatedAttribute(
            row.name, row.category, editable, row.type, props.GetAttribute(row.target));
    case Kind::kShadow: return props.CreateShadowAttribute(row.name, row.category, editable, row.type);
    case Kind::kTimelineScaleColor2: return Make<TimelineScaleColor2Attribute>(props, row);
    case Kind::kName: return props.CreateNameAttribute(row.name, row.category);
    case Kind::kText: return props.CreateTextAttribute(row.name, row.category);
    case Kind::kPrototype: return props.CreatePrototypeAttribute(row.name, row.category);
    case Kind::kParent: return props.CreateParentAttribute(row.name, row.category);
    case Kind::kSiblingOrder: return MakeTyped<SiblingOrderAttribute>(props, row);
    case Kind::kIsPrototype: return MakeTyped<IsPrototypeAttribute>(props, row);
    case Kind::kAlias: return Make<AliasAttribute>(props, row);
    case Kind::kAgent: return Make<AgentAttribute>(props, row);
    case Kind::kAdornment: return Make<AdornmentAttribute>(props, row);
    case Kind::kAliases: return Make<AliasesAttribute>(props, row);
    case Kind::kPath: return Make<PathAttribute>(props, row);
    case Kind::kLocal: return Make<LocalAttribute>(props, row);
    case Kind::kChildCount: return MakeTyped<ChildCountAttribute>(props, row);
    case Kind::kAdornmentCount: return MakeTyped<AdornmentCountAttribute>(props, row);
    case Kind::kDescendantCount: return MakeTyped<DescendantCountAttribute>(props, row);
    case Kind::kOutlineOrder: return MakeTyped<OutlineOrderAttribute>(props, row);
    case Kind::kOutlineDepth: return MakeTyped<OutlineDepthAttribute>(props, row);
    case Kind::kInboundLinks: return MakeTyped<InboundLinksAttribute>(props, row);
    case Kind::kOutboundLinks: return MakeTyped<OutboundLinksAttribute>(props, row);
    case Kind::kWebLinks: return MakeTyped<WebLinksAttribute>(props, row);
    case Kind::kTextLinks: return MakeTyped<TextLinksAttribute>(props, row);
    case Kind::kPlainLinks: return MakeTyped<PlainLinksAttribute>(props, row);
    case Kind::kTextLength: return MakeTyped<TextLengthAttribute>(props, row);
    case Kind::kWordCount: return MakeTyped<WordCountAttribute>(props, row);
    case Kind::kImageCount: return MakeTyped<ImageCountAttribute>(props, row);
    case Kind::kNoteSize: return MakeTyped<NoteSizeAttribute>(props, row);
    case Kind::kIDString: return MakeTyped<IDStringAttribute>(props, row);
    case Kind::kDisplayName: return MakeTyped<DisplayNameAttribute>(props, row);
    case Kind::kTextMarkdown: return MakeTyped<TextMarkdownAttribute>(props, row);
    case Kind::kTextHTML: return MakeTyped<TextHTMLAttribute>(props, row);
    case Kind::kNoteURL: return MakeTyped<NoteURLAttribute>(props, row);
    case Kind::kHTMLExportPath: return MakeTyped<HTMLExportPathAttribute>(props, row);
    }
    // Reached only by a kind without a case above; null makes SetUp pass the row over.
    return nullptr;
}

void InitialAttributesForPomel::SetUp(const Row& row)
{
    if (!current_)
        return;
    // The flags restrict: with neither bit set, the attribute keeps the visibility and inheritance
    // it was created with.
    if (row.flags & builtin::kInvisible)
        Invisible();
    if (row.flags & builtin::kNotInheritable)
        CannotInherit();
    // Zero means that the row names no facets, and the attribute keeps those of its creation; a
    // row therefore cannot use zero to clear them.
    if (row.facets != 0)
        Changes(row.facets);
    switch (row.form) {
    case Default::kTrue: DefaultToTrue(); break;
    case Default::kFalse: DefaultToFalse(); break;
    // The number field also serves the floating-point default, so it is cast here; a fraction
    // would be dropped, 2.9 becoming 2.
    case Default::kInteger: DefaultToInt(static_cast<int64_t>(row.number)); break;
    default:
        // A null value means that there is nothing to set, and the initial default of the type
        // stays. Otherwise ownership of the value passes to the attribute.
        if (OwnedValue value = DefaultFor(row))
            current_->SetDefault(std::move(value));
    }
    if (!row.suggested.empty())
        current_->SuggestedValues(row.suggested);
}
