#pragma once

#include "model/attributes/OwnedValue.h"

#include <cstdint>
#include <mutex>
#include <string_view>

class Node;

// The one cached answer of a computing attribute kind: the value its last borrowed read
// answered, whichever note asked. A replaced value may still be read on another thread,
// so it goes to the recycling of the asking note's document rather than being freed.
// Comparing with the new answer and replacing happen in one locked step, so a read never
// answers a value another note's read put in meanwhile.
class AttributeCacheSlot {
public:
    AttributeCacheSlot() = default;
    AttributeCacheSlot(const AttributeCacheSlot&) = delete;
    AttributeCacheSlot& operator=(const AttributeCacheSlot&) = delete;

    // Answers the slot's value for this read: the current value when keepEqual and its
    // text equals text (nothing is made then), else a new string value of text.
    const Value* StoreText(const Node* note, std::string_view text, bool keepEqual);
    // The same for a count: keeps the current value when its number is the same, else
    // stores Value::ForInt(number).
    const Value* StoreNumber(const Node* note, int64_t number);

private:
    // Puts result in place of the current value, which goes to recycling; lock_ is held.
    const Value* Replace(const Node* note, OwnedValue result);

    std::mutex lock_;
    OwnedValue value_;
};
