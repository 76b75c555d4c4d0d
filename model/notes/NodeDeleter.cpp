/*
 * Puts hiding and showing behind one veto and drops its pointer after a delete, after which the
 * methods here do nothing or answer 0.
 */
#include "model/notes/NodeDeleter.h"

#include "model/notes/Node.h"

// A missing note counts as protected, sparing callers a null test.
bool NodeDeleter::Protected() const { return !note_ || note_->GetBoolean("DoNotDelete"); }

void NodeDeleter::Hide(bool hide)
{
    if (!Protected())
        note_->Hide(hide);
}

void NodeDeleter::Delete()
{
    if (Protected())
        return;
    note_->Hide(true);
    note_ = nullptr;
}

uint32_t NodeDeleter::GetFablemarshID() const { return note_ ? note_->GetFablemarshID() : 0; }

void NodeDeleter::SetID(uint32_t number, std::string_view creator)
{
    if (note_)
        note_->SetID(number, creator);
}
