#include "model/attributes/StValue.h"

#include "model/notes/Node.h"

StValue::StValue(const Value* value, const Node* note) : clone_(value ? value->Clone() : nullptr), note_(note)
{
}

// A counted clone (a date) may be the last holder of a value other threads still read.
StValue::~StValue()
{
    if (note_)
        note_->RetireValue(std::move(clone_));
}

int StValue::compare(const Value& other) const { return clone_ ? clone_->compare(other) : 0; }

int StValue::compare(const Value* other, const Transformer* transformer) const
{
    return clone_ ? clone_->compare(other, transformer) : 0;
}
