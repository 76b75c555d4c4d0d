#pragma once

#include "foundation/lists/ArgList.h"
#include "model/attributes/AttributeType.h"
#include "model/attributes/Value.h"
#include "model/notes/TTree.h"
#include "model/notes/TreeComparator.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class AttributeAtom;
class Hypertext;
class Node;

// A borrowed callable taking a value: lets a virtual read hand a value to a caller's
// lambda without copying the lambda or allocating. Lives no longer than the call.
class ValueVisitor {
public:
    template <class F>
    explicit ValueVisitor(F& f)
        : target_(const_cast<void*>(static_cast<const void*>(std::addressof(f))))
        , call_([](void* target, const Value& value) { (*static_cast<F*>(target))(value); })
    {
    }

    void operator()(const Value& value) const { call_(target_, value); }

private:
    void* target_;
    void (*call_)(void*, const Value&);
};

// What an attribute of the document's notes is: its name, category, type, default and
// flags, and how a note's value for it is read, written and removed. Definitions form
// the registry's category tree; each owns the definitions filed beneath it. Notes hold
// only values, stored under the definition's name.
class Attribute : public TTree<Attribute*>, public AttributeType {
public:
    using Type = AttributeType::Type;

    Attribute(std::string_view name, Attribute* parent, Type type);
    Attribute(const Attribute&) = delete;
    Attribute& operator=(const Attribute&) = delete;
    // Destroys every definition beneath this one.
    ~Attribute() override;

    // A word for display: "string", "color" … "dictionary"; empty outside 0 to 13.
    static std::string NameOfType(int32_t type);
    // Whether a user may give an attribute this name.
    static bool IsValidAttributeName(std::string_view name);
    // A new empty string value the caller owns.
    static OwnedValue EmptyString();
    // A name with a blank, a ">" or a digit rebuilt: blanks dropped, letters and digits
    // kept, every other byte "_"; other names as given.
    static std::string CleanName(std::string_view name);

    // Names and the tree.
    // The name; safe to read on any thread while the main thread renames.
    std::string Name() const { return *NameRef(); }
    boost::shared_ptr<const std::string> NameRef() const;
    // The name without taking a share of it: every name the definition has had lives as
    // long as the definition, so the view stays readable while the main thread renames.
    std::string_view NameView() const { return *nameText_.load(std::memory_order_acquire); }
    // Stores the name, dropping blanks and turning punctuation into "_" when it holds a
    // blank, a ">" or a digit. Only the registry renames (Props::Rename).
    virtual void SetName(std::string_view name);
    // The atom notes file this definition's values under: the registry binds the atom of
    // the name on making and renaming a definition, and a note binds afresh when the name
    // changed since (AtomForName answers null then). name is the view NameView answered,
    // whose address tells one name the definition has had from another.
    const AttributeAtom* BoundAtom() const { return atom_.load(std::memory_order_acquire); }
    const AttributeAtom* AtomForName(std::string_view name) const
    {
        return atomName_.load(std::memory_order_acquire) == name.data()
            ? atom_.load(std::memory_order_acquire)
            : nullptr;
    }
    void BindAtom(const AttributeAtom* atom, std::string_view name) const
    {
        atom_.store(atom, std::memory_order_release);
        atomName_.store(name.data(), std::memory_order_release);
    }
    virtual std::string Category() const;
    virtual bool IsAttributeCategory() const;
    virtual bool IsUserAttribute() const;
    // Orders the whole subtree below this definition by name.
    using TTree<Attribute*>::Sort;
    virtual void Sort();

    // Values of notes. ValueFor and ImmediateValue answer values the caller neither
    // keeps nor frees; ClonedValueFor a copy the caller owns; Set takes the value.
    virtual bool NeedToWrite(const Node* note, const Attribute* attribute, const Value* value) const;
    virtual OwnedValue ClonedValueFor(const Node* note) const;
    virtual const Value* ValueFor(const Node* note) const = 0;
    virtual const Value* ImmediateValue(const Node* note) const = 0;
    virtual void Set(Node* note, OwnedValue&& value) = 0;
    virtual void Remove(Node* note) = 0;
    // Calls visit once with the note's value, or with the empty string when it has none,
    // inside a read scope, so the value outlives the visit even if another thread replaces
    // it meanwhile, and no copy is needed. A kind that computes its value visits one made on the stack instead, so
    // reading it makes nothing to free. visit must only look at the value: it must not
    // call into the model or keep the value.
    virtual void VisitValueFor(const Node* note, ValueVisitor visit) const;
    // Answers read (value) for the value VisitValueFor visits.
    template <class Read> auto ReadValueFor(const Node* note, Read read) const
    {
        std::optional<decltype(read(std::declval<const Value&>()))> answer;
        auto keep = [&](const Value& value) { answer.emplace(read(value)); };
        VisitValueFor(note, ValueVisitor(keep));
        if (!answer)
            return read(*Value::NullStringValue());
        return std::move(*answer);
    }

