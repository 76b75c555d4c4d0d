/*
 * Supplies attribute defaults that follow a document's preferences, and a few attributes with
 * lookup rules of their own. A request goes from the note to its preferences, the kind picks the
 * setting, and a fresh value made from it replaces the stored default only when its text differs,
 * so callers get a borrowed pointer. The credential kind takes no value, gives no own value and
 * writes nothing as XML. Renamed attributes hand their calls to a target and act as ordinary
 * attributes when they have none.
 */
#include "model/attributes/PreferenceAttributes.h"

#include "app/preferences/Prefs.h"
#include "graphics/PColor.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"

namespace {

using Kind = PreferenceKind;

// The fallbacks of the kinds that have one without preferences, made once.
const Value* HTMLExtensionFallback()
{
    // Released from its handle into a static, so the value outlives each call and can be lent out.
    static const Value* const value = Value::ForString(".html").release();
    return value;
}

const Value* TextSizeFallback()
{
    static const Value* const value = Value::ForInt(16).release();
    return value;
}

// Kinds that answer the stored default unchanged. The credential's stored default stays
// the empty text, so the token is never read into a value.
bool KeepsStoredDefault(int32_t kind)
{
    // Both ends are open: 0, negative numbers and everything from kReadwiseToken (28) up keep the
    // stored default. A new kind numbered above 28 would not reach FromPreferences until this test
    // is changed as well.
    return kind <= static_cast<int32_t>(Kind::kNone) || kind >= static_cast<int32_t>(Kind::kReadwiseToken)
        || kind == static_cast<int32_t>(Kind::kUnused15) || kind == static_cast<int32_t>(Kind::kUnused16);
}

OwnedValue Justification(int16_t justification)
{
    // 1 is centre and -1 is right; any other number, 0 included, falls to left, so an unexpected
    // setting still gives a value.
    switch (justification) {
    case 1: return Value::CloneCenterValue();
    case -1: return Value::CloneRightValue();
    default: return Value::CloneLeftValue();
    }
}

} // namespace

PreferenceAttribute::PreferenceAttribute(
    std::string_view name, Attribute* parent, int32_t kind, bool editable, Type type)
    : BasicAttribute(name, parent, editable, type), kind_(kind)
{
}

const Value* PreferenceAttribute::ImmediateValue(const Node* note) const
{
    return IsCredential() ? nullptr : BasicAttribute::ImmediateValue(note);
}

void PreferenceAttribute::Set(Node* note, OwnedValue&& value)
{
    // The value is not moved from, so it stays in the caller's handle, which frees it.
    if (IsCredential())
        return;
    BasicAttribute::Set(note, std::move(value));
}

void PreferenceAttribute::SetDefault(OwnedValue&&) {}

const Value* PreferenceAttribute::GetDefaultValue(const Node* note) const
{
    // Without a note there is no document to ask for settings, so the null string value answers
    // for number and colour kinds too.
    if (!note)
        return Value::NullStringValue();
    return GetDefaultValue(note->GetPreferences(), note);
}

std::string PreferenceAttribute::GetDefaultValueAsXML(const Hypertext* document) const
{
    // A credential never goes into a document file.
    if (IsCredential())
        return {};
    // Without a document or its preferences the text is empty; even a fallback such as ".html" is
    // not written.
    const Prefs* preferences = document ? document->GetPreferences() : nullptr;
    if (!preferences)
        return {};
    const Value* value = GetDefaultValue(preferences);
    return value ? value->AsXML() : std::string();
}

// Without preferences the answer is a fixed fallback or the stored default; otherwise the setting
// is made into a value and compared with the stored one. If the stored text size reads "16" and
// the setting gives 18, then 18 becomes the stored default and is returned, and the next call with
// 18 returns that same object. The pointer is borrowed, and a later call that finds a changed
// setting replaces the value behind it.
const Value* PreferenceAttribute::GetDefaultValue(const Prefs* preferences, const Node* note) const
{
    const Value* stored = GetTheDefaultValue();
    // The sidebar kind passes without preferences because its default is false either way.
    if (!preferences && kind_ != static_cast<int32_t>(Kind::kTextSidebar)) {
        switch (static_cast<Kind>(kind_)) {
        case Kind::kExportTemplatePath: return Value::NullStringValue();
        case Kind::kHTMLExtension: return HTMLExtensionFallback();
        case Kind::kTextSize: return TextSizeFallback();
        default: return stored;
        }
    }
    if (KeepsStoredDefault(kind_))
        return stored;
    OwnedValue made = preferences ? FromPreferences(*preferences) : Value::ForBoolean(false);
    if (!made)
        return stored;
    // The three justifications are shared values, which live for the program.
    if (kind_ == static_cast<int32_t>(Kind::kTextJustification))
        return made.release();
    // One stored default per definition, replaced only when the setting reads
    // differently; the lock keeps two readers from replacing it at once.
    std::lock_guard<std::recursive_mutex> hold(LockObject());
    // Read again under the lock, since another thread may have replaced the default after the
    // first read. The new value is declared before the lock, so when it is not needed it is freed
    // after the lock is released.
    stored = GetTheDefaultValue();
    if (stored == made.get() || (stored && stored->AsString() == made->AsString()))
        return stored;
    // Taken before the move, which leaves the handle empty.
    const Value* kept = made.get();
    const_cast<PreferenceAttribute*>(this)->ReplaceDefault(std::move(made), note);
    return kept;
}

