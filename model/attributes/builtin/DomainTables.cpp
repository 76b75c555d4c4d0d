/*
 * Fourteen constant tables of attribute rows, one for each category, are kept private to this unit
 * and reached through functions that return spans over them. A table starts with the row that
 * makes its category under "System", followed by the attributes that refer to the category by
 * name. Most rows are plain and inheritable, and the flags, facets, default forms and special
 * kinds mark the exceptions. Rows are meant to be taken in order, which matters where one name
 * appears twice or one row points at another. The arrays last as long as the program, so a caller
 * may keep a span without copying the rows.
 */
#include "model/attributes/builtin/BuiltInAttributeTable.h"

// The categories of the built-in table that serve particular kinds of notes, outside
// programs and views: events, people, places, references, the sandbox, Scrivener,
// watched stores, Fablemarsh, tables, weblogs, language analysis, Pelto,
// InformationCity and Brelmont.
namespace builtin {

namespace {

// Dates and the timeline view's bands, scale and grid.
constexpr Row kEvents[] = {
    {.kind = Kind::kCategory, .category = "System", .name = "Events", .type = Type::kString, .flags = kNotEditable},
    {.kind = Kind::kBasic, .category = "Events", .name = "TimelineEndAttribute", .type = Type::kString,
     .form = Default::kString, .text = "EndDate"},
    {.kind = Kind::kBasic, .category = "Events", .name = "TimelineStartAttribute", .type = Type::kString,
     .form = Default::kString, .text = "StartDate"},
    {.kind = Kind::kBasic, .category = "Events", .name = "TimelineBand", .type = Type::kNumber,
     .flags = kNotInheritable, .facets = Facet(0)},
    {.kind = Kind::kBasic, .category = "Events", .name = "TimelineBandLabelOpacity", .type = Type::kNumber,
     .facets = Facet(0), .form = Default::kNumber, .number = 0.25},
    {.kind = Kind::kBasic, .category = "Events", .name = "TimelineAliases", .type = Type::kBoolean,
     .form = Default::kTrue},
    {.kind = Kind::kBasic, .category = "Events", .name = "TimelineDescendants", .type = Type::kBoolean,
     .form = Default::kTrue},
    {.kind = Kind::kBasic, .category = "Events", .name = "TimelineDrawLinks", .type = Type::kBoolean,
     .form = Default::kTrue},
    {.kind = Kind::kBasic, .category = "Events", .name = "TimelineMarker", .type = Type::kBoolean},
    {.kind = Kind::kBasic, .category = "Events", .name = "DueDate", .type = Type::kDate, .facets = Facet(13)},
    {.kind = Kind::kBasic, .category = "Events", .name = "EndDate", .type = Type::kDate, .facets = Facet(13)},
    {.kind = Kind::kBasic, .category = "Events", .name = "StartDate", .type = Type::kDate, .facets = Facet(13)},
    {.kind = Kind::kBasic, .category = "Events", .name = "TimelineEnd", .type = Type::kDate},
    {.kind = Kind::kBasic, .category = "Events", .name = "TimelineStart", .type = Type::kDate},
    {.kind = Kind::kBasic, .category = "Events", .name = "TimelineBandLabelColor", .type = Type::kColor,
     .facets = Facet(0), .form = Default::kFromText, .text = "black"},
    {.kind = Kind::kBasic, .category = "Events", .name = "TimelineColor", .type = Type::kColor,
     .form = Default::kFromText, .text = "lighter warm gray"},
    {.kind = Kind::kBasic, .category = "Events", .name = "TimelineGridColor", .type = Type::kColor,
     .form = Default::kGuideColor},
    {.kind = Kind::kBasic, .category = "Events", .name = "TimelineScaleColor", .type = Type::kColor,
     .form = Default::kFromText, .text = "cool gray"},
    {.kind = Kind::kTimelineScaleColor2, .category = "Events", .name = "TimelineScaleColor2", .type = Type::kColor,
     .facets = Facet(0)},
    {.kind = Kind::kBasic, .category = "Events", .name = "Participants", .type = Type::kSet},
    {.kind = Kind::kBasic, .category = "Events", .name = "TimelineBandLabels", .type = Type::kList,
     .facets = Facet(0)},
};

// Contact details of a person.
constexpr Row kPeople[] = {
    {.kind = Kind::kCategory, .category = "System", .name = "People", .type = Type::kString, .flags = kNotEditable},
    {.kind = Kind::kBasic, .category = "People", .name = "EmailSubject", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "People", .name = "EmailTemplate", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "People", .name = "FullName", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "People", .name = "Organization", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "People", .name = "Telephone", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "People", .name = "Twitter", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "People", .name = "Email", .type = Type::kEmail},
};

// Postal addresses and geographic positions.
constexpr Row kPlaces[] = {
    {.kind = Kind::kCategory, .category = "System", .name = "Places", .type = Type::kString, .flags = kNotEditable},
    {.kind = Kind::kBasic, .category = "Places", .name = "Address", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Places", .name = "City", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Places", .name = "Country", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Places", .name = "District", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Places", .name = "FormattedAddress", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Places", .name = "GeocodedAddress", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Places", .name = "PostalCode", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Places", .name = "State", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Places", .name = "Latitude", .type = Type::kNumber},
    {.kind = Kind::kBasic, .category = "Places", .name = "Longitude", .type = Type::kNumber},
    {.kind = Kind::kBasic, .category = "Places", .name = "Range", .type = Type::kNumber},
};

// Bibliographic references and the highlights read from Readwise. "ReadwiseToken"
// takes its default from the document's preferences; the second row of that name
// finds the preference attribute and makes nothing.
constexpr Row kReferences[] = {
    {.kind = Kind::kCategory, .category = "System", .name = "References", .type = Type::kString, .flags = kNotEditable},
    {.kind = Kind::kBasic, .category = "References", .name = "Abstract", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "References", .name = "AccessDate", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "References", .name = "ArticleTitle", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "References", .name = "Author2", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "References", .name = "Author3", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "References", .name = "Author4", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "References", .name = "BookTitle", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "References", .name = "CallNumber", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "References", .name = "CiteKey", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "References", .name = "DOI", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "References", .name = "Edition", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "References", .name = "ISBN", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "References", .name = "Issue", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "References", .name = "Journal", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "References", .name = "Pages", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "References", .name = "PublicationCity", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "References", .name = "PublicationYear", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "References", .name = "Publisher", .type = Type::kString},
    {.kind = Kind::kPreference, .category = "References", .name = "ReadwiseToken", .type = Type::kString,
     .preference = 28},
    {.kind = Kind::kBasic, .category = "References", .name = "ReadwiseToken", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "References", .name = "RefFormat", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "References", .name = "RefType", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "References", .name = "ReferenceData", .type = Type::kString},
    {.kind = Kind::kRenamed, .category = "References", .name = "ReferenceRIS", .type = Type::kString,
     .target = "ReferenceData"},
    {.kind = Kind::kBasic, .category = "References", .name = "ReferenceTitle", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "References", .name = "Volume", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "References", .name = "ReadwiseID", .type = Type::kNumber},
    {.kind = Kind::kBasic, .category = "References", .name = "ReadwiseDate", .type = Type::kDate},
    {.kind = Kind::kBasic, .category = "References", .name = "SourceCreated", .type = Type::kDate},
    {.kind = Kind::kBasic, .category = "References", .name = "SourceModified", .type = Type::kDate},
    {.kind = Kind::kBasic, .category = "References", .name = "RefKeywords", .type = Type::kSet},
    {.kind = Kind::kBasic, .category = "References", .name = "Tags", .type = Type::kSet},
    {.kind = Kind::kBasic, .category = "References", .name = "Authors", .type = Type::kList},
    {.kind = Kind::kBasic, .category = "References", .name = "Citations", .type = Type::kDictionary},
    {.kind = Kind::kBasic, .category = "References", .name = "ReferenceDictionary", .type = Type::kDictionary},
    {.kind = Kind::kBasic, .category = "References", .name = "ReferenceURL", .type = Type::kURL},
};

// One attribute of each of nine types, for trying things out.
constexpr Row kSandbox[] = {
    {.kind = Kind::kCategory, .category = "System", .name = "Sandbox", .type = Type::kString, .flags = kNotEditable},
    {.kind = Kind::kBasic, .category = "Sandbox", .name = "MyString", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Sandbox", .name = "MyNumber", .type = Type::kNumber},
    {.kind = Kind::kBasic, .category = "Sandbox", .name = "MyBoolean", .type = Type::kBoolean},
    {.kind = Kind::kBasic, .category = "Sandbox", .name = "MyDate", .type = Type::kDate},
    {.kind = Kind::kBasic, .category = "Sandbox", .name = "MyColor", .type = Type::kColor},
    {.kind = Kind::kBasic, .category = "Sandbox", .name = "MySet", .type = Type::kSet},
    {.kind = Kind::kBasic, .category = "Sandbox", .name = "MyList", .type = Type::kList},
    {.kind = Kind::kBasic, .category = "Sandbox", .name = "MyDictionary", .type = Type::kDictionary},
    {.kind = Kind::kBasic, .category = "Sandbox", .name = "MyInterval", .type = Type::kInterval},
};

// Interchange with the Scrivener writing application; the binder's bookkeeping is
// kept out of the editor.
constexpr Row kScrivener[] = {
    {.kind = Kind::kCategory, .category = "System", .name = "Scrivener", .type = Type::kString, .flags = kNotEditable},
    {.kind = Kind::kBasic, .category = "Scrivener", .name = "ScrivenerFileExtension", .type = Type::kString,
     .flags = kInvisible},
    {.kind = Kind::kBasic, .category = "Scrivener", .name = "ScrivenerID", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Scrivener", .name = "ScrivenerIconFileName", .type = Type::kString,
     .flags = kInvisible},
    {.kind = Kind::kBasic, .category = "Scrivener", .name = "ScrivenerIndexCardFileExension", .type = Type::kString,
     .flags = kInvisible},
    {.kind = Kind::kBasic, .category = "Scrivener", .name = "ScrivenerLabel", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Scrivener", .name = "ScrivenerNote", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Scrivener", .name = "ScrivenerNoteRTF", .type = Type::kString,
     .flags = kInvisible},
    {.kind = Kind::kBasic, .category = "Scrivener", .name = "ScrivenerPreferredExternalApplication",
     .type = Type::kString, .flags = kInvisible},
    {.kind = Kind::kBasic, .category = "Scrivener", .name = "ScrivenerStatus", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Scrivener", .name = "ScrivenerType", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Scrivener", .name = "ScrivenerLabelID", .type = Type::kNumber},
    {.kind = Kind::kBasic, .category = "Scrivener", .name = "ScrivenerStatusID", .type = Type::kNumber},
    {.kind = Kind::kBasic, .category = "Scrivener", .name = "ScrivenerCompileAsIs", .type = Type::kBoolean,
     .flags = kInvisible},
    {.kind = Kind::kBasic, .category = "Scrivener", .name = "ScrivenerFreeformFlag", .type = Type::kBoolean,
     .flags = kInvisible},
    {.kind = Kind::kBasic, .category = "Scrivener", .name = "ScrivenerIgnoresTitlePrefixAndSuffix",
     .type = Type::kBoolean, .flags = kInvisible},
    {.kind = Kind::kBasic, .category = "Scrivener", .name = "ScrivenerIncludeInCompile", .type = Type::kBoolean,
     .flags = kInvisible},
    {.kind = Kind::kBasic, .category = "Scrivener", .name = "ScrivenerPageBreakBefore", .type = Type::kBoolean,
     .flags = kInvisible},
    {.kind = Kind::kBasic, .category = "Scrivener", .name = "ScrivenerShowSynopsisImage", .type = Type::kBoolean,
     .flags = kInvisible},
    {.kind = Kind::kBasic, .category = "Scrivener", .name = "ScrivenerTemplateFolder", .type = Type::kBoolean,
     .flags = kInvisible},
    {.kind = Kind::kBasic, .category = "Scrivener", .name = "ScrivenerKeywords", .type = Type::kSet},
};

// Outside note stores and watched folders a note is kept in step with.
constexpr Row kSimplenote[] = {
    {.kind = Kind::kCategory, .category = "System", .name = "Watch", .type = Type::kString, .flags = kNotEditable},
    {.kind = Kind::kBasic, .category = "Watch", .name = "DEVONthinkGroup", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Watch", .name = "DEVONthinkLabel", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Watch", .name = "EvernoteNotebook", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Watch", .name = "NotesFolder", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Watch", .name = "NotesID", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Watch", .name = "SimplenoteKey", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Watch", .name = "UUID", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Watch", .name = "SimplenoteSync", .type = Type::kNumber},
    {.kind = Kind::kBasic, .category = "Watch", .name = "SimplenoteVersion", .type = Type::kNumber},
    {.kind = Kind::kBasic, .category = "Watch", .name = "NotesModified", .type = Type::kDate},
    {.kind = Kind::kBasic, .category = "Watch", .name = "SimplenoteModified", .type = Type::kDate},
    {.kind = Kind::kBasic, .category = "Watch", .name = "SimplenoteTags", .type = Type::kSet},
    {.kind = Kind::kBasic, .category = "Watch", .name = "Tot", .type = Type::kSet},
    {.kind = Kind::kBasic, .category = "Watch", .name = "WatchFolder", .type = Type::kFile},
    {.kind = Kind::kBasic, .category = "Watch", .name = "SourceURL", .type = Type::kURL},
};

// Documents of the hypertext authoring program Fablemarsh: visits and their actions.
constexpr Row kFablemarsh[] = {
    {.kind = Kind::kCategory, .category = "System", .name = "Fablemarsh", .type = Type::kString, .flags = kNotEditable},
    {.kind = Kind::kBasic, .category = "Fablemarsh", .name = "ChosenWord", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Fablemarsh", .name = "Visits", .type = Type::kNumber},
    {.kind = Kind::kBasic, .category = "Fablemarsh", .name = "BeforeVisit", .type = Type::kAction},
    {.kind = Kind::kBasic, .category = "Fablemarsh", .name = "OnVisit", .type = Type::kAction},
    {.kind = Kind::kBasic, .category = "Fablemarsh", .name = "Requirements", .type = Type::kAction},
    {.kind = Kind::kBasic, .category = "Fablemarsh", .name = "ResetAction", .type = Type::kAction},
    {.kind = Kind::kBasic, .category = "Fablemarsh", .name = "Deck", .type = Type::kSet},
};

// The table view's columns and formats.
constexpr Row kTable[] = {
    {.kind = Kind::kCategory, .category = "System", .name = "Table", .type = Type::kString, .flags = kNotEditable},
    {.kind = Kind::kBasic, .category = "Table", .name = "TableHidden", .type = Type::kBoolean},
    {.kind = Kind::kBasic, .category = "Table", .name = "TableAttributes", .type = Type::kList},
    {.kind = Kind::kBasic, .category = "Table", .name = "TableFormat", .type = Type::kDictionary},
};

// Posting notes to a weblog.
constexpr Row kWeblog[] = {
    {.kind = Kind::kCategory, .category = "System", .name = "Weblog", .type = Type::kString, .flags = kNotEditable},
    {.kind = Kind::kBasic, .category = "Weblog", .name = "WeblogPostID", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Weblog", .name = "mt_convert_breaks", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Weblog", .name = "mt_keywords", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Weblog", .name = "mt_allow_comments", .type = Type::kNumber,
     .form = Default::kInteger, .number = 1},
    {.kind = Kind::kBasic, .category = "Weblog", .name = "mt_allow_pings", .type = Type::kNumber,
     .form = Default::kInteger, .number = 1},
};

// What natural-language analysis finds in a note's text.
constexpr Row kAI[] = {
    {.kind = Kind::kCategory, .category = "System", .name = "AI", .type = Type::kString, .flags = kNotEditable},
    {.kind = Kind::kBasic, .category = "AI", .name = "DominantLanguage", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "AI", .name = "Sentiment", .type = Type::kNumber},
    {.kind = Kind::kBasic, .category = "AI", .name = "NLNames", .type = Type::kSet},
    {.kind = Kind::kBasic, .category = "AI", .name = "NLOrganizations", .type = Type::kSet},
    {.kind = Kind::kBasic, .category = "AI", .name = "NLPlaces", .type = Type::kSet},
    {.kind = Kind::kBasic, .category = "AI", .name = "NLTags", .type = Type::kSet},
    {.kind = Kind::kBasic, .category = "AI", .name = "Sentiments", .type = Type::kList},
};

// A note's place in the Pelto view; each note keeps its own.
constexpr Row kPelto[] = {
    {.kind = Kind::kCategory, .category = "System", .name = "Pelto", .type = Type::kString, .flags = kNotEditable},
    {.kind = Kind::kBasic, .category = "Pelto", .name = "Xg", .type = Type::kNumber, .flags = kNotInheritable},
    {.kind = Kind::kBasic, .category = "Pelto", .name = "Yg", .type = Type::kNumber, .flags = kNotInheritable},
    {.kind = Kind::kBasic, .category = "Pelto", .name = "PeltoHidden", .type = Type::kBoolean,
     .flags = kNotInheritable},
};

// A note's building in the InformationCity view.
constexpr Row kCity[] = {
    {.kind = Kind::kCategory, .category = "System", .name = "InformationCity", .type = Type::kString,
     .flags = kNotEditable},
    {.kind = Kind::kBasic, .category = "InformationCity", .name = "CityKind", .type = Type::kString,
     .facets = Facet(11)},
    {.kind = Kind::kBasic, .category = "InformationCity", .name = "CityRotate", .type = Type::kNumber},
    {.kind = Kind::kBasic, .category = "InformationCity", .name = "CityX", .type = Type::kNumber,
     .flags = kNotInheritable},
    {.kind = Kind::kBasic, .category = "InformationCity", .name = "CityY", .type = Type::kNumber,
     .flags = kNotInheritable},
    {.kind = Kind::kBasic, .category = "InformationCity", .name = "CityHidden", .type = Type::kBoolean,
     .flags = kNotInheritable, .facets = Facet(11)},
    {.kind = Kind::kBasic, .category = "InformationCity", .name = "CityData", .type = Type::kDictionary},
};

// A note's figure in the Brelmont view.
constexpr Row kBrelmont[] = {
    {.kind = Kind::kCategory, .category = "System", .name = "Brelmont", .type = Type::kString, .flags = kNotEditable},
    {.kind = Kind::kBasic, .category = "Brelmont", .name = "BrelmontShape", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Brelmont", .name = "BrelmontSymmetry", .type = Type::kString},
    {.kind = Kind::kBasic, .category = "Brelmont", .name = "BrelmontAngle", .type = Type::kNumber,
     .flags = kNotInheritable},
    {.kind = Kind::kBasic, .category = "Brelmont", .name = "BrelmontRadius", .type = Type::kNumber,
     .flags = kNotInheritable, .form = Default::kNumber, .number = 10},
    {.kind = Kind::kBasic, .category = "Brelmont", .name = "BrelmontElaboration", .type = Type::kList},
    {.kind = Kind::kBasic, .category = "Brelmont", .name = "BrelmontData", .type = Type::kDictionary},
};

} // namespace

// Two defaults are names of other rows: TimelineStartAttribute holds "StartDate" and
// TimelineEndAttribute holds "EndDate". Renaming either date row means changing the matching text
// too, since the compiler sees only strings and cannot tie them together. TimelineStart and
// TimelineEnd are separate dates and lack the Facet(13) that DueDate, StartDate and EndDate share.
// Colours get their defaults in different ways: from a text such as "cool gray", from kGuideColor
// with no text for the grid, and through a kind of its own for TimelineScaleColor2. TimelineBand
// is the one attribute not inheritable, so a note's band is its own.
std::span<const Row> Events() { return kEvents; }
// AIM also names "People" as its category but has its row in the Internal table, so a search for
// this category's attributes must not stop here. The attributes have no flags, facets or default
// forms, and take whatever Row supplies for those members. Email has the type kEmail and so stands
// after the strings, while Telephone is a string, which keeps a leading zero or plus sign that a
// number would lose.
std::span<const Row> People() { return kPeople; }
// PostalCode is a string for a reason: as a number, "02134" would become 2134, and codes with
// letters could not be held at all. Latitude, Longitude and Range are numbers and can be compared
// and calculated with. Address, FormattedAddress and GeocodedAddress are three independent rows,
// and nothing in the table links them, so writing one does not by itself change the others.
std::span<const Row> Places() { return kPlaces; }
// Keep the kPreference row of ReadwiseToken ahead of the kBasic row of the same name: with the two
// swapped, the plain attribute would be made first and preference 28 would no longer supply the
// default. ReferenceRIS is a kRenamed row whose target is "ReferenceData", the row just above it,
// so the old name leads to that attribute; a change to the target's name has to be made in both
// rows. Pages, Issue, Volume and PublicationYear are strings, which lets them hold values such as
// "12-19" that are not numbers. AccessDate is likewise text, unlike ReadwiseDate, which is a
// kDate.
std::span<const Row> References() { return kReferences; }
// The nine types are string, number, boolean, date, colour, set, list, dictionary and interval;
// actions, files, URLs and email addresses have no sample here. No attribute sets a flag, facet or
// default form, so these rows also show the least a kBasic row needs: kind, category, name and
// type. They are editable and inheritable like other plain attributes.
std::span<const Row> Sandbox() { return kSandbox; }
// Twelve of the twenty attributes are kInvisible, among them all seven booleans, leaving the ID,
// label, note, status, type, the two numeric IDs and the keywords in view. The hidden ones do not
// carry kNotEditable, unlike EntryScript and its neighbours in the Internal table. Label and
// status each come as a pair, a string and a number, such as ScrivenerLabel with ScrivenerLabelID;
// the rows do not tie the halves together, so code that changes one has to look after the other.
// ScrivenerNote is visible while ScrivenerNoteRTF is hidden.
std::span<const Row> Scrivener() { return kScrivener; }
// The function is called Simplenote, but the category its rows make and name is "Watch", so look
// up attributes under that text and not under the function's name. Renaming the category means
// editing the name in the first row and the category in each of the fifteen rows after it, as a
// row left behind would name a category this table no longer makes. Modification times are kept
// apart by source, NotesModified and SimplenoteModified, so one does not overwrite the other.
// WatchFolder is a kFile and SourceURL a kURL, not plain strings.
std::span<const Row> Simplenote() { return kSimplenote; }
// Requirements is typed kAction like BeforeVisit, OnVisit and ResetAction, so it holds an
// expression and not a stored yes or no. Visits is an ordinary number without flags: it can be
// edited, and it is inheritable, unlike the Internal table's ReadCount, which is neither. It gives
// no default form, so its starting value is the one Row and the number type provide.
std::span<const Row> Fablemarsh() { return kFablemarsh; }
// TableAttributes is a list while TableFormat is a dictionary, so columns are held in sequence and
// formats are found by key. The two are separate attributes, and nothing in the rows keeps them in
// step when one changes. TableHidden has no kNotInheritable flag, so it can be inherited, in
// contrast to PeltoHidden and CityHidden, which belong to the single note.
std::span<const Row> Table() { return kTable; }
// The two mt_allow rows are numbers with an integer default of 1, not booleans with kTrue, so a
// note that sets neither gives 1 for both, and code reading them should expect a number. The other
// rows have no default form. The mt_ names are in lower case with underscores, unlike the rest of
// the table, and must be written exactly so wherever they are looked up. WeblogPostID is a string,
// so an ID need not be numeric.
std::span<const Row> Weblog() { return kWeblog; }
// Sentiment and Sentiments differ by one letter but not in meaning alone: the first is a single
// number and the second a list, so mixing up the names also mixes up the types. The four
// attributes starting with NL are sets, which suits findings where a repeat adds nothing. None of
// the rows is marked kNotEditable, so the flags do not keep these values from being changed by
// hand.
std::span<const Row> AI() { return kAI; }
// All three attributes carry kNotInheritable. Without it, notes sharing a prototype could take the
// same Xg and Yg from it, and hiding the prototype in this view could hide them as well. Any
// further attribute that holds a note's own state in the view needs the same flag. None of the
// rows names a default form.
std::span<const Row> Pelto() { return kPelto; }
// The category is "InformationCity", longer than the function's name, and the rows must use that
// full text. Inheritance is divided on purpose between what notes may share and what they may not:
// CityKind, CityRotate and CityData can come from a prototype, while CityX, CityY and CityHidden
// stay with the note. Two notes with one prototype can therefore have the same kind and rotation
// and still stand in different spots. CityKind and CityHidden alone carry Facet(11).
std::span<const Row> City() { return kCity; }
// BrelmontRadius starts at 10, held in number under the form kNumber, the form also used for
// fractions such as the 0.25 of TimelineBandLabelOpacity. Radius and angle are not inheritable, so
// a note without its own radius gets 10 even if its prototype is set to 25. Shape, symmetry,
// elaboration and data lack that flag and can be passed on. BrelmontAngle names no default form,
// so its start value is left to Row.
std::span<const Row> Brelmont() { return kBrelmont; }

} // namespace builtin
