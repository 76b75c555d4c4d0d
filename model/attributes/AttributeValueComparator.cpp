#include "model/attributes/AttributeValueComparator.h"

#include "foundation/queues/VylSerial.h"
#include "foundation/time/STime.h"
#include "language/core/Transformer.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/DateValue.h"
#include "model/attributes/StringValue.h"
#include "model/attributes/ValueReclaimer.h"
#include "model/attributes/ValueText.h"
#include "model/attributes/Value.h"
#include "model/notes/Node.h"
#include "model/notes/NodeFacade.h"
#include "model/notes/NodeVector.h"

#include <algorithm>
#include <typeinfo>

// A note's value for one key as comparisons read it, taken out once: a text value as its
// transformed text and a date as its instant, compared as their values compare; any other
// kind as a clone of the value. When a key's values mix kinds, every value is cloned as
// well and each compares in its own domain, as the values themselves would. A clone goes
// back through its note for disposal, as other threads may still read the value it was
// cloned from.
class AttributeValueComparator::Key {
public:
    enum class Form : uint8_t { kMissing, kText, kDate, kOther };

    // The form of the last value's class, kept while the class stays the same: the values
    // of one key are nearly always of one class, and testing a class costs more than
    // reading the value.
    class Forms {
    public:
        Form Of(const Value& value)
        {
            const std::type_info& type = typeid(value);
            if (type_ != &type) {
                type_ = &type;
                form_ = FormOf(value);
            }
            return form_;
        }

    private:
        static Form FormOf(const Value& value)
        {
            if (dynamic_cast<const StringValue*>(&value))
                return Form::kText;
            return dynamic_cast<const DateValue*>(&value) ? Form::kDate : Form::kOther;
        }

        const std::type_info* type_ = nullptr;
        Form form_ = Form::kMissing;
    };

    Key() = default;
    Key(const Node* note, const KeyOrder& order, bool cloneAll, Forms& forms)
    {
        if (!note)
            return;
        holder_ = order.transformer->Do(note);
        const ValueReclaimer::ReadScope reading;
        const Value* value = NodeFacade(holder_).GetValue(order.attribute);
        if (!value)
            return;
        form_ = forms.Of(*value);
        if (form_ == Form::kText)
            text_ = (*order.transformer)(value->AsXML());
        else if (form_ == Form::kDate)
            time_ = value->AsTime();
        if (form_ == Form::kOther || cloneAll)
            value_ = value->Clone();
    }
    Key(Key&& other) noexcept = default;
    Key& operator=(Key&& other) noexcept
    {
        Retire();
        holder_ = other.holder_;
        value_ = std::move(other.value_);
        form_ = other.form_;
        text_ = std::move(other.text_);
        sortKey_ = std::move(other.sortKey_);
        time_ = other.time_;
        return *this;
    }
    ~Key() { Retire(); }

    // A text value compares with the other's stored text, whatever its kind.
    void AddText(const KeyOrder& order)
    {
        if (value_ && form_ != Form::kText && text_.empty())
            text_ = (*order.transformer)(value_->AsXML());
    }
    // For a sort, which compares each text many times: its collation key, made once.
    void AddSortKey(const KeyOrder& order)
    {
        if (!text_.empty())
            sortKey_ = ValueText::SortKey(text_, order.transformer->UseStandardCompare());
    }

    Form GetForm() const { return form_; }
    bool Has() const { return form_ != Form::kMissing; }
    // Null unless the value is of another kind or everything was cloned.
    const Value* Get() const { return value_.get(); }
    const std::string& Text() const { return text_; }
    // Empty unless AddSortKey made one.
    const std::string& SortKey() const { return sortKey_; }
    const STime& Time() const { return time_; }

private:
    void Retire()
    {
        if (value_ && holder_)
            holder_->RetireValue(std::move(value_));
        value_.reset();
    }

    // What a sort compares comes first, so a comparison touches as little memory as it can.
    std::string sortKey_;
    Form form_ = Form::kMissing;
    STime time_{0.0};
    std::string text_;
    const Node* holder_ = nullptr;
    OwnedValue value_;
};

