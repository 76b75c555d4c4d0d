/*
 * Keeps a note's own attribute values in an unsorted list whose first slots are inline and whose
 * rest lie in a growing array. Entries are matched by atom, the interned name, so two definitions
 * with one name share a slot. Operations on a single attribute resolve its atom first, then take
 * the spin lock for the slot work, and dispose of old values after releasing it. Copying to a note
 * and writing XML work on clones, with no lock held. Entries own their values through raw
 * pointers; Get lends them.
 */
#include "model/attributes/PropertyList.h"

#include "foundation/xml/XMLWriter.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeAtoms.h"
#include "model/attributes/Value.h"
#include "model/notes/Node.h"

#include <algorithm>
#include <mutex>

PropertyList::~PropertyList() = default;

// Usually the attribute already has the atom for its current name. If not, the name is interned
// and bound, so the next call takes the short way.
const AttributeAtom* PropertyList::AtomOf(const Attribute* attribute)
{
    const std::string_view name = attribute->NameView();
    if (const AttributeAtom* atom = attribute->AtomForName(name))
        return atom;
    // Renamed without its registry, or never bound: the name's atom in the same table.
    const AttributeAtom* bound = attribute->BoundAtom();
    AttributeAtoms& table = bound ? bound->Table() : AttributeAtoms::Unregistered();
    const AttributeAtom* atom = table.Intern(name);
    attribute->BindAtom(atom, name);
    return atom;
}

uint32_t PropertyList::AtomBit(const AttributeAtom* atom)
{
    // Atoms lie side by side in their table; the multiply spreads neighbours over the bits.
    const uint64_t key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(atom)) >> 3;
    // The shift leaves the top 5 of 64 bits, a number from 0 to 31, so an atom has exactly one of
    // the 32 bits and may share it with others.
    return uint32_t{1} << ((key * 0x9E3779B97F4A7C15ull) >> 59);
}

// The caller holds the lock. A clear bit proves the atom absent; a set bit may come from another
// atom, so the search goes on.
uint32_t PropertyList::Find(const AttributeAtom* atom) const
{
    if ((atomBits_ & AtomBit(atom)) == 0)
        return kMissing;
    // The hint sits on the atom, not in this list, so another list may have set it. A hint of 5
    // means nothing to a list of 3 entries, hence both checks.
    const uint32_t hint = atom->SlotHint();
    if (hint < count_ && At(hint).atom == atom)
        return hint;
    const uint32_t found = Scan(atom);
    if (found != kMissing)
        atom->SlotHint(found);
    return found;
}

uint32_t PropertyList::Scan(const AttributeAtom* atom) const
{
    const uint32_t near = std::min(count_, kInline);
    for (uint32_t i = 0; i < near; ++i) {
        if (inline_[i].atom == atom)
            return i;
    }
    for (uint32_t i = near; i < count_; ++i) {
        if (more_[i - kInline].atom == atom)
            return i;
    }
    return kMissing;
}

// The caller holds the lock and has found no entry for the atom: a second one would stay hidden
// behind the first. The list takes over the value.
void PropertyList::Insert(const AttributeAtom* atom, const Attribute* attribute, Value* value)
{
    // Slots needed past the inline ones once the entry is in: 1 when count_ equals kInline. Growth
    // is by half, say 8 to 12, so kFirstMore must be at least 2, because 1 + 1 / 2 stays 1.
    const uint32_t beyond = count_ < kInline ? 0 : count_ - kInline + 1;
    if (beyond > moreCapacity_) {
        const uint32_t capacity = moreCapacity_ == 0 ? kFirstMore : moreCapacity_ + moreCapacity_ / 2;
        auto grown = std::make_unique<Entry[]>(capacity);
        std::copy_n(more_.get(), beyond - 1, grown.get());
        more_ = std::move(grown);
        moreCapacity_ = capacity;
    }
    At(count_++) = Entry{atom, attribute, value};
    atomBits_ |= AtomBit(atom);
}

// The lock covers only the lookup; the borrowed value is good until it is replaced or removed and
// then disposed of.
const Value* PropertyList::Get(const Attribute* attribute) const
{
    if (!attribute)
        return nullptr;
    const AttributeAtom* atom = AtomOf(attribute);
    std::lock_guard<SpinLock> hold(lock_);
    const uint32_t found = Find(atom);
    return found == kMissing ? nullptr : At(found).value;
}

// Returns null after an insertion, the old value after a replacement, and the given value when
// nothing was stored. Replacing a 5 with another 5 swaps the objects but leaves changed false.
OwnedValue PropertyList::Set(Attribute* attribute, OwnedValue&& value, bool& changed)
{
    changed = false;
    if (!attribute)
        return std::move(value);
    const AttributeAtom* atom = AtomOf(attribute);
    Value* replaced = nullptr;
    const Value* stored = nullptr;
    {
        std::lock_guard<SpinLock> hold(lock_);
        const uint32_t found = Find(atom);
        if (found == kMissing) {
            Insert(atom, attribute, value.release());
            changed = true;
            return nullptr;
        }
        Entry& entry = At(found);
        if (entry.value == value.get())
            return std::move(value);
        replaced = entry.value;
        // The same name may now come with another definition, so the entry takes the latest one.
        entry.attribute = attribute;
        stored = entry.value = value.release();
    }
    // The replaced value is the caller's from here on, so comparing it needs no lock.
    changed = !replaced || !stored || replaced->compare(*stored) != 0;
    return OwnedValue(replaced);
}

