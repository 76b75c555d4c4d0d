#pragma once

#include "model/notes/NodeVector.h"
#include "model/attributes/OwnedValue.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class Attribute;
class Dictionary;
class Hypertext;
class Node;
class NodeID;
class PColor;
class Prefs;
class STime;
class Value;
class VylDocument;

// The value through which every part of the system reads and changes one note: typed
// reads and writes by attribute name, tree walks, kind tests and change notices. Made on
// the stack, copied by value, owns nothing. It never holds null: a missing note becomes
// the null note, so every read answers a harmless default. Over a missing note, or a note
// whose document is closing, reads answer those defaults and writes are ignored. The
// note aspects derive from it.
class NodeFacade {
public:
    using Visitor = std::function<void(Node*)>;
    using Test = std::function<bool(Node*)>;

    explicit NodeFacade(const Node* note);
    NodeFacade(const NodeFacade&) = default;
    NodeFacade& operator=(const NodeFacade&) = default;
    virtual ~NodeFacade() = default;

    // The preferences a note outside any document answers: the defaults, for the whole run.
    static Prefs& NoPreference();

    operator Node*() const { return note_; }

    // Identity.
    virtual bool Valid() const;
    bool Invalid() const { return !Valid(); }
    virtual const NodeID& GetID() const;
    virtual uint32_t GetFablemarshID() const;
    virtual std::string Creator() const;

    // Document and settings.
    virtual Hypertext* GetHypertext() const;
    virtual Prefs* GetPreferences() const;
    virtual VylDocument* GetDocument() const;
    virtual std::string GetDocumentID() const;

    // Typed reads: the note's own value, else the inherited one, else the default.
    virtual std::string GetString(std::string_view name) const;
    virtual std::string GetString(const Attribute* attribute) const;
    virtual int64_t GetLong(std::string_view name) const;
    virtual uint64_t GetUnsignedLong(std::string_view name) const;
    virtual bool GetBoolean(std::string_view name) const;
    virtual double GetDouble(std::string_view name) const;
    // The colour the attribute names: "normal" asks the prototype, and at the end of
    // the chain the default; a colour text, else a name of the document's colour table.
    virtual PColor GetColor(std::string_view name) const;
    virtual STime GetDate(std::string_view name) const;
    virtual boost::shared_ptr<const Dictionary> GetDictionary(std::string_view name) const;
    // The note's value, passed through: not the caller's.
    virtual const Value* GetValue(const Attribute* attribute) const;

    // Writes. None opens a change batch of its own.
    // The value becomes the attribute's, stored or freed; freed at once when ignored.
    virtual void Set(Attribute* attribute, OwnedValue&& value);
    virtual void Set(std::string_view name, std::string_view text);
    virtual void SetString(std::string_view name, std::string_view text);
    virtual void SetSet(std::string_view name, std::string_view text);
    virtual void SetBoolean(std::string_view name, bool flag);
    virtual void SetDouble(std::string_view name, double number);
    virtual void SetLong(std::string_view name, int64_t number);
    virtual void SetTime(std::string_view name, const STime& time);
    virtual void SetColor(std::string_view name, const PColor& color);
    virtual void SetColor(std::string_view name, std::string_view colorText);
    // Only into an attribute that holds dictionaries.
    virtual void SetDictionary(std::string_view name, const Dictionary& dictionary);
    virtual void ToggleBoolean(std::string_view name);
    // Removes the note's own value (the original's, for an alias), so it inherits again.
    virtual void Remove(std::string_view name);
    virtual Node* GetPrototype() const;
    virtual void SetPrototype(Node* prototype, bool copyChildren);

    // The tree.
    virtual Node* Son() const;
    virtual Node* YoungestSon() const;
    // The last child before the first adornment among the children.
    virtual Node* YoungestSonNotAdornment() const;
    virtual Node* Father() const;
    virtual Node* Brother() const;
    virtual Node* ElderBrother() const;
    virtual Node* EldestBrother() const;
    virtual Node* Next() const;
    virtual Node* Previous() const;
    virtual Node* Sentinel() const;
    virtual Node* Root() const;
    // Root without a validity test: the null note answers itself.
    virtual Node* GetRoot() const;
    virtual Node* GetOriginal() const;

    // Children (of the original) and descendants, visited on the calling thread.
    virtual void ApplyToChildren(const Visitor& visit) const;
    virtual bool AnyChild(const Test& test) const;
    virtual Node* First(const Test& test) const;
    // Names compared byte for byte, letter case included.
    virtual Node* ChildNamed(std::string_view name) const;
    // The note, then its descendants in preorder.
    virtual void EnumerateWithSelf(const Visitor& visit) const;
    virtual void Enumerate(const Visitor& visit) const;
    // The original's descendants in preorder that pass the test.
    virtual NodeVector Collect(const Test& test) const;
    virtual NodeVector CollectChildren(const Test& test) const;
    virtual NodeVector Children() const;

    // Kinds.
    virtual bool IsAgent() const;
    virtual bool IsAlias() const;
    virtual bool IsContainer() const;
    virtual bool IsAdornment() const;
    virtual bool IsSeparator() const;
    virtual bool IsComposite() const;
    virtual bool IsRoot() const;
    virtual bool IsHidden() const;
    virtual bool IsLocked() const;
    virtual bool IsDescendedFrom(const Node* other) const;
    virtual bool CanReceiveChildren() const;

    // Adornments among the siblings.
    virtual Node* NextAdornment() const;
    virtual Node* PreviousAdornment() const;
    virtual Node* NextSiblingNotAdornment() const;

    // Names, dates and change notices.
    virtual std::string Name() const;
    virtual std::string DisplayName() const;
    virtual STime Modified() const;
    virtual void HasBeenModified();
    virtual void Changed(uint64_t facets) const;
    virtual void Changed(const Attribute* attribute) const;

protected:
    Node* note_;
};
