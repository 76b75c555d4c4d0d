#pragma once

#include "model/attributes/AttributeAtoms.h"
#include "model/attributes/AttributeType.h"
#include "model/notes/SpinLock.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Attribute;
class Node;

// A document's attribute registry: every attribute definition its notes may carry,
// filed in a category tree under the root "anything" and found by exact name. Names
// not registered answer the null attribute "NoSuchAttribute", so a lookup never yields
// nothing. Readers on other threads look names up while the main thread adds and
// renames definitions: the name map and the tree each have a lock, and neither is held
// while anything outside the registry is called.
class Props {
public:
    using Type = AttributeType::Type;

    static constexpr std::string_view kRootName = "anything";

    Props();
    Props(const Props&) = delete;
    Props& operator=(const Props&) = delete;
    virtual ~Props();

    // Deletes every definition and starts again with a fresh root and null attribute.
    virtual void Clear();

    // Lookup.
    Attribute* Root() const;
    Attribute* NullAttribute() const;
    // Exact, case-sensitive; the null attribute for a name not registered.
    Attribute* GetAttribute(std::string_view name) const;
    bool Has(std::string_view name) const;
    // Entries of the name map, the root and the null attribute included.
    virtual int64_t GetCount() const;
    // The null attribute for a name not registered; the definition when it is the
    // parent or lies beneath it; null, with a log line, when it lies elsewhere.
    Attribute* FindExistingAttribute(std::string_view name, const Attribute* parent) const;

    // Changing the map.
    // Enters a definition already linked under its parent; null when the name is taken.
    Attribute* AddAttribute(Attribute* attribute);
    // Forgets the name's entry; the definition stays in the tree.
    Attribute* RemoveAttribute(Attribute* attribute);
    // Gives the definition a new name and sorts the tree. Refused (false) for a null or
    // invalid definition, for an empty name, and for a name that, once cleaned, another
    // definition already holds: that one would become unreachable and the two would
    // share every note's value.
    virtual bool Rename(Attribute* attribute, std::string_view name);
    // Orders every level of the tree by name (AttributeNameComparator).
    virtual void Sort();
    // Hands a new note to every definition that can give it a value of its own (dates
    // with a default other than never, sequential numbers), in preorder from the root.
    virtual void NewlyCreated(Node* note);
    // The definitions every new note writes, looked up once for each state of the name
    // map rather than by name for each note; the null attribute stands for one missing.
    struct NewNoteAttributes {
        Attribute* created = nullptr;
        Attribute* modified = nullptr;
        Attribute* xpos = nullptr;
        Attribute* ypos = nullptr;
        Attribute* id = nullptr;
        Attribute* creator = nullptr;
    };
    NewNoteAttributes ForNewNotes() const;
    // The intern table of the names notes file their values under.
    AttributeAtoms& Atoms() { return atoms_; }

    // Creators: each files the new definition under the named parent (the null
    // attribute when the parent is not registered). Those that check for an existing
    // definition answer it when it lies under the parent, and null when it lies
    // elsewhere.
    Attribute* CreateBasicAttribute(std::string_view name);
    Attribute* CreateBasicAttribute(std::string_view name, Attribute* parent, bool editable, Type type);
    Attribute* CreateBasicAttribute(std::string_view name, std::string_view parent, bool editable, Type type);
    Attribute* CreatePreferenceAttribute(
        std::string_view name, std::string_view parent, int32_t kind, bool editable, Type type);
    // The kinds that mirror the note's name, text, prototype and container.
    Attribute* CreateTextAttribute(std::string_view name, std::string_view parent);
    Attribute* CreateNameAttribute(std::string_view name, std::string_view parent);
    Attribute* CreatePrototypeAttribute(std::string_view name, std::string_view parent);
    Attribute* CreateParentAttribute(std::string_view name, std::string_view parent);
    // These create without checking and answer the new definition, registered only
    // when its name was free.
    Attribute* CreateShadowAttribute(
        std::string_view name, std::string_view parent, bool editable, Type type);
    Attribute* CreateDeprecatedAttribute(
        std::string_view name, std::string_view parent, bool editable, Type type);
    Attribute* CreateRenamedAndDeprecatedAttribute(
        std::string_view name, std::string_view parent, bool editable, Type type, Attribute* target);
    // Builds a definition of any kind under the parent, then registers it unless its
    // name is taken; for kinds without a creator of their own.
    Attribute* Create(std::string_view parent, const std::function<Attribute*(Attribute* parent)>& make);

    // Lists of names, in tree order.
    // The shown categories beneath "System", then "User".
    virtual std::vector<std::string> Categories() const;
    virtual std::vector<std::string> AttributesFor(std::string_view category) const;
    virtual std::vector<std::string> AttributesStartingWith(std::string_view prefix) const;
    virtual std::vector<std::string> AttributesContaining(std::string_view text) const;
    virtual std::vector<std::string> NumericAttributesContaining(std::string_view text) const;
    // Case differences ignored; an empty prefix or text matches nothing.
    static bool Matches(std::string_view prefix, std::string_view name);
    static bool NameContains(std::string_view text, std::string_view name);

    // Tree walks taken under the tree lock, so a reader never sees a half-linked tree.
    // keep, when given, also runs under it: it may ask whether a definition has children
    // while the main thread files new ones. It must not call out of the registry.
    using Filter = std::function<bool(const Attribute&)>;
    // The children of the definition, in order.
    std::vector<Attribute*> Children(const Attribute* attribute, const Filter& keep = {}) const;
    // Every definition beneath the top one in preorder, the top one excluded.
    std::vector<Attribute*> Descendants(const Attribute* top, const Filter& keep = {}) const;

    virtual void Log(std::string_view message) const;

private:
    void MakeRoot();
    Attribute* Parent(std::string_view name) const;
    // Links the definition the maker builds under the parent while holding the tree
    // lock, then registers it when its name is free; answers the new definition and
    // whether it was registered.
    Attribute* Build(Attribute* parent, const std::function<Attribute*(Attribute*)>& make, bool& registered);
    // The checking creators' common path.
    Attribute* CreateChecked(
        std::string_view name, Attribute* parent, const std::function<Attribute*(Attribute*)>& make);
    std::vector<std::string> ShownLeaves(const Filter& keep) const;
    // The definitions NewlyCreated hands notes to, made again after the tree or a
    // definition that decides it changed.
    boost::shared_ptr<const std::vector<Attribute*>> ActingOnNewNotes() const;
    void TreeChanged();
    // Points the definition to the atom of its present name.
    void Bind(const Attribute* attribute);
    // Called with the map's lock held, after each change of the map.
    void NamesChanged();

    // Before the definitions, which point into it until they are destroyed.
    AttributeAtoms atoms_;
    mutable std::shared_mutex mapLock_;
    // Looked up for every read by name, so hashed rather than ordered.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    std::unordered_map<std::string, Attribute*, NameHash, std::equal_to<>> names_;
    mutable std::recursive_mutex treeLock_;
    std::unique_ptr<Attribute> root_;
    Attribute* null_ = nullptr;
    mutable std::mutex actingLock_;
    mutable boost::shared_ptr<const std::vector<Attribute*>> acting_;
    mutable uint64_t actingGeneration_ = 0;
    mutable std::atomic<bool> actingStale_{true};
    std::atomic<uint64_t> namesGeneration_{0};
    mutable SpinLock newNoteLock_;
    mutable NewNoteAttributes newNote_;
    mutable uint64_t newNoteGeneration_ = ~uint64_t{0};
};
