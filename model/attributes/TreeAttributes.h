#pragma once

#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeCacheSlot.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The reads of a kind that answers a text computed from the note's place and state in
// the tree. A borrowed read (ValueFor) returns the answer through the kind's one cache
// slot; a typed read visits the answer made on the stack and leaves the slot alone.
template <class Base> class TreeTextAttribute : public Base {
public:
    using Base::Base;

    const Value* ValueFor(const Node* note) const override;
    void VisitValueFor(const Node* note, ValueVisitor visit) const override;

protected:
    // The answer for a note; none where the kind answers the shared empty text without
    // touching the slot, as every kind does without a note.
    virtual std::optional<std::string> ComputeText(const Node* note) const = 0;
    // Whether an answer equal to the slot's value keeps that value.
    virtual bool KeepsEqual() const { return false; }

private:
    mutable AttributeCacheSlot slot_;
};

extern template class TreeTextAttribute<BasicAttribute>;
extern template class TreeTextAttribute<ReadOnlyAttribute>;

// "Name": stored on the note an alias stands for; every change is followed up by the
// note's name aspect, which tells the document's name index.
class NameAttribute : public BasicAttribute {
public:
    NameAttribute(std::string_view name, Attribute* parent);

    const Value* ValueFor(const Node* note) const override;
    void Set(Node* note, OwnedValue&& value) override;
    void Remove(Node* note) override;
};

// "Text": the note's plain text. A write replaces styled text by the plain text; a
// removal empties the plain text only.
class TextAttribute : public TreeTextAttribute<BasicAttribute> {
public:
    TextAttribute(std::string_view name, Attribute* parent);

    void Set(Node* note, OwnedValue&& value) override;
    void Remove(Node* note) override;

protected:
    std::optional<std::string> ComputeText(const Node* note) const override;
};

// "Prototype": the name of the note's prototype, which counts as the note's own value.
// Writing a name makes the prototype of that name, else a visible note of that name,
// the prototype; writing empty text or removing takes the prototype away.
class PrototypeAttribute : public TreeTextAttribute<BasicAttribute> {
public:
    PrototypeAttribute(std::string_view name, Attribute* parent);

    const Value* ImmediateValue(const Node* note) const override { return ValueFor(note); }
    void Set(Node* note, OwnedValue&& value) override;
    void Remove(Node* note) override;

protected:
    std::optional<std::string> ComputeText(const Node* note) const override;
};

// "Container": the path of the note's parent, "/" at the top level. Writing a path moves
// the note to the end of that container, made when missing (empty text: the top level);
// a container the note holds, or one that takes no children, changes nothing. Removal
// moves the note to the end of the top level.
class ParentAttribute : public TreeTextAttribute<BasicAttribute> {
public:
    ParentAttribute(std::string_view name, Attribute* parent);

    const Value* ImmediateValue(const Node* note) const override { return ValueFor(note); }
    void Set(Node* note, OwnedValue&& value) override;
    void Remove(Node* note) override;

protected:
    std::optional<std::string> ComputeText(const Node* note) const override;
};

// "SiblingOrder": the note's 1-based place among all its siblings, adornments included.
// Writing moves the note to that place, at most to the first or last.
class SiblingOrderAttribute : public BasicAttribute {
public:
    SiblingOrderAttribute(std::string_view name, Attribute* parent, bool editable, Type type);

    const Value* ValueFor(const Node* note) const override;
    void VisitValueFor(const Node* note, ValueVisitor visit) const override;
    void Set(Node* note, OwnedValue&& value) override;

    // 1 + the number of elder siblings; 0 without a note.
    virtual int32_t DoGetValue(const Node* note) const;

private:
    mutable AttributeCacheSlot slot_;
};

// "IsPrototype": a stored flag; a note the user makes a prototype is reported as a
// usage event.
class IsPrototypeAttribute : public BasicAttribute {
public:
    using BasicAttribute::BasicAttribute;

    void WillSet(Node* note, const Value* value) override;
};

// "IsAlias", "IsAgent", "IsAdornment": what kind of note it is. A written value is
// stored, but reads always answer the note's kind.
class AliasAttribute : public BasicAttribute {
public:
    AliasAttribute(std::string_view name, Attribute* parent);

    const Value* ValueFor(const Node* note) const override;
};

class AgentAttribute : public BasicAttribute {
public:
    AgentAttribute(std::string_view name, Attribute* parent);

    const Value* ValueFor(const Node* note) const override;
};

class AdornmentAttribute : public BasicAttribute {
public:
    AdornmentAttribute(std::string_view name, Attribute* parent);

    const Value* ValueFor(const Node* note) const override;
};

// "Aliases": the paths of the aliases of the note's original, joined with ";". A
// written value is stored, but reads always answer the aliases.
class AliasesAttribute : public TreeTextAttribute<BasicAttribute> {
public:
    AliasesAttribute(std::string_view name, Attribute* parent);

protected:
    std::optional<std::string> ComputeText(const Node* note) const override;
};

// "Path": the names from the top level down to the note, each after a "/"; "/" for
// the root.
class PathAttribute : public TreeTextAttribute<ReadOnlyAttribute> {
public:
    PathAttribute(std::string_view name, Attribute* parent);

protected:
    std::optional<std::string> ComputeText(const Node* note) const override;
    bool KeepsEqual() const override { return true; }
};

// "LocalAttributes": the inheritable attributes the note sets itself to something other
// than their default, joined with ";" in registry order.
class LocalAttribute : public TreeTextAttribute<ReadOnlyAttribute> {
public:
    LocalAttribute(std::string_view name, Attribute* parent);

protected:
    std::optional<std::string> ComputeText(const Node* note) const override;
};
