#pragma once

#include "model/attributes/AttributeType.h"
#include "model/attributes/builtin/BuiltInAttributeTable.h"
#include "model/notes/HypertextFacade.h"

#include <cstdint>
#include <string>
#include <string_view>

class Attribute;
class Props;

// The builder's vocabulary over the document being constructed: it makes attributes in
// the registry and sets up the one it made last, and loads the document's colours and
// link types. It owns nothing; everything it makes belongs to the registry's tree.
class InitialAttributes : public HypertextFacade {
public:
    using Type = AttributeType::Type;

    explicit InitialAttributes(Hypertext* document) : HypertextFacade(document) {}

    virtual void Build(Props* registry) = 0;
    // Adds the note and inspector facets to the attribute's change facets.
    virtual void Inspectable(Attribute* attribute);
    virtual void ReadColors();
    virtual void ReadLinkTypes();
    // The attribute of that name under the category, made when new; it becomes the
    // current attribute. Null when the name lies elsewhere in the tree.
    virtual Attribute* BasicAttribute(std::string_view name, std::string_view category, bool editable, Type type);
    // A top-level category under the registry's root.
    virtual Attribute* BasicAttribute(std::string_view name);
    virtual void Invisible();
    virtual void CannotInherit();
    virtual void DefaultToTrue();
    virtual void DefaultToFalse();
    virtual void DefaultToInt(int64_t number);
    virtual void Inspectable() { Inspectable(current_); }
    virtual void Changes(uint64_t facets);
    virtual void AlsoChanges(uint64_t facets);
    // The colour scheme file of the dark or the light appearance.
    virtual std::string ColorScheme(bool dark) const;

protected:
    Props* registry_ = nullptr;
    Attribute* current_ = nullptr;
};

// The builder every document runs once, from its constructor: the categories under
// "System" with the built-in attributes of the table, "User" for the user's own, then the
// colour table and link types from the configuration files.
class InitialAttributesForPomel : public InitialAttributes {
public:
    using InitialAttributes::InitialAttributes;

    void Build(Props* registry) override;

private:
    // Runs one category function's table.
    void Run(const builtin::CategoryTable& table);
    // Makes the row's attribute with the creator of its kind; the result becomes the
    // current attribute.
    Attribute* Create(const builtin::Row& row);
    // Gives the current attribute the row's flags, facets, default and suggested values.
    void SetUp(const builtin::Row& row);
};