// In the order a comparison reads them.
struct AttributeValueComparator::Entry {
    Node* note;
    Key primary;
    Key secondary;
    NodeID id;
};


VylSerial& AttributeValueComparator::WorkQueue()
{
    static VylSerial queue("com.morvanda.vylanthor.AttributeValueComparator");
    return queue;
}

AttributeValueComparator::KeyOrder::KeyOrder(const Attribute* attribute, bool reverse, std::string_view transform)
    : attribute(attribute), reverse(reverse), transform(transform), transformer(Transformer::Create(transform))
{
}

bool AttributeValueComparator::KeyOrder::Usable() const { return attribute && attribute->IsValid(); }

AttributeValueComparator::AttributeValueComparator(const Attribute* primaryAttribute,
    const Attribute* secondaryAttribute, bool reversePrimary, bool reverseSecondary,
    std::string_view primaryTransform, std::string_view secondaryTransform)
    : primary_(primaryAttribute, reversePrimary, primaryTransform)
    , secondary_(secondaryAttribute, reverseSecondary, secondaryTransform)
{
}

AttributeValueComparator::AttributeValueComparator(const AttributeValueComparator& other)
    : primary_(other.primary_.attribute, other.primary_.reverse, other.primary_.transform)
    , secondary_(other.secondary_.attribute, other.secondary_.reverse, other.secondary_.transform)
{
}

AttributeValueComparator::~AttributeValueComparator() = default;

bool AttributeValueComparator::operator()(const Tree* a, const Tree* b) const
{
    return (*this)(static_cast<const Node*>(a), static_cast<const Node*>(b));
}

bool AttributeValueComparator::operator()(const Node* a, const Node* b) const
{
    if (!a)
        return b != nullptr;
    if (!b)
        return false;
    const int order = WorkQueue().SharedQueue()->Sync([&] { return Order(a, b); });
    if (order != 0)
        return order < 0;
    return a->GetID() < b->GetID();
}

// The second key is read only when the first ties.
int AttributeValueComparator::Order(const Node* a, const Node* b) const
{
    for (const KeyOrder* order : {&primary_, &secondary_}) {
        if (!order->Usable())
            continue;
        Key::Forms forms;
        Key keyA(a, *order, true, forms);
        Key keyB(b, *order, true, forms);
        if (keyA.GetForm() == Key::Form::kText || keyB.GetForm() == Key::Form::kText) {
            keyA.AddText(*order);
            keyB.AddText(*order);
        }
        if (const int r = Compare(keyA, keyB, *order); r != 0)
            return r;
    }
    return 0;
}

int AttributeValueComparator::Compare(const Key& a, const Key& b, const KeyOrder& order)
{
    const int direction = order.reverse ? -1 : 1;
    if (!a.Has() || !b.Has()) {
        if (!a.Has() && !b.Has())
            return 0;
        return (a.Has() ? 1 : -1) * direction;
    }
    return Compare(a, b, *order.transformer) * direction;
}

int AttributeValueComparator::Compare(const Key& a, const Key& b, const Transformer& transformer)
{
    if (a.GetForm() == Key::Form::kText)
        return CompareTexts(a, b, transformer);
    if (a.GetForm() == Key::Form::kDate && b.GetForm() == Key::Form::kDate)
        return DateValue::CompareTimes(a.Time(), b.Time());
    return a.Get()->compare(b.Get(), &transformer);
}

// As StringValue::CompareTransformed orders the texts, through their sort keys when both
// have one.
int AttributeValueComparator::CompareTexts(const Key& a, const Key& b, const Transformer& transformer)
{
    if (a.SortKey().empty() || b.SortKey().empty())
        return StringValue::CompareTransformed(a.Text(), b.Text(), transformer.UseStandardCompare());
    return ValueText::CompareBytes(a.SortKey(), b.SortKey());
}

