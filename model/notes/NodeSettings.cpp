/*
 * Reads and writes a document's preferences through a facade on its root note. Getters go through
 * Read, which answers from NoPreference() when the document has no preferences, so they need no
 * null test. Setters go through Write and Store, and a value with nowhere to go is silently
 * dropped. A few getters test validity themselves because an invalid facade has a fixed answer
 * there.
 */
#include "model/notes/NodeSettings.h"

#include "app/preferences/Prefs.h"
#include "foundation/files/SFile.h"
#include "graphics/PColor.h"
#include "graphics/SPoint.h"
#include "model/notes/HypertextFacade.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// What a facade without a usable document answers for the Get Info selection.
constexpr std::string_view kNoInfoSelection = "Info";
// The paragraph style of prose, and the answers of a facade without a usable document.
constexpr int16_t kProse = 1;
constexpr int16_t kSelectAfterLinking = 1;

// Toward zero, held inside the 16-bit item.
int16_t Truncated(double coordinate)
{
    // Tested first because clamp lets a NaN through, and converting one to an integer is
    // undefined.
    if (std::isnan(coordinate))
        return 0;
    constexpr double kLow = std::numeric_limits<int16_t>::min();
    constexpr double kHigh = std::numeric_limits<int16_t>::max();
    // The clamp must come before the cast, since converting a double outside the 16-bit range is
    // undefined as well. So 40000.7 becomes 32767 and -3.9 becomes -3.
    return static_cast<int16_t>(std::clamp(std::trunc(coordinate), kLow, kHigh));
}

// Stores the value in the item unless there is nothing to write into.
template <class Member, class Given> void Store(Prefs* preferences, Member PrefsValues::*item, Given value)
{
    // The assignment converts to the item's own type. Items are named as members of PrefsValues,
    // from which Prefs inherits them, so one template serves them all.
    if (preferences)
        preferences->*item = value;
}

} // namespace

// Where the document yields no root note the facade is invalid: reads give the fallback answers
// and writes do nothing.
NodeSettings::NodeSettings(Hypertext* document) : NodeFacade(HypertextFacade(document).Root()) {}

// Hands out a reference, either into the live preferences or to the shared fallback; the getters
// copy their value from it at once.
const Prefs& NodeSettings::Read() const
{
    const Prefs* preferences = GetPreferences();
    return preferences ? *preferences : NoPreference();
}

// Answers null where Read would answer the fallback, so that no setter can alter NoPreference()
// for other readers.
Prefs* NodeSettings::Write() const { return Valid() ? GetPreferences() : nullptr; }

std::string NodeSettings::Creator() const { return Read().creator; }

int64_t NodeSettings::LastBadgeFamily() const { return Read().lastBadgeFamily; }

void NodeSettings::LastBadgeFamily(int64_t family)
{
    // The value is narrowed to 16 bits, so a family reads back unchanged only from -32768 to
    // 32767.
    Store(Write(), &PrefsValues::lastBadgeFamily, static_cast<int16_t>(family));
}

std::string NodeSettings::GetInfoPane() const { return Read().getInfoPane; }

void NodeSettings::GetInfoPane(std::string_view pane) { Store(Write(), &PrefsValues::getInfoPane, pane); }

// Flags are compared with zero throughout, so any other stored number reads as true.
bool NodeSettings::AlwaysShowTextLinks() const { return Read().alwaysShowTextLinks != 0; }

void NodeSettings::AlwaysShowTextLinks(bool flag) { Store(Write(), &PrefsValues::alwaysShowTextLinks, flag); }

bool NodeSettings::TextLinkFrames() const { return Read().textLinkFrames != 0; }

void NodeSettings::TextLinkFrames(bool flag) { Store(Write(), &PrefsValues::textLinkFrames, flag); }

std::string NodeSettings::MapFont() const { return Read().mapFont; }

void NodeSettings::MapFont(std::string_view font) { Store(Write(), &PrefsValues::mapFont, font); }

int16_t NodeSettings::EnterKeyAction() const { return Read().enterKeyAction; }

int16_t NodeSettings::ExpandMode() const { return Read().expandMode; }

// Validity is asked here because an invalid facade must answer prose whatever NoPreference()
// holds; IsProse is therefore true for it.
int16_t NodeSettings::HTMLParagraphStyle() const { return Valid() ? Read().htmlParagraphStyle : kProse; }

int16_t NodeSettings::AfterLinkingSelect() const
{
    // The same rule as for the paragraph style: the constant answers for an invalid facade, the
    // stored item otherwise.
    return Valid() ? Read().afterLinkingSelect : kSelectAfterLinking;
}

bool NodeSettings::IsProse() const { return HTMLParagraphStyle() == kProse; }

std::string NodeSettings::ExportTextTemplatePath() const { return Read().exportTextTemplatePath; }