OwnedValue PreferenceAttribute::FromPreferences(const Prefs& prefs) const
{
    switch (static_cast<Kind>(kind_)) {
    case Kind::kCreator: return Value::ForString(prefs.creator);
    case Kind::kMapFont: return Value::ForString(prefs.mapFont);
    case Kind::kMapBackgroundColorString: return Value::ForString(prefs.mapBackgroundColorString);
    case Kind::kTitleFont: return Value::ForString(prefs.titleFont);
    case Kind::kShowTitle: return Value::ForBoolean(prefs.showTitle != 0);
    case Kind::kExportTemplatePath: return Value::ForString(prefs.exportTemplatePath);
    case Kind::kTextColor: return Value::ForColor(prefs.TextColor());
    case Kind::kTextBackgroundColor: return Value::ForColor(prefs.TextBackgroundColor());
    case Kind::kHTMLExtension: return Value::ForString(prefs.GetHTMLExtension());
    case Kind::kExportTextTemplatePath: return Value::ForString(prefs.exportTextTemplatePath);
    case Kind::kTitleForegroundColor: return Value::ForColor(prefs.TitleForegroundColor());
    case Kind::kTitleBackgroundColor: return Value::ForColor(prefs.TitleBackgroundColor());
    case Kind::kPrototypeHighlightColor: return Value::ForColor(prefs.PrototypeHighlightColor());
    case Kind::kParagraphSpacing: return Value::ForInt(prefs.GetParagraphSpacing());
    case Kind::kTextSidebar: return Value::ForBoolean(false);
    case Kind::kTextFont: return Value::ForString(prefs.textFont);
    case Kind::kTextSize: return Value::ForInt(static_cast<int64_t>(prefs.GetTextSize()));
    case Kind::kInteriorScale: return Value::ForDouble(prefs.GetInteriorScale());
    case Kind::kWindowRect: return Value::ForRectangle(prefs.GetWindowRect());
    case Kind::kTextJustification: return Justification(prefs.GetTextJustification());
    case Kind::kMapBackgroundColor: return Value::ForColor(prefs.MapBackgroundColor());
    case Kind::kMapBackgroundColorString2: return Value::ForString(prefs.mapBackgroundColorString2);
    case Kind::kMapBackgroundPattern: return Value::ForString(prefs.mapBackgroundPattern);
    case Kind::kSmartQuotes: return Value::ForBoolean(prefs.smartQuotes != 0);
    // The reverse of its setting: dynamicSpelling 0 gives true, 1 gives false.
    case Kind::kNoSpelling: return Value::ForBoolean(prefs.dynamicSpelling == 0);
    default: return nullptr;
    }
}

// A missing note counts like an adornment and gets false; other notes get the ordinary default.
const Value* ShadowAttribute::GetDefaultValue(const Node* note) const
{
    if (!note || note->IsAdornment())
        return Value::False();
    return BasicAttribute::GetDefaultValue(note);
}

TimelineScaleColor2Attribute::TimelineScaleColor2Attribute(std::string_view name, Attribute* parent)
    : BasicAttribute(name, parent, true, Type::kColor), black_(Value::ForColor(PColor::Black()))
{
}

TimelineScaleColor2Attribute::~TimelineScaleColor2Attribute() = default;

// With no own value, the note's "MapBackgroundColor" is looked up through the note itself, so this
// colour follows changes to that one until it is set. The black stays owned by the attribute.
const Value* TimelineScaleColor2Attribute::ValueFor(const Node* note) const
{
    if (!note)
        return black_.get();
    if (const Value* own = ImmediateValue(note))
        return own;
    return note->Get("MapBackgroundColor");
}

RenamedAndDeprecatedAttribute::RenamedAndDeprecatedAttribute(
    std::string_view name, Attribute* parent, bool editable, Type type, Attribute* target)
    : BasicAttribute(name, parent, editable, type), target_(target)
{
}

const Value* RenamedAndDeprecatedAttribute::ValueFor(const Node* note) const
{
    return target_ ? target_->ValueFor(note) : BasicAttribute::ValueFor(note);
}

const Value* RenamedAndDeprecatedAttribute::ImmediateValue(const Node* note) const
{
    return target_ ? target_->ImmediateValue(note) : BasicAttribute::ImmediateValue(note);
}

// The target's Set is virtual, so its own rules still hold: a credential's attribute, for
// instance, refuses the value here too.
void RenamedAndDeprecatedAttribute::Set(Node* note, OwnedValue&& value)
{
    if (target_) {
        target_->Set(note, std::move(value));
        return;
    }
    BasicAttribute::Set(note, std::move(value));
}

// With a target, it is the target's value that goes; nothing is removed under the old name.
void RenamedAndDeprecatedAttribute::Remove(Node* note)
{
    if (target_) {
        target_->Remove(note);
        return;
    }
    BasicAttribute::Remove(note);
}

std::string RenamedAndDeprecatedAttribute::Category() const
{
    return target_ ? target_->Category() : BasicAttribute::Category();
}

// Changes the target's default, and so what notes see under either name. A preference attribute as
// target ignores the call.
void RenamedAndDeprecatedAttribute::SetDefault(OwnedValue&& value)
{
    if (target_) {
        target_->SetDefault(std::move(value));
        return;
    }
    BasicAttribute::SetDefault(std::move(value));
}

// The target works out the default, so an old name for a preference attribute still follows the
// document's setting.
const Value* RenamedAndDeprecatedAttribute::GetDefaultValue(const Node* note) const
{
    return target_ ? target_->GetDefaultValue(note) : BasicAttribute::GetDefaultValue(note);
}

const Value* RenamedAndDeprecatedAttribute::GetTheDefaultValue() const
{
    return target_ ? target_->GetTheDefaultValue() : BasicAttribute::GetTheDefaultValue();
}