std::vector<AttributeValueComparator::Entry> AttributeValueComparator::ReadEntries(
    const std::vector<Node*>& notes) const
{
    const ValueReclaimer::ReadScope reading;
    std::vector<Entry> entries;
    entries.reserve(notes.size());
    const bool usePrimary = primary_.Usable();
    const bool useSecondary = secondary_.Usable();
    Key::Forms primaryForms;
    Key::Forms secondaryForms;
    for (Node* note : notes)
        entries.push_back(Entry{note, usePrimary ? Key(note, primary_, false, primaryForms) : Key(),
            useSecondary ? Key(note, secondary_, false, secondaryForms) : Key(), note ? note->GetID() : NodeID()});
    // A key whose values mix kinds is read again with every value cloned, and every
    // value's text.
    auto unmix = [&](Key Entry::*key, const KeyOrder& order) {
        auto first = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return (e.*key).Has(); });
        if (first == entries.end())
            return;
        const Key::Form form = ((*first).*key).GetForm();
        if (std::all_of(first, entries.end(), [&](const Entry& e) { return !(e.*key).Has() || (e.*key).GetForm() == form; }))
            return;
        Key::Forms forms;
        for (Entry& entry : entries) {
            entry.*key = Key(entry.note, order, true, forms);
            (entry.*key).AddText(order);
        }
    };
    unmix(&Entry::primary, primary_);
    unmix(&Entry::secondary, secondary_);
    return entries;
}

bool AttributeValueComparator::Before(const Entry& a, const Entry& b) const
{
    if (!a.note)
        return b.note != nullptr;
    if (!b.note)
        return false;
    if (const int r = Compare(a.primary, b.primary, primary_); r != 0)
        return r < 0;
    if (const int r = Compare(a.secondary, b.secondary, secondary_); r != 0)
        return r < 0;
    return a.id < b.id;
}

void AttributeValueComparator::Sort(std::vector<Node*>& notes) const
{
    std::vector<Entry> entries = WorkQueue().SharedQueue()->Sync([&] { return ReadEntries(notes); });
    // The keys are the snapshot's own, so they are made after the queue's turn.
    for (Entry& entry : entries) {
        entry.primary.AddSortKey(primary_);
        entry.secondary.AddSortKey(secondary_);
    }
    // The entries stay in place. What moves is a pointer to each with a copy of its first
    // key's collation key, kept together in the sort's own small buffer: most comparisons
    // are decided there without reading an entry.
    struct Ordered {
        const Entry* entry;
        std::string_view primaryKey;
    };
    auto textKey = [](const Entry& entry) {
        return entry.primary.GetForm() == Key::Form::kText ? std::string_view(entry.primary.SortKey())
                                                            : std::string_view();
    };
    size_t keyBytes = 0;
    for (const Entry& entry : entries)
        keyBytes += textKey(entry).size();
    std::string primaryKeys;
    // Reserved in full, so the views taken while filling it stay valid.
    primaryKeys.reserve(keyBytes);
    std::vector<Ordered> sorted;
    sorted.reserve(entries.size());
    for (const Entry& entry : entries) {
        const std::string_view key = textKey(entry);
        sorted.push_back(Ordered{&entry, std::string_view(primaryKeys.data() + primaryKeys.size(), key.size())});
        primaryKeys += key;
    }
    const int direction = primary_.reverse ? -1 : 1;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Ordered& a, const Ordered& b) {
        // Two texts' keys decide unless they tie; anything else compares the entries.
        if (!a.primaryKey.empty() && !b.primaryKey.empty()) {
            if (const int r = ValueText::CompareBytes(a.primaryKey, b.primaryKey); r != 0)
                return r * direction < 0;
        }
        return Before(*a.entry, *b.entry);
    });
    for (size_t i = 0; i < sorted.size(); ++i)
        notes[i] = sorted[i].entry->note;
}

void AttributeValueComparator::Sort(NodeVector& notes) const
{
    std::vector<Node*> sorted(notes.begin(), notes.end());
    Sort(sorted);
    notes.clear();
    for (Node* note : sorted)
        notes.push_back(note);
}
