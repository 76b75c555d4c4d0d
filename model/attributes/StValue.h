#pragma once

#include "model/attributes/Value.h"

class Node;
class Transformer;

// Holds a copy of a note's value for the length of a comparison, then hands it to the
// note's document for disposal, since other threads may be reading values meanwhile.
class StValue {
public:
    // Clones the value (none for a null one).
    StValue(const Value* value, const Node* note);
    virtual ~StValue();
    StValue(const StValue&) = delete;
    StValue& operator=(const StValue&) = delete;

    virtual const Value* Get() const { return clone_.get(); }
    // 0 when no value is held.
    virtual int compare(const Value& other) const;
    virtual int compare(const Value* other, const Transformer* transformer) const;

private:
    OwnedValue clone_;
    const Node* note_;
};