    // Defaults. GetDefaultValue answers a value the caller does not own.
    virtual void SetDefault(OwnedValue&& value);
    void SetDefault(std::string_view text);
    void SetDefault(const char* text) { SetDefault(std::string_view(text)); }
    virtual void SetDefaultBoolean(bool flag);
    virtual const Value* GetDefaultValue(const Node* note) const;
    virtual const Value* GetTheDefaultValue() const;
    virtual std::string GetDefaultValueAsString(const Node* note) const;
    virtual std::string GetDefaultValueAsString() const;
    virtual std::string GetDefaultValueAsXML(const Hypertext* document) const;

    // Life-cycle hooks.
    // Gives a note just made its initial value.
    virtual void NewlyCreated(Node* note);
    // Numbers every note of the document for a sequential number attribute.
    virtual void Initialize(Hypertext* document);
    virtual void InitializeSequentialValue(Node* note);
    // Called after the definition itself changed.
    virtual void Changed() {}
    // Counts the changes of any definition that decide whether it acts on new notes (its
    // type, a date default, the sequential flag), so a registry knows when its list of
    // the definitions that do is stale.
    static uint64_t ActingGeneration();

    // Flags and fields.
    virtual void SetEditable(bool flag) { editable_ = flag; }
    virtual bool IsEditable() const { return editable_; }
    virtual bool IsHidden() const { return hidden_; }
    virtual void Hide(bool flag) { hidden_ = flag; }
    virtual bool IsValid() const { return true; }
    virtual bool IsPreferenceAttribute() const { return false; }
    virtual int32_t GetKind() const { return 0; }
    virtual bool IsDeprecated() const { return false; }
    virtual bool VisibleInEditor() const { return visibleInEditor_; }
    virtual void VisibleInEditor(bool flag) { visibleInEditor_ = flag; }
    virtual void BeSequential(bool flag)
    {
        sequential_ = flag;
        ActingChanged();
    }
    virtual bool IsSequential() const { return sequential_; }
    virtual bool CanInherit() const { return inheritable_; }
    virtual void CanInherit(bool flag) { inheritable_ = flag; }
    virtual int64_t Lines() const { return lines_; }
    virtual void SetLines(int64_t lines) { lines_ = lines; }
    virtual std::string Description() const;
    virtual void SetDescription(std::string_view text);
    virtual std::string SuggestedValues() const;
    virtual void SuggestedValues(std::string_view text);

    // Type.
    virtual void SetType(Type type);
    virtual Type GetType() const { return type_; }
    int32_t GetTypeNumber() const { return static_cast<int32_t>(GetType()); }
    virtual void SetTypeString(std::string_view name);
    virtual std::string GetTypeString() const;
    bool IsString() const { return type_ == Type::kString; }
    bool IsColor() const { return type_ == Type::kColor; }
    bool IsNumber() const { return type_ == Type::kNumber; }
    bool IsBoolean() const { return type_ == Type::kBoolean; }
    bool IsDate() const { return type_ == Type::kDate; }
    bool IsAction() const { return type_ == Type::kAction; }
    bool IsSet() const { return type_ == Type::kSet; }
    bool IsURL() const { return type_ == Type::kURL; }
    bool IsList() const { return type_ == Type::kList; }
    bool IsInterval() const { return type_ == Type::kInterval; }
    bool IsDictionaryAttribute() const { return type_ == Type::kDictionary; }

    // The change facets a note records when its value of this attribute changes.
    virtual uint64_t GetChangeFacets() const { return changeFacets_; }
    virtual void Changes(uint64_t facets) { changeFacets_ = facets; }
    virtual void AlsoChanges(uint64_t facets) { changeFacets_ |= facets; }

    virtual std::string Reformat(std::string_view text) const { return std::string(text); }
    virtual std::string Deformat(std::string_view text) const { return std::string(text); }

    // The definition's own lock; recursive, since a write may re-enter it.
    virtual void Lock() const { lock_.lock(); }
    virtual void Unlock() const { lock_.unlock(); }

