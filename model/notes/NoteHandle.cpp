#include "model/notes/NoteHandle.h"

#include "model/links/NodeIndex.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/VylDocument.h"

NoteHandle::NoteHandle(const Node* note)
{
    Hypertext* document = note ? note->GetHypertext() : nullptr;
    if (!document)
        return;
    object_ = document->WeakDocument();
    document_ = document;
    number_ = note->GetID().GetID();
    creator_ = note->GetID().GetCreator();
}

Node* NoteHandle::Find() const
{
    // The document object owns the document, so while it lives the document does too.
    const boost::shared_ptr<VylDocument> object = object_.lock();
    if (!object || object->IsClosing() || !document_->IsValid())
        return nullptr;
    NodeIndex* index = document_->GetIndex();
    Node* note = index ? index->Find(number_, creator_) : nullptr;
    // A deleted note stays in the document until it closes, and its OnRemove still runs.
    return note && note->IsValid() ? note : nullptr;
}
