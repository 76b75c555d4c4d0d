/*
 * Keeps attribute definitions reachable in two ways: by exact name through a hashed map, and by
 * place through a category tree whose root this class owns. A creator builds its definition under
 * the tree lock, binds it to the atom of its name and then enters it in the map, which refuses a
 * name already taken. Each change of the map moves generation counters that void the answers
 * remembered per thread and for new notes; a change of the tree raises a flag that voids the list
 * of definitions acting on new notes. The name lists walk the tree under its lock and hand back
 * copies.
 */
#include "model/attributes/Props.h"

#include "foundation/scan/Concat.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/PreferenceAttributes.h"
#include "model/attributes/TreeAttributes.h"
#include "model/attributes/Value.h"
#include "platform/log/Log.h"

#include <boost/make_shared.hpp>
#include <unicode/unistr.h>

namespace {

constexpr std::string_view kSystem = "System";
constexpr std::string_view kUser = "User";

// Full Unicode case folding, which may change the length: "Straße" folds to "strasse", so the
// prefix "STRASS" matches it. Both sides of a comparison must therefore be folded, and positions
// in the folded text don't carry over to the original.
icu::UnicodeString Folded(std::string_view text)
{
    icu::UnicodeString folded
        = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    return folded.foldCase();
}

bool Shown(const Attribute& attribute)
{
    return attribute.IsValid() && !attribute.IsHidden() && attribute.VisibleInEditor();
}

// Moves whenever any registry's name map changes or a registry is made, so that a
// lookup remembered for one state of one registry is never taken for another.
std::atomic<uint64_t> everyRegistrysNames{1};

// The last names this thread looked up: callers by name ask for the same few names
// over and over, and a remembered answer spares the map's lock and the hashing.
struct RecentLookups {
    struct Entry {
        const Props* props = nullptr;
        uint64_t generation = 0;
        // A copy, because the view passed to the lookup may not outlive the call while the entry
        // does.
        std::string name;
        Attribute* attribute = nullptr;
    };
    static constexpr size_t kEntries = 8;

    // A caller reading one name from many notes asks for it many times in a row, so the
    // entry that answered last is tried first.
    const Entry* Find(const Props* props, uint64_t generation, std::string_view name) const
    {
        // All three must agree. An entry not yet filled has a null registry and so matches no
        // lookup, and a matching name from an older generation is passed over until its slot is
        // reused.
        auto holds = [&](const Entry& entry) {
            return entry.props == props && entry.generation == generation && entry.name == name;
        };
        if (holds(entries[last]))
            return &entries[last];
        for (size_t i = 0; i < kEntries; ++i) {
            if (holds(entries[i])) {
                last = i;
                return &entries[i];
            }
        }
        return nullptr;
    }

    Entry entries[kEntries];
    // The slot the next miss overwrites, going round in turn: after eight misses it is 0 again, so
    // the ninth replaces the oldest entry, however often that one has answered since.
    size_t next = 0;
    mutable size_t last = 0;
};

// One set for each thread, so it is read and written without a lock, and shared by all registries
// the thread uses; hence the registry pointer in each entry.
thread_local RecentLookups recentLookups;

} // namespace

Props::Props()
{
    // A new registry may be given the address of a destroyed one. Moving the counter here keeps
    // entries remembered for the old one from matching by pointer and name.
    everyRegistrysNames.fetch_add(1, std::memory_order_acq_rel);
    MakeRoot();
}

// Two counters for two kinds of cache: the registry's own guards what ForNewNotes keeps, the
// shared one guards the per-thread lookups. A change in one registry thus also voids lookups
// remembered for the others, which costs them only another search of the map.
void Props::NamesChanged()
{
    namesGeneration_.fetch_add(1, std::memory_order_acq_rel);
    everyRegistrysNames.fetch_add(1, std::memory_order_acq_rel);
}

Props::~Props()
{
    std::lock_guard<std::recursive_mutex> tree(treeLock_);
    root_.reset();
}

void Props::MakeRoot()
{
    {
        std::lock_guard<std::recursive_mutex> tree(treeLock_);
        root_ = std::make_unique<BasicAttribute>(kRootName, nullptr, false, Type::kString);
        null_ = new ::NullAttribute(root_.get());
    }
    // Both need their atoms before the map makes them known, since stored values are filed by
    // atom. AddAttribute keeps the same order.
    Bind(root_.get());
    Bind(null_);
    std::unique_lock<std::shared_mutex> map(mapLock_);
    names_.emplace(root_->Name(), root_.get());
    names_.emplace(null_->Name(), null_);
    NamesChanged();
    TreeChanged();
}

