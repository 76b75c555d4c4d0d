#pragma once

#include <memory>

class Value;

// Ends the ownership of a value: frees it, or lets a shared or counted kind decide.
struct ValueDeleter {
    void operator()(Value* value) const;
};

// The only owning handle of a value. A raw `Value*` or `const Value*` is always borrowed.
using OwnedValue = std::unique_ptr<Value, ValueDeleter>;