bool PropertyList::Remove(const Attribute* attribute, const Node* owner)
{
    if (!attribute)
        return false;
    const AttributeAtom* atom = AtomOf(attribute);
    Value* removed = nullptr;
    {
        std::lock_guard<SpinLock> hold(lock_);
        const uint32_t found = Find(atom);
        if (found == kMissing)
            return false;
        removed = At(found).value;
        Erase(found);
    }
    // Done after the lock is released, since retiring or freeing a value runs code outside this
    // list.
    Dispose(owner, OwnedValue(removed));
    return true;
}

void PropertyList::DeleteValues()
{
    // Declared outside the locked block, so the values are freed after the lock is released. They
    // are not retired, so pointers lent by Get must no longer be in use.
    std::vector<OwnedValue> values;
    {
        std::lock_guard<SpinLock> hold(lock_);
        values.reserve(count_);
        for (uint32_t i = 0; i < count_; ++i)
            values.emplace_back(At(i).value);
        more_.reset();
        moreCapacity_ = count_ = 0;
        atomBits_ = 0;
    }
}

void PropertyList::CloneFrom(const PropertyList& other)
{
    // The other list's lock is released before this one is taken, so two lists cloning each other
    // cannot deadlock. Entries the other list lacks stay as they are; replaced values are freed
    // after unlocking.
    std::vector<Copy> copies = other.CopyEntries();
    std::vector<OwnedValue> displaced;
    std::lock_guard<SpinLock> hold(lock_);
    for (Copy& copy : copies) {
        const uint32_t found = Find(copy.atom);
        if (found == kMissing) {
            Insert(copy.atom, copy.attribute, copy.value.release());
            continue;
        }
        Entry& entry = At(found);
        displaced.emplace_back(entry.value);
        entry.attribute = copy.attribute;
        entry.value = copy.value.release();
    }
}

// Copies only values of visible attributes that cannot be inherited, and leaves out "ID". Without
// a target nothing is copied.
void PropertyList::CopyAttributesTo(Node* target) const
{
    for (Copy& copy : CopyEntries()) {
        Attribute* attribute = const_cast<Attribute*>(copy.attribute);
        if (target && !attribute->IsHidden() && !attribute->CanInherit() && copy.atom->Name() != "ID")
            target->Set(attribute, std::move(copy.value));
    }
}

// Entries come sorted by name, so the order in the output does not depend on the order in which
// values were set.
void PropertyList::Write(XMLWriter& writer, const Node* note) const
{
    for (Copy& copy : CopyEntries()) {
        const OwnedValue& value = copy.value;
        if (!copy.attribute->NeedToWrite(note, copy.attribute, value.get()))
            continue;
        writer.Open("attribute");
        writer.Put("name", copy.atom->Name());
        writer.EndTag(true);
        writer.OutputStream() << XMLWriter::ToXML(value->AsXML());
        writer.Close("attribute");
    }
}

// Moves a value to the attribute's name, and the moved value wins: with "Old" at 3 and "New" at 7,
// "New" ends as 3 and the 7 is disposed of. False means no entry had the old name.
bool PropertyList::Rekey(std::string_view oldName, const Attribute* attribute, const Node* owner)
{
    if (!attribute)
        return false;
    const AttributeAtom* atom = AtomOf(attribute);
    Value* displaced = nullptr;
    {
        std::lock_guard<SpinLock> hold(lock_);
        uint32_t found = 0;
        while (found < count_ && At(found).atom->Name() != oldName)
            ++found;
        if (found == count_)
            return false;
        if (At(found).atom == atom)
            return true;
        Value* const moved = At(found).value;
        Erase(found);
        // Looked up after the erase, so the index fits the list as it now stands.
        if (const uint32_t existing = Find(atom); existing != kMissing) {
            Entry& entry = At(existing);
            displaced = entry.value;
            entry.attribute = attribute;
            entry.value = moved;
        } else {
            Insert(atom, attribute, moved);
        }
    }
    Dispose(owner, OwnedValue(displaced));
    return true;
}

size_t PropertyList::Count() const
{
    std::lock_guard<SpinLock> hold(lock_);
    return count_;
}

std::vector<std::string> PropertyList::Names() const
{
    std::vector<std::string> names;
    {
        std::lock_guard<SpinLock> hold(lock_);
        names.reserve(count_);
        for (uint32_t i = 0; i < count_; ++i)
            names.push_back(At(i).atom->Name());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Clones under the lock, so no value can be replaced halfway through its copy, and sorts after it.
// Entries without a value are skipped, though Names lists them.
std::vector<PropertyList::Copy> PropertyList::CopyEntries() const
{
    std::vector<Copy> copies;
    {
        std::lock_guard<SpinLock> hold(lock_);
        copies.reserve(count_);
        for (uint32_t i = 0; i < count_; ++i) {
            if (const Entry& entry = At(i); entry.value)
                copies.push_back(Copy{entry.atom, entry.attribute, entry.value->Clone()});
        }
    }
    std::sort(copies.begin(), copies.end(),
        [](const Copy& a, const Copy& b) { return a.atom->Name() < b.atom->Name(); });
    return copies;
}

// Without an owner the value is freed when this call ends.
void PropertyList::Dispose(const Node* owner, OwnedValue value)
{
    if (value && owner)
        owner->RetireValue(std::move(value));
}
