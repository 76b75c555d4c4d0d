#pragma once

#include "model/attributes/Attribute.h"

#include <cstdint>

class Prefs;

// The preference a preference attribute's default follows. Stored in document files
// with the attribute's definition: never renumber.
enum class PreferenceKind : int32_t {
    kNone = 0,
    kCreator = 1,
    kMapFont = 2,
    kMapBackgroundColorString = 3,
    kTitleFont = 4,
    kShowTitle = 5,
    kExportTemplatePath = 6,
    kTextColor = 7,
    kTextBackgroundColor = 8,
    kHTMLExtension = 9,
    kExportTextTemplatePath = 10,
    kTitleForegroundColor = 11,
    kTitleBackgroundColor = 12,
    kPrototypeHighlightColor = 13,
    kParagraphSpacing = 14,
    kUnused15 = 15,
    kUnused16 = 16,
    kTextSidebar = 17,
    kTextFont = 18,
    kTextSize = 19,
    kInteriorScale = 20,
    kWindowRect = 21,
    kTextJustification = 22,
    kMapBackgroundColor = 23,
    kMapBackgroundColorString2 = 24,
    kMapBackgroundPattern = 25,
    kSmartQuotes = 26,
    kNoSpelling = 27,
    kReadwiseToken = 28,
};

// An attribute whose default is one of the document's settings, so that a note follows
// the document (its text colour, its fonts) until it sets a value of its own. The
// stored default keeps the last setting read.
class PreferenceAttribute : public BasicAttribute {
public:
    PreferenceAttribute(std::string_view name, Attribute* parent, int32_t kind, bool editable, Type type);

    // A credential's attribute never holds a value: whatever is written is disposed of
    // and every read answers the empty text. The code that needs the credential asks the
    // credential store.
    const Value* ImmediateValue(const Node* note) const override;
    void Set(Node* note, OwnedValue&& value) override;
    using BasicAttribute::SetDefault;
    // A preference default cannot be set: the value is disposed of.
    void SetDefault(OwnedValue&& value) override;
    const Value* GetDefaultValue(const Node* note) const override;
    std::string GetDefaultValueAsXML(const Hypertext* document) const override;
    bool IsPreferenceAttribute() const override { return true; }
    int32_t GetKind() const override { return kind_; }
    bool IsCredential() const { return kind_ == static_cast<int32_t>(PreferenceKind::kReadwiseToken); }

    // The default the settings give; the caller does not own it. A replaced stored
    // default goes to the recycling of the note's document (when given).
    virtual const Value* GetDefaultValue(const Prefs* preferences, const Node* note = nullptr) const;

private:
    // The setting's value for the kind, made new; null for kinds that keep the stored
    // default.
    OwnedValue FromPreferences(const Prefs& preferences) const;

    const int32_t kind_;
};

// "Shadow": an adornment has none unless it sets or inherits one.
class ShadowAttribute : public BasicAttribute {
public:
    using BasicAttribute::BasicAttribute;

    const Value* GetDefaultValue(const Node* note) const override;
};

// "TimelineScaleColor2": without a value of its own, a note's map background colour.
class TimelineScaleColor2Attribute : public BasicAttribute {
public:
    TimelineScaleColor2Attribute(std::string_view name, Attribute* parent);
    ~TimelineScaleColor2Attribute() override;

    const Value* ValueFor(const Node* note) const override;

private:
    // The black answered for no note, made once.
    const OwnedValue black_;
};

// An ordinary stored attribute that menus strike through.
class DeprecatedAttribute : public BasicAttribute {
public:
    using BasicAttribute::BasicAttribute;

    bool IsDeprecated() const override { return true; }
};

// An old attribute name that documents and actions may still use: every read and write
// goes to the attribute that replaced it, so values live under the target's name.
class RenamedAndDeprecatedAttribute : public BasicAttribute {
public:
    // The target lives in the same registry and outlives this definition.
    RenamedAndDeprecatedAttribute(
        std::string_view name, Attribute* parent, bool editable, Type type, Attribute* target);

    const Value* ValueFor(const Node* note) const override;
    const Value* ImmediateValue(const Node* note) const override;
    void Set(Node* note, OwnedValue&& value) override;
    void Remove(Node* note) override;
    std::string Category() const override;
    using BasicAttribute::SetDefault;
    void SetDefault(OwnedValue&& value) override;
    const Value* GetDefaultValue(const Node* note) const override;
    const Value* GetTheDefaultValue() const override;
    bool IsDeprecated() const override { return true; }
    Attribute* Target() const { return target_; }

private:
    Attribute* const target_;
};
