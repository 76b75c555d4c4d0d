#include "model/links/NodeFinder.h"

#include "model/links/NodeIndex.h"
#include "model/notes/Hypertext.h"
#include "model/notes/HypertextFacade.h"
#include "model/notes/Node.h"
#include "model/notes/NodeName.h"

namespace {

// The notes the index enters in its name table.
bool IsIndexedByName(const Node* note)
{
    return !note->IsAlias() && !note->IsHidden() && !note->IsRoot() && !NodeName(note).IsUntitled();
}

} // namespace

NodeFinder::NodeFinder(const Hypertext* document) : NodeFacade(document ? document->Root() : nullptr) {}

NodeIndex* NodeFinder::Index() const
{
    Hypertext* document = Valid() ? GetHypertext() : nullptr;
    return document ? document->GetIndex() : nullptr;
}

Node* NodeFinder::Find(uint64_t number) const
{
    NodeIndex* index = Index();
    return index ? index->Find(static_cast<uint32_t>(number)) : nullptr;
}

Node* NodeFinder::FindNodeNamed(std::string_view name) const
{
    if (Invalid())
        return nullptr;
    return HypertextFacade(GetHypertext()).First([name](Node* note) { return note->Name() == name; });
}

Node* NodeFinder::FindPrototypeNamed(std::string_view name) const
{
    if (Invalid())
        return nullptr;
    const HypertextFacade document(GetHypertext());
    Node* entry = document.First([name](Node* note) { return IsIndexedByName(note) && note->Name() == name; });
    if (!entry)
        return nullptr;
    if (entry->GetBoolean("IsPrototype"))
        return entry;
    return document.First([name](Node* note) { return note->GetBoolean("IsPrototype") && note->Name() == name; });
}