void Props::Bind(const Attribute* attribute)
{
    const std::string_view name = attribute->NameView();
    attribute->BindAtom(atoms_.Intern(name), name);
}

// The map's pointers are dropped before the tree that owns the definitions is freed, and
// NamesChanged voids the answers threads still remember. Root and null attribute are made anew, so
// a pointer to the root obtained before this call is invalid afterwards.
void Props::Clear()
{
    {
        std::unique_lock<std::shared_mutex> map(mapLock_);
        names_.clear();
        NamesChanged();
    }
    {
        std::lock_guard<std::recursive_mutex> tree(treeLock_);
        root_.reset();
    }
    MakeRoot();
}

Attribute* Props::Root() const
{
    std::lock_guard<std::recursive_mutex> tree(treeLock_);
    return root_.get();
}

Attribute* Props::NullAttribute() const
{
    std::lock_guard<std::recursive_mutex> tree(treeLock_);
    return null_;
}

Attribute* Props::GetAttribute(std::string_view name) const
{
    // Read before the map: a change meanwhile moves it on, and the answer is then
    // remembered under a state that no longer holds.
    const uint64_t generation = everyRegistrysNames.load(std::memory_order_acquire);
    RecentLookups& recent = recentLookups;
    if (const RecentLookups::Entry* entry = recent.Find(this, generation, name))
        return entry->attribute;
    Attribute* answer = nullptr;
    {
        std::shared_lock<std::shared_mutex> map(mapLock_);
        const auto found = names_.find(name);
        // A miss is remembered like a hit, so asking again for an unregistered name also spares
        // the map. Registering the name later moves the counter and ends that answer.
        answer = found == names_.end() ? null_ : found->second;
    }
    // The slot about to be filled becomes the first one tried, so repeating this name succeeds on
    // the first comparison.
    recent.last = recent.next;
    RecentLookups::Entry& kept = recent.entries[recent.next];
    recent.next = (recent.next + 1) % RecentLookups::kEntries;
    kept.props = this;
    kept.generation = generation;
    kept.name.assign(name);
    kept.attribute = answer;
    return answer;
}

bool Props::Has(std::string_view name) const
{
    std::shared_lock<std::shared_mutex> map(mapLock_);
    return names_.find(name) != names_.end();
}

int64_t Props::GetCount() const
{
    std::shared_lock<std::shared_mutex> map(mapLock_);
    return static_cast<int64_t>(names_.size());
}

// CreateChecked builds only on the null attribute; a definition or a null pointer is passed on to
// its caller as it is. With a null parent, a registered name counts as lying elsewhere and gives
// null.
Attribute* Props::FindExistingAttribute(std::string_view name, const Attribute* parent) const
{
    if (!Has(name))
        return NullAttribute();
    Attribute* existing = GetAttribute(name);
    if (parent && existing->IsDescendedFrom(parent))
        return existing;
    Log(Concat(
        {"<", name, "> exists, but isn't descended from <", parent ? parent->Name() : std::string(), ">"}));
    return nullptr;
}

Attribute* Props::AddAttribute(Attribute* attribute)
{
    if (!attribute)
        return nullptr;
    // Definitions made outside the creators are linked into the tree before they come here.
    TreeChanged();
    // Also when the name is taken: the two definitions then share every note's entry.
    Bind(attribute);
    std::unique_lock<std::shared_mutex> map(mapLock_);
    // An existing entry is not overwritten: the first holder keeps the name. The counters move
    // only on success, since a refusal leaves the map as it was.
    if (!names_.emplace(attribute->Name(), attribute).second)
        return nullptr;
    NamesChanged();
    return attribute;
}

Attribute* Props::RemoveAttribute(Attribute* attribute)
{
    if (!attribute)
        return attribute;
    std::unique_lock<std::shared_mutex> map(mapLock_);
    const auto found = names_.find(attribute->Name());
    // A second definition may bear a name that another one holds in the map. Comparing the
    // pointers keeps its removal from dropping the holder's entry.
    if (found != names_.end() && found->second == attribute) {
        names_.erase(found);
        NamesChanged();
    }
    return attribute;
}

