#pragma once

#include "model/attributes/NumberValues.h"
#include "model/attributes/StringValue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// Values made on the stack by a computing attribute kind, so a typed read of a computed
// answer allocates nothing and leaves nothing to recycle. They live only for the visit
// that reads them; a clone of one is an ordinary value its caller owns.
class TransientStringValue : public StringValue {
public:
    explicit TransientStringValue(std::string_view text) : StringValue(text) {}
    // Takes the computed text without copying it.
    explicit TransientStringValue(std::string&& text) : StringValue(std::move(text)) {}
    ~TransientStringValue() override = default;
    TransientStringValue(const TransientStringValue&) = delete;
    TransientStringValue& operator=(const TransientStringValue&) = delete;

protected:
    // The stack owns it: a stray Delete must not free it.
    void Dispose() override {}
};

class TransientLongValue : public LongValue {
public:
    explicit TransientLongValue(int64_t number) : LongValue(number) {}
    ~TransientLongValue() override = default;
    TransientLongValue(const TransientLongValue&) = delete;
    TransientLongValue& operator=(const TransientLongValue&) = delete;

protected:
    void Dispose() override {}
};
