#pragma once

#include "model/attributes/AttributeType.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Attribute;
class Hypertext;
class Node;
class Props;

// The facade through which the interface, scripting, import and the model address
// attributes by name for one document and, where it matters, one note: questions about
// definitions, changes to them, and the user's own attributes. Made on the stack; owns
// nothing. Without a document it answers from the empty registry NoAttributes.
class AttributeInfo {
public:
    using Type = AttributeType::Type;

    // Over the document's root note.
    explicit AttributeInfo(Hypertext* document);
    explicit AttributeInfo(const Hypertext* document);
    // Over the note and its document.
    explicit AttributeInfo(const Node* note);

    // The registry every caller without a document uses: the root and the null
    // attribute only.
    static Props& NoAttributes();

    bool Valid() const;
    bool Invalid() const { return !Valid(); }
    Props& AttributeStorage() const;
    Hypertext* GetHypertext() const { return document_; }
    Node* GetNode() const { return note_; }

    // Lookup; names may carry one leading "$".
    Attribute* RootAttribute() const;
    // Never null: the null attribute for a name not registered.
    Attribute* GetAttribute(std::string_view name) const;
    Attribute* GetNameAttribute() const;
    int64_t GetCount() const;
    // The exact name, no "$" dropped.
    bool HasAttribute(std::string_view name) const;
    std::vector<std::string> Categories() const;
    std::vector<std::string> AttributesFor(std::string_view category) const;
    std::vector<std::string> AttributesStartingWith(std::string_view prefix) const;
    std::vector<std::string> AttributeNamesContaining(std::string_view text) const;
    std::vector<std::string> NumericAttributeNamesContaining(std::string_view text) const;
    // The name of the definition's parent ("anything" for a name not registered).
    std::string GetCategoryFor(std::string_view name) const;
    // "General" for a name not registered, else the definition's category.
    std::string CategoryForAttribute(std::string_view name) const;
    // -1 for a name not registered.
    int32_t GetAttributeType(std::string_view name) const;

    // Tests and flags.
    bool IsColorAttribute(std::string_view name) const;
    bool IsBooleanAttribute(std::string_view name) const;
    bool IsNumberAttribute(std::string_view name) const;
    bool IsDateAttribute(std::string_view name) const;
    bool IsSetAttribute(std::string_view name) const;
    bool IsListAttribute(std::string_view name) const;
    bool IsIntervalAttribute(std::string_view name) const;
    bool IsDictionaryAttribute(std::string_view name) const;
    bool IsStringAttribute(std::string_view name) const;
    bool IsURLAttribute(std::string_view name) const;
    bool IsActionAttribute(std::string_view name) const;
    bool IsDeprecated(std::string_view name) const;
    bool IsSequential(std::string_view name) const;
    bool IsStyledText(std::string_view name) const;
    bool IsMultiLineAttribute(std::string_view name) const;
    bool AttributeIsEditable(std::string_view name) const;
    bool AttributeIsReadOnly(std::string_view name) const { return !AttributeIsEditable(name); }

    // Changes to definitions.
    void MakeAttributeReadOnly(std::string_view name, bool readOnly) const;
    void AttributeCannotInherit(std::string_view name) const;
    void BeSequential(std::string_view name, bool flag) const;
    void SetDefault(std::string_view name, std::string_view text) const;
    void SetDefaultBooleanValueOf(std::string_view name, bool flag) const;
    void SetDefaultDoubleValueOf(std::string_view name, double number) const;
    void SetDescription(std::string_view name, std::string_view text) const;
    void SetSuggestedValues(std::string_view name, std::string_view text) const;
    void SetLines(std::string_view name, int64_t lines) const;

    // Reading definitions.
    // The default for the document's root note, in stored text form.
    std::string GetDefaultValueOf(std::string_view name) const;
    bool GetDefaultBooleanValueOf(std::string_view name) const;
    double GetDefaultDoubleValueOf(std::string_view name) const;
    std::string SuggestedValues(std::string_view name) const;
    int64_t Lines(std::string_view name) const;
    // The definition's own description.
    std::string Description(std::string_view name) const;
    // The own description, else the line after "%%" and the name in the bundle's
    // "Attributes.txt", cut at "---".
    std::string DescriptionFromFile(std::string_view name) const;

    // User attributes.
    Attribute* CreateBasicAttribute(
        std::string_view name, std::string_view category, bool editable, Type type) const;
    Attribute* CreatePreferenceAttribute(
        std::string_view name, std::string_view category, int32_t kind, bool editable, Type type) const;
    Attribute* AddAttribute(Attribute* attribute) const;
    Attribute* RemoveAttribute(Attribute* attribute) const;
    // Renames the definition and refiles every note's value under the new name, then
    // renames it in every note's "DisplayedAttributes". False when the registry refuses.
    bool RenameAttribute(Attribute* attribute, std::string_view name) const;
    // In the facade's note's "DisplayedAttributes": the old name replaced, in place.
    void RenameKeyAttribute(std::string_view oldName, std::string_view newName) const;
    bool HasUserAttributes() const;
    int32_t CountUserAttributes() const;
    std::string UserAttribute(int32_t index) const;
    // The shown user attributes joined by ";".
    std::string UserAttributeList() const;
    void EachUserAttribute(const std::function<void(Attribute*)>& block) const;
    // The shown, non-category definitions beneath "System".
    int32_t CountSystemAttributes() const;
    static bool ValidAttributeName(std::string_view name);
    void SortAttributes() const;

    // Copies onto the facade's note every inheritable own value of the source (not
    // "Container"), then its "Height" and "Width".
    void CopyAttributesFrom(const Node* source) const;

private:
    static std::string_view WithoutDollar(std::string_view name);
    Attribute* Valid(std::string_view name) const;
    Attribute* Category(std::string_view name) const;

    Hypertext* document_ = nullptr;
    Node* note_ = nullptr;
};