bool Props::Rename(Attribute* attribute, std::string_view name)
{
    if (!attribute || !attribute->IsValid())
        return false;
    // The check must see the name the definition will really bear, cleaned as SetName
    // cleans it. SetName takes the definition's lock, so it runs after the map's lock
    // is released.
    const std::string newName = Attribute::CleanName(name);
    if (newName.empty())
        return false;
    {
        std::unique_lock<std::shared_mutex> map(mapLock_);
        const auto taken = names_.find(newName);
        // Nothing has been changed at this point, so a refusal leaves no trace. A definition that
        // already holds the cleaned name gets true without being sorted or bound again.
        if (taken != names_.end())
            return taken->second == attribute;
        const auto old = names_.find(attribute->Name());
        // A definition that never got into the map has no entry of its own to erase, and the one
        // found may belong to its namesake. It is still registered under the new name below.
        if (old != names_.end() && old->second == attribute)
            names_.erase(old);
        names_.emplace(newName, attribute);
        NamesChanged();
    }
    attribute->SetName(newName);
    // Each note's entry follows with PropertyList::Rekey.
    Bind(attribute);
    Sort();
    return true;
}

void Props::Sort()
{
    std::lock_guard<std::recursive_mutex> tree(treeLock_);
    root_->Sort();
    // The acting list is kept in preorder, so a new order makes it stale even when its members
    // stay the same.
    TreeChanged();
}

void Props::NewlyCreated(Node* note)
{
    // The shared pointer keeps this list alive while the loop runs, even if another thread
    // replaces acting_. The acting lock is already released, so the definitions' own code does not
    // run under it.
    const boost::shared_ptr<const std::vector<Attribute*>> acting = ActingOnNewNotes();
    for (Attribute* attribute : *acting)
        attribute->NewlyCreated(note);
}

Props::NewNoteAttributes Props::ForNewNotes() const
{
    // Read before the lookups: if the map changes during them, the result is stored under the
    // older number, fails the comparison next time and is looked up again. The stored number
    // starts at the largest value, so the first call does not match.
    const uint64_t generation = namesGeneration_.load(std::memory_order_acquire);
    {
        std::lock_guard<SpinLock> hold(newNoteLock_);
        if (newNoteGeneration_ == generation)
            return newNote_;
    }
    // Looked up outside the small lock, which guards only the copy.
    NewNoteAttributes resolved;
    resolved.created = GetAttribute("Created");
    resolved.modified = GetAttribute("Modified");
    resolved.xpos = GetAttribute("Xpos");
    resolved.ypos = GetAttribute("Ypos");
    resolved.id = GetAttribute("ID");
    resolved.creator = GetAttribute("Creator");
    std::lock_guard<SpinLock> hold(newNoteLock_);
    newNote_ = resolved;
    newNoteGeneration_ = generation;
    return resolved;
}

// Sets only an atomic flag, so it may be called with the map or tree lock held, as MakeRoot and
// Sort do. Taking actingLock_ here could deadlock, because ActingOnNewNotes holds that lock while
// it waits for the other two.
void Props::TreeChanged() { actingStale_.store(true, std::memory_order_release); }

boost::shared_ptr<const std::vector<Attribute*>> Props::ActingOnNewNotes() const
{
    // Every new note passes here, so the walk of the whole tree is made only when the
    // tree or a deciding definition changed since the last one.
    std::lock_guard<std::mutex> hold(actingLock_);
    const uint64_t generation = Attribute::ActingGeneration();
    if (acting_ && !actingStale_.load(std::memory_order_acquire) && actingGeneration_ == generation)
        return acting_;
    // Cleared before the walk, not after: a change made during the walk raises the flag again, and
    // the next call rebuilds. Clearing it afterwards would lose that change.
    actingStale_.store(false, std::memory_order_release);
    actingGeneration_ = generation;
    // A date without a default, or with one of never, has nothing to give a new note and is left
    // out, as is a number that isn't sequential.
    auto acts = [](const Attribute& attribute) {
        if (attribute.IsDate()) {
            const Value* fallback = attribute.GetTheDefaultValue();
            return fallback && !fallback->AsTime().IsNever();
        }
        return attribute.IsNumber() && attribute.IsSequential();
    };
    auto list = boost::make_shared<std::vector<Attribute*>>();
    // Descendants leaves out the top definition, so the root is tested by itself and goes first to
    // keep preorder.
    if (acts(*Root()))
        list->push_back(Root());
    for (Attribute* attribute : Descendants(Root(), acts))
        list->push_back(attribute);
    // A fresh list is put in place instead of altering the old one, which a NewlyCreated call on
    // another thread may still be reading.
    acting_ = list;
    return acting_;
}

