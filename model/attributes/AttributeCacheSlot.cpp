/*
 * Keeps or replaces one cached value under a lock, handing the replaced one to the asking note so
 * that pointers answered earlier stay readable.
 */
#include "model/attributes/AttributeCacheSlot.h"

#include "model/attributes/StringValue.h"
#include "model/attributes/Value.h"
#include "model/notes/Node.h"

#include <utility>

const Value* AttributeCacheSlot::StoreText(const Node* note, std::string_view text, bool keepEqual)
{
    std::lock_guard<std::mutex> hold(lock_);
    // The slot holds only string values here; their text is compared in place.
    const auto* current = dynamic_cast<const StringValue*>(value_.get());
    // With keepEqual false a new value is made even for equal text, so the answered pointer
    // changes.
    if (keepEqual && current && current->Text() == text)
        return current;
    return Replace(note, StringValue::CreateFor(text));
}

const Value* AttributeCacheSlot::StoreNumber(const Node* note, int64_t number)
{
    std::lock_guard<std::mutex> hold(lock_);
    // An empty slot fails the first test, so a first count of 0 is still stored.
    if (value_ && value_->AsLong() == number)
        return value_.get();
    return Replace(note, Value::ForInt(number));
}

const Value* AttributeCacheSlot::Replace(const Node* note, OwnedValue result)
{
    // The new value is in the slot before the old one is handed on, so the slot does not point to
    // a retired value.
    OwnedValue old = std::exchange(value_, std::move(result));
    if (note)
        note->RetireValue(std::move(old));
    return value_.get();
}