    // True the first time only: refused writes and removals are logged once a definition.
    bool FirstRefusedWrite() const { return !writeRefusalLogged_.exchange(true); }
    bool FirstRefusedRemoval() const { return !removalRefusalLogged_.exchange(true); }

protected:
    std::recursive_mutex& LockObject() const { return lock_; }
    static void ActingChanged();

private:
    void DestroyChildren();

    mutable std::recursive_mutex lock_;
    boost::shared_ptr<const std::string> name_;
    std::atomic<const std::string*> nameText_{nullptr};
    mutable std::atomic<const AttributeAtom*> atom_{nullptr};
    mutable std::atomic<const char*> atomName_{nullptr};
    // The names replaced by renaming, kept for readers of NameView; guarded by lock_.
    std::vector<boost::shared_ptr<const std::string>> formerNames_;
    std::string description_;
    std::atomic<Type> type_;
    std::atomic<bool> editable_{true};
    std::atomic<bool> sequential_{false};
    std::atomic<bool> hidden_{false};
    std::atomic<bool> visibleInEditor_{true};
    std::atomic<bool> inheritable_{true};
    std::atomic<uint64_t> changeFacets_{0};
    ArgList suggested_;
    std::atomic<int64_t> lines_{1};
    // Whether a refused write or removal has been logged for this definition.
    mutable std::atomic<bool> writeRefusalLogged_{false};
    mutable std::atomic<bool> removalRefusalLogged_{false};
};

// The ordinary stored attribute: a note's own value, else one inherited along its
// prototypes, else the default the definition owns.
class BasicAttribute : public Attribute {
public:
    BasicAttribute(std::string_view name, Attribute* parent, bool editable, Type type);
    ~BasicAttribute() override;

    const Value* ValueFor(const Node* note) const override;
    const Value* ImmediateValue(const Node* note) const override;
    void Set(Node* note, OwnedValue&& value) override;
    void Remove(Node* note) override;

    using Attribute::SetDefault;
    // A replaced default may still be read on another thread: it is kept until the
    // definition is destroyed.
    void SetDefault(OwnedValue&& value) override;
    const Value* GetDefaultValue(const Node* note) const override;
    const Value* GetTheDefaultValue() const override;
    void NewlyCreated(Node* note) override;
    void InitializeSequentialValue(Node* note) override;
    void SetType(Type type) override;

    // The default a new definition of its type starts with; the caller owns it.
    virtual OwnedValue InitialDefaultValue() const;
    // Called just before a note stores a value.
    virtual void WillSet(Node* note, const Value* value);

protected:
    // Keeps value as the default; the replaced one goes to the recycling of the note's
    // document, or, without a note, is kept until the definition is destroyed.
    void ReplaceDefault(OwnedValue&& value, const Node* note);

private:
    std::atomic<Value*> default_{nullptr};
    std::vector<OwnedValue> retired_;
};

// An attribute whose values the user may read but nobody stores: writes and removals
// are refused, the first of each with a line in the system log.
class ReadOnlyAttribute : public BasicAttribute {
public:
    ReadOnlyAttribute(std::string_view name, Attribute* parent, bool editable, Type type);

    void Set(Node* note, OwnedValue&& value) override;
    void Remove(Node* note) override;

    // The refusals with their log lines, also for kinds that refuse only some changes.
    static void RefuseWrite(const Attribute& attribute, const Node* note, const Value* value);
    static void RefuseRemoval(const Attribute& attribute, const Node* note);
};

// The definition the registry answers for every name it does not know: never valid,
// of no type, reading as the empty text; writes are dropped silently. It is shared by
// every unknown name, so it also refuses changes to its own default and type.
class NullAttribute : public ReadOnlyAttribute {
public:
    static constexpr std::string_view kName = "NoSuchAttribute";

    explicit NullAttribute(Attribute* parent);

    void Set(Node* note, OwnedValue&& value) override;
    using Attribute::SetDefault;
    void SetDefault(OwnedValue&& value) override;
    void SetDefaultBoolean(bool flag) override;
    void SetType(Type type) override;
    bool IsValid() const override { return false; }
    Type GetType() const override { return static_cast<Type>(-1); }
};

// The registry's order of sibling definitions: valid before invalid, then by name byte
// by byte, a name that begins another first.
class AttributeNameComparator : public TreeComparison {
public:
    bool operator()(const Tree* a, const Tree* b) const override;
};