// Answers the null attribute for an unknown name, so the creators that take a parent by name
// always have something to link under.
Attribute* Props::Parent(std::string_view name) const { return GetAttribute(name); }

Attribute* Props::Build(
    Attribute* parent, const std::function<Attribute*(Attribute*)>& make, bool& registered)
{
    Attribute* made = nullptr;
    {
        // Held while the maker runs, because constructing the definition links it into the tree.
        // It is released before AddAttribute takes the map's lock, so the two are not nested here.
        std::lock_guard<std::recursive_mutex> tree(treeLock_);
        made = make(parent);
    }
    TreeChanged();
    // A refused name does not undo the build: the new definition is still returned, and the flag
    // tells the caller that lookups by name lead to another one.
    registered = AddAttribute(made) != nullptr;
    return made;
}

Attribute* Props::CreateChecked(
    std::string_view name, Attribute* parent, const std::function<Attribute*(Attribute*)>& make)
{
    Attribute* existing = FindExistingAttribute(name, parent);
    if (existing != NullAttribute())
        return existing;
    bool registered = false;
    Attribute* made = Build(parent, make, registered);
    // Another thread registered the name meanwhile: that definition wins.
    return registered ? made : GetAttribute(made->Name());
}

Attribute* Props::CreateBasicAttribute(std::string_view name)
{
    return CreateBasicAttribute(name, Root(), false, Type::kString);
}

Attribute* Props::CreateBasicAttribute(std::string_view name, Attribute* parent, bool editable, Type type)
{
    // Needed only where the parent comes as a pointer. Without it, an unregistered name would pass
    // FindExistingAttribute and the maker would be given a null parent.
    if (!parent)
        return nullptr;
    return CreateChecked(
        name, parent, [&](Attribute* father) { return new BasicAttribute(name, father, editable, type); });
}

Attribute* Props::CreateBasicAttribute(
    std::string_view name, std::string_view parent, bool editable, Type type)
{
    return CreateBasicAttribute(name, Parent(parent), editable, type);
}

Attribute* Props::CreatePreferenceAttribute(
    std::string_view name, std::string_view parent, int32_t kind, bool editable, Type type)
{
    return CreateChecked(name, Parent(parent),
        [&](Attribute* father) { return new PreferenceAttribute(name, father, kind, editable, type); });
}

namespace {

// A checked creator of a kind whose type and editability are its own.
template <class Kind> std::function<Attribute*(Attribute*)> MakeFixed(std::string_view name)
{
    // Captures the view, not a copy of the text, so the maker must run while the name is still
    // alive; the creators use it up within the same call.
    return [name](Attribute* parent) { return new Kind(name, parent); };
}

} // namespace

Attribute* Props::CreateTextAttribute(std::string_view name, std::string_view parent)
{
    return CreateChecked(name, Parent(parent), MakeFixed<TextAttribute>(name));
}

Attribute* Props::CreateNameAttribute(std::string_view name, std::string_view parent)
{
    return CreateChecked(name, Parent(parent), MakeFixed<NameAttribute>(name));
}

Attribute* Props::CreatePrototypeAttribute(std::string_view name, std::string_view parent)
{
    return CreateChecked(name, Parent(parent), MakeFixed<PrototypeAttribute>(name));
}

Attribute* Props::CreateParentAttribute(std::string_view name, std::string_view parent)
{
    return CreateChecked(name, Parent(parent), MakeFixed<ParentAttribute>(name));
}

Attribute* Props::CreateShadowAttribute(
    std::string_view name, std::string_view parent, bool editable, Type type)
{
    return Create(
        parent, [&](Attribute* father) { return new ShadowAttribute(name, father, editable, type); });
}

Attribute* Props::CreateDeprecatedAttribute(
    std::string_view name, std::string_view parent, bool editable, Type type)
{
    return Create(
        parent, [&](Attribute* father) { return new DeprecatedAttribute(name, father, editable, type); });
}

Attribute* Props::CreateRenamedAndDeprecatedAttribute(
    std::string_view name, std::string_view parent, bool editable, Type type, Attribute* target)
{
    return Create(parent, [&](Attribute* father) {
        return new RenamedAndDeprecatedAttribute(name, father, editable, type, target);
    });
}

