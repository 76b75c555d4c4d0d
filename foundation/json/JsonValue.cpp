/*
 * Holds a JSON value in one variant and builds, reads, edits, copies, compares and destroys it.
 * The factories fill a null value with the wanted alternative, and the accessors check the kind
 * before touching the variant, so a mismatch yields a neutral result instead of an exception.
 * Copying, comparing and releasing each work through a list of pending nodes, which keeps the call
 * depth flat however deep the tree is. Both assignments end in a swap, and the destructor calls
 * ReleaseChildren once a container holds another non-empty one.
 */
#include "foundation/json/JsonValue.h"

#include <algorithm>
#include <numeric>

namespace {

// Empty containers count as leaves: ShallowCopy already reproduces them whole and nothing lies
// beneath them to release, so the walks below need not queue them.
bool IsNonEmptyContainer(const JsonValue& value)
{
    return (value.IsArray() || value.IsObject()) && value.size() > 0;
}

// Under this many members a pairwise look for equal keys is cheaper than sorting.
constexpr size_t kPairwiseKeyCheck = 16;

// Members of equal keys folded into the first of them, holding the last value.
JsonValue::Object WithUniqueKeys(JsonValue::Object members)
{
    if (members.size() < 2)
        return members;
    // At most 16 * 15 / 2 = 120 comparisons and no allocation. A duplicate ends both loops early
    // and falls through to the folding below, which handles every size.
    if (members.size() <= kPairwiseKeyCheck) {
        bool unique = true;
        for (size_t i = 0; i < members.size() && unique; ++i) {
            for (size_t j = i + 1; j < members.size() && unique; ++j)
                unique = members[i].first != members[j].first;
        }
        if (unique)
            return members;
    }
    // Indices are sorted, not the members, so that the last pass can still emit the members in
    // their original order.
    std::vector<size_t> order(members.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable: equal keys stay in text order, so the first is the one kept.
    std::stable_sort(
        order.begin(), order.end(), [&](size_t a, size_t b) { return members[a].first < members[b].first; });
    std::vector<bool> dropped(members.size(), false);
    // Each run of equal keys keeps its first index and takes the value of its last. Keys b, a, b
    // with values 1, 2, 3 sort to the indices 1, 0, 2; the run 0, 2 drops index 2 and moves 3 into
    // index 0, leaving b:3, a:2.
    for (size_t runStart = 0; runStart < order.size();) {
        size_t runEnd = runStart + 1;
        while (runEnd < order.size() && members[order[runEnd]].first == members[order[runStart]].first)
            dropped[order[runEnd++]] = true;
        if (runEnd - runStart > 1)
            members[order[runStart]].second = std::move(members[order[runEnd - 1]].second);
        runStart = runEnd;
    }
    JsonValue::Object unique;
    unique.reserve(members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        if (!dropped[i])
            unique.push_back(std::move(members[i]));
    }
    return unique;
}

} // namespace

JsonValue JsonValue::Boolean(bool value)
{
    JsonValue made;
    made.data_ = value;
    return made;
}

JsonValue JsonValue::Integer(int64_t value)
{
    JsonValue made;
    // Both forms are kept: the double serves AsDouble and may be rounded beyond 2^53, while the
    // integer stays exact for AsInteger.
    made.data_ = NumberData{static_cast<double>(value), value, true};
    return made;
}

JsonValue JsonValue::Number(double value)
{
    JsonValue made;
    // The flag stays false even for a whole number, so Number(3) is not equal to Integer(3) and
    // its AsInteger is 0.
    made.data_ = NumberData{value, 0, false};
    return made;
}

JsonValue JsonValue::String(std::string value)
{
    JsonValue made;
    made.data_ = std::move(value);
    return made;
}

JsonValue JsonValue::MakeArray(Array elements)
{
    JsonValue made;
    made.data_ = std::move(elements);
    return made;
}

JsonValue JsonValue::MakeObject(Object members)
{
    JsonValue made;
    // Unique keys are what lets Find, Set and Erase stop at the first match.
    made.data_ = WithUniqueKeys(std::move(members));
    return made;
}

JsonValue::JsonValue(const JsonValue& other) : data_(other.ShallowCopy().data_)
{
    if (!IsNonEmptyContainer(other))
        return;
    // Each pair is a source container and its copy, whose elements are still to be filled in.
    std::vector<std::pair<const JsonValue*, JsonValue*>> pending{{&other, this}};
    while (!pending.empty()) {
        // Taken by value, since the pop destroys the entry and later additions may move the list.
        const auto [from, to] = pending.back();
        pending.pop_back();
        if (from->IsArray()) {
            const Array& source = std::get<Array>(from->data_);
            Array& target = std::get<Array>(to->data_);
            target.reserve(source.size());
            for (const JsonValue& element : source)
                target.push_back(element.ShallowCopy());
            // Queued only once the target is full. It is not resized after this, so the pointers
            // into it stay valid while they wait. For [[1],2] the first round makes [[],2] and
            // queues the inner pair, and the second fills in the 1.
            for (size_t i = 0; i < source.size(); ++i) {
                if (IsNonEmptyContainer(source[i]))
                    pending.emplace_back(&source[i], &target[i]);
            }
            continue;
        }
        const Object& source = std::get<Object>(from->data_);
        Object& target = std::get<Object>(to->data_);
        target.reserve(source.size());
        for (const Member& member : source)
            target.emplace_back(member.first, member.second.ShallowCopy());
        for (size_t i = 0; i < source.size(); ++i) {
            if (IsNonEmptyContainer(source[i].second))
                pending.emplace_back(&source[i].second, &target[i].second);
        }
    }
}

JsonValue::JsonValue(JsonValue&& other) noexcept : data_(std::move(other.data_))
{
    // A moved-from variant keeps its alternative, so null has to be set explicitly.
    other.data_ = std::monostate();
}

JsonValue& JsonValue::operator=(const JsonValue& other)
{
    // The copy is complete before the old contents go, so `other` may be a part of this value, and
    // a copy that throws leaves this value as it was.
    if (this != &other)
        *this = JsonValue(other);
    return *this;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept
{
    if (this == &other)
        return *this;
    // Taken out first: `other` may live inside this value's old contents, which go last.
    JsonValue taken(std::move(other));
    // The old contents leave with `taken`, whose destructor releases them without recursion.
    std::swap(data_, taken.data_);
    return *this;
}

JsonValue::~JsonValue()
{
    if (HasNestedContainers())
        ReleaseChildren();
}

bool JsonValue::AsBoolean() const { return IsBoolean() && std::get<bool>(data_); }

double JsonValue::AsDouble() const { return IsNumber() ? std::get<NumberData>(data_).value : 0; }

int64_t JsonValue::AsInteger() const { return IsInteger() ? std::get<NumberData>(data_).integer : 0; }

const std::string& JsonValue::AsString() const
{
    static const std::string empty;
    return IsString() ? std::get<std::string>(data_) : empty;
}

size_t JsonValue::size() const
{
    if (IsArray())
        return std::get<Array>(data_).size();
    if (IsObject())
        return std::get<Object>(data_).size();
    return 0;
}

const JsonValue* JsonValue::At(size_t index) const
{
    // Elements() is empty for every other kind, so the one range check covers a wrong kind too.
    const Array& elements = Elements();
    return index < elements.size() ? &elements[index] : nullptr;
}

// Without as_const this would call itself again instead of the const overload.
JsonValue* JsonValue::At(size_t index) { return const_cast<JsonValue*>(std::as_const(*this).At(index)); }

bool JsonValue::Append(JsonValue element)
{
    if (!IsArray())
        return false;
    // The element came in by value, so appending a copy of one of this array's own elements
    // survives a reallocation.
    std::get<Array>(data_).push_back(std::move(element));
    return true;
}

const JsonValue::Array& JsonValue::Elements() const
{
    static const Array empty;
    return IsArray() ? std::get<Array>(data_) : empty;
}

const JsonValue* JsonValue::Find(std::string_view key) const
{
    for (const Member& member : Members()) {
        if (member.first == key)
            return &member.second;
    }
    return nullptr;
}

JsonValue* JsonValue::Find(std::string_view key)
{
    return const_cast<JsonValue*>(std::as_const(*this).Find(key));
}

JsonValue* JsonValue::Set(std::string key, JsonValue member)
{
    if (!IsObject())
        return nullptr;
    if (JsonValue* existing = Find(key)) {
        *existing = std::move(member);
        return existing;
    }
    // An append may move all members, which ends pointers obtained earlier from Find or Set; the
    // one returned here lasts until the next such change.
    return &std::get<Object>(data_).emplace_back(std::move(key), std::move(member)).second;
}

bool JsonValue::Erase(std::string_view key)
{
    if (!IsObject())
        return false;
    Object& members = std::get<Object>(data_);
    const auto found = std::find_if(
        members.begin(), members.end(), [key](const Member& member) { return member.first == key; });
    if (found == members.end())
        return false;
    // Later members move up one place, so the order is kept but pointers to them no longer fit.
    members.erase(found);
    return true;
}

const JsonValue::Object& JsonValue::Members() const
{
    static const Object empty;
    return IsObject() ? std::get<Object>(data_) : empty;
}

bool operator==(const JsonValue& a, const JsonValue& b)
{
    std::vector<std::pair<const JsonValue*, const JsonValue*>> pending{{&a, &b}};
    while (!pending.empty()) {
        const auto [left, right] = pending.back();
        pending.pop_back();
        // Equal kinds and sizes are what make the indexed access below valid on both sides.
        if (left->type() != right->type() || left->size() != right->size())
            return false;
        switch (left->type()) {
        case JsonValue::Type::Null: break;
        case JsonValue::Type::Boolean:
            if (left->AsBoolean() != right->AsBoolean())
                return false;
            break;
        case JsonValue::Type::Number:
            if (left->IsInteger() != right->IsInteger())
                return false;
            // Doubles compare by value, so a NaN makes a value unequal even to itself.
            if (left->IsInteger() ? left->AsInteger() != right->AsInteger()
                                  : left->AsDouble() != right->AsDouble())
                return false;
            break;
        case JsonValue::Type::String:
            if (left->AsString() != right->AsString())
                return false;
            break;
        case JsonValue::Type::Array:
            for (size_t i = 0; i < left->size(); ++i)
                pending.emplace_back(left->At(i), right->At(i));
            break;
        case JsonValue::Type::Object:
            // Members are matched by position: {a:1,b:2} and {b:2,a:1} already differ at index 0.
            for (size_t i = 0; i < left->size(); ++i) {
                const JsonValue::Member& one = left->Members()[i];
                const JsonValue::Member& other = right->Members()[i];
                if (one.first != other.first)
                    return false;
                pending.emplace_back(&one.second, &other.second);
            }
            break;
        }
    }
    return true;
}

JsonValue JsonValue::ShallowCopy() const
{
    JsonValue copy;
    if (IsArray())
        copy.data_ = Array();
    else if (IsObject())
        copy.data_ = Object();
    else
        copy.data_ = data_;
    return copy;
}

bool JsonValue::HasNestedContainers() const
{
    // Looks one level down only: false for [[],1], true for [[1]].
    if (IsArray())
        return std::any_of(Elements().begin(), Elements().end(), IsNonEmptyContainer);
    if (IsObject()) {
        return std::any_of(Members().begin(), Members().end(),
            [](const Member& member) { return IsNonEmptyContainer(member.second); });
    }
    return false;
}

void JsonValue::ReleaseChildren() noexcept
{
    // Nested containers are moved out into `pending` before their holder goes, so no
    // destructor ever meets more than one level below it.
    std::vector<JsonValue> pending;
    // Moving a container out leaves a null in its holder, so the holder's own destructor then
    // finds nothing nested and does not come back here.
    const auto takeNested = [&pending](JsonValue& holder) {
        if (holder.IsArray()) {
            for (JsonValue& element : std::get<Array>(holder.data_)) {
                if (IsNonEmptyContainer(element))
                    pending.push_back(std::move(element));
            }
        } else if (holder.IsObject()) {
            for (Member& member : std::get<Object>(holder.data_)) {
                if (IsNonEmptyContainer(member.second))
                    pending.push_back(std::move(member.second));
            }
        }
    };
    takeNested(*this);
    while (!pending.empty()) {
        // Moved out and popped first, because takeNested adds to the same list. From [[[1]]] the
        // list holds [[1]], then [1], then nothing.
        JsonValue last = std::move(pending.back());
        pending.pop_back();
        takeNested(last);
    }
}