// Both extensions come from methods of Prefs, not from plain items, so whatever rule those methods
// apply holds here too.
std::string NodeSettings::GetImageExtension() const { return Read().GetImageExtension(); }

std::string NodeSettings::GetHTMLExtension() const { return Read().GetHTMLExtension(); }

std::string NodeSettings::ExportURL() const { return Read().exportURL; }

double NodeSettings::InspectorX() const { return Read().inspectorX; }

double NodeSettings::InspectorY() const { return Read().inspectorY; }

void NodeSettings::InspectorPosition(const SPoint& position)
{
    // One test covers both coordinates, so they are stored together or not at all. Fractions are
    // lost: (120.7, -3.2) reads back as (120, -3).
    if (Prefs* preferences = Write()) {
        preferences->inspectorX = Truncated(position.x);
        preferences->inspectorY = Truncated(position.y);
    }
}

SPoint NodeSettings::InspectorPosition() const { return SPoint(InspectorX(), InspectorY()); }

std::string NodeSettings::SystemAttributesCategory() const { return Read().systemAttributesCategory; }

void NodeSettings::SystemAttributesCategory(std::string_view category)
{
    Store(Write(), &PrefsValues::systemAttributesCategory, category);
}

std::string NodeSettings::SystemAttributesSelection() const { return Read().systemAttributesSelection; }

void NodeSettings::SystemAttributesSelection(std::string_view selection)
{
    Store(Write(), &PrefsValues::systemAttributesSelection, selection);
}

SFile NodeSettings::ExportFolder() const { return Read().GetExportFolder(); }

void NodeSettings::SetExportFolder(const SFile& folder)
{
    // The folder is set through a method of Prefs, not a plain item, so Store cannot be used and
    // the null test stands here.
    if (Prefs* preferences = Write())
        preferences->SetExportFolder(folder);
}

double NodeSettings::GetMapLabelSize() const { return Read().GetMapLabelSize(); }

PColor NodeSettings::TextLinkColor() const { return Read().TextLinkColor(); }

bool NodeSettings::DarkenOutlineColors() const { return Read().darkenOutlineColors != 0; }

bool NodeSettings::BlackOutlineText() const { return Read().blackOutlineText != 0; }

bool NodeSettings::WhiteOutlineText() const { return Read().whiteOutlineText != 0; }

bool NodeSettings::OpaqueAdornments() const { return Read().opaqueAdornments != 0; }

bool NodeSettings::TextPaneSelectorHidden() const { return Read().textPaneSelectorHidden != 0; }

void NodeSettings::TextPaneSelectorHidden(bool flag)
{
    Store(Write(), &PrefsValues::textPaneSelectorHidden, flag);
}

std::string NodeSettings::GetInfoCategory() const { return Read().getInfoCategory; }

void NodeSettings::GetInfoCategory(std::string_view category)
{
    Store(Write(), &PrefsValues::getInfoCategory, category);
}

std::string NodeSettings::GetInfoSelection() const
{
    // The explicit std::string gives both branches one type; a mix with string_view would not
    // convert to the return value.
    return Valid() ? Read().getInfoSelection : std::string(kNoInfoSelection);
}

void NodeSettings::GetInfoSelection(std::string_view selection)
{
    Store(Write(), &PrefsValues::getInfoSelection, selection);
}

bool NodeSettings::AutomaticAgentUpdates() const { return Read().automaticAgentUpdate != 0; }

void NodeSettings::AutomaticAgentUpdates(bool flag)
{
    Store(Write(), &PrefsValues::automaticAgentUpdate, flag);
}

// The path name is kept in the item called lastLinkName; getter and setter must go on naming the
// same one.
std::string NodeSettings::LastPathName() const { return Read().lastLinkName; }

void NodeSettings::LastPathName(std::string_view name) { Store(Write(), &PrefsValues::lastLinkName, name); }

bool NodeSettings::ExpandLinkController() const { return Read().expandLinkController != 0; }

void NodeSettings::ExpandLinkController(bool flag)
{
    Store(Write(), &PrefsValues::expandLinkController, flag);
}

bool NodeSettings::ShouldUnderlineAliases() const { return Read().ShouldUnderlineAliases(); }

bool NodeSettings::AutomaticLinkDetection() const
{
    // A facade whose note has IsTemplate set answers false before the stored preference is looked
    // at.
    if (GetBoolean("IsTemplate"))
        return false;
    return Read().automaticLinkDetection != 0;
}

void NodeSettings::SetAutomaticLinkDetection(bool flag)
{
    // Stores the flag without regard to IsTemplate, so on a template the getter still answers
    // false after true was set here.
    Store(Write(), &PrefsValues::automaticLinkDetection, flag);
}

bool NodeSettings::UsingGuides() const { return Read().usingGuides != 0; }

void NodeSettings::UsingGuides(bool flag) { Store(Write(), &PrefsValues::usingGuides, flag); }