Attribute* Props::Create(std::string_view parent, const std::function<Attribute*(Attribute*)>& make)
{
    bool registered = false;
    // The flag is dropped, so the answer alone doesn't tell whether the name was free. Looking the
    // name up does: it gives this definition only if it was registered.
    return Build(Parent(parent), make, registered);
}

std::vector<std::string> Props::Categories() const
{
    std::vector<std::string> names;
    Attribute* system = GetAttribute(kSystem);
    // A missing "System" comes back as the null attribute and not as a null pointer, so validity
    // is what must be tested.
    if (system->IsValid()) {
        const auto shownCategory = [](const Attribute& category) {
            return Shown(category) && !category.IsEditable() && category.HasChildren();
        };
        for (Attribute* category : Children(system, shownCategory))
            names.push_back(category->Name());
    }
    names.emplace_back(kUser);
    return names;
}

std::vector<std::string> Props::AttributesFor(std::string_view category) const
{
    std::vector<std::string> names;
    // Direct children only. An unregistered category leads to the children of the null attribute,
    // which is also where creators file definitions whose parent they can't find.
    for (Attribute* attribute : Children(GetAttribute(category))) {
        if (Shown(*attribute))
            names.push_back(attribute->Name());
    }
    return names;
}

// Works in two steps: the shown leaves are collected under the tree lock, then keep runs after its
// release, so the text matching does not hold up other users of the tree.
std::vector<std::string> Props::ShownLeaves(const Filter& keep) const
{
    const auto shownLeaf
        = [](const Attribute& attribute) { return Shown(attribute) && !attribute.IsAttributeCategory(); };
    std::vector<std::string> names;
    for (Attribute* attribute : Descendants(Root(), shownLeaf)) {
        if (keep(*attribute))
            names.push_back(attribute->Name());
    }
    return names;
}

std::vector<std::string> Props::AttributesStartingWith(std::string_view prefix) const
{
    return ShownLeaves([prefix](const Attribute& attribute) { return Matches(prefix, attribute.Name()); });
}

std::vector<std::string> Props::AttributesContaining(std::string_view text) const
{
    return ShownLeaves([text](const Attribute& attribute) { return NameContains(text, attribute.Name()); });
}

std::vector<std::string> Props::NumericAttributesContaining(std::string_view text) const
{
    return ShownLeaves([text](const Attribute& attribute) {
        return attribute.IsNumber() && NameContains(text, attribute.Name());
    });
}

bool Props::Matches(std::string_view prefix, std::string_view name)
{
    // An empty prefix begins every name, so without this test an empty entry would list all shown
    // leaves.
    if (prefix.empty())
        return false;
    return Folded(name).startsWith(Folded(prefix));
}

bool Props::NameContains(std::string_view text, std::string_view name)
{
    if (text.empty())
        return false;
    // Zero counts as a match, being the position of a text at the very start: in "Modified", "mod"
    // is found at 0 and "DIFI" at 2, while a text not found gives -1.
    return Folded(name).indexOf(Folded(text)) >= 0;
}

std::vector<Attribute*> Props::Children(const Attribute* attribute, const Filter& keep) const
{
    std::vector<Attribute*> children;
    if (!attribute)
        return children;
    std::lock_guard<std::recursive_mutex> tree(treeLock_);
    for (Attribute* child = attribute->Son(); child; child = child->Brother()) {
        if (!keep || keep(*child))
            children.push_back(child);
    }
    return children;
}

std::vector<Attribute*> Props::Descendants(const Attribute* top, const Filter& keep) const
{
    std::vector<Attribute*> all;
    if (!top)
        return all;
    // Every note made walks the whole tree: room for all registered definitions up front
    // spares regrowing the list on each walk.
    all.reserve(static_cast<size_t>(GetCount()));
    std::lock_guard<std::recursive_mutex> tree(treeLock_);
    // Bounds the walk to the part beneath top, since Next follows preorder; the null test ends it
    // when the chain runs out first. Definitions refused by the map are met here too, so the list
    // may outgrow the room reserved from the map's count.
    const Attribute* end = top->Sentinel();
    for (Attribute* attribute = top->Son(); attribute && attribute != end; attribute = attribute->Next()) {
        if (!keep || keep(*attribute))
            all.push_back(attribute);
    }
    return all;
}

void Props::Log(std::string_view message) const { platform::Log::Write("Props", message); }
