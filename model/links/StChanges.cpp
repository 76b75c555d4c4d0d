/*
 * Raises a count for the document through ChangeFacade when a scope opens and, if that call
 * reported success in counted_, lowers it again when the scope ends, so the two stay balanced.
 */
#include "model/links/StChanges.h"

#include "model/links/ChangeFacade.h"
#include "model/notes/Node.h"

namespace {

Hypertext* DocumentOf(const Node* node) { return node != nullptr ? node->GetHypertext() : nullptr; }

} // namespace

StChanges::StChanges(Hypertext* hypertext) : hypertext_(hypertext), counted_(ChangeFacade(hypertext).Bump(1))
{
}

StChanges::StChanges(const Node* node) : StChanges(DocumentOf(node)) {}

StChanges::~StChanges()
{
    if (counted_) {
        ChangeFacade(hypertext_).Bump(-1);
    }
}

void StChanges::Forget()
{
    // With counted_ false the destructor skips the facade, so the scope may outlive the document.
    hypertext_ = nullptr;
    counted_ = false;
}

StIgnoreChanges::StIgnoreChanges(Hypertext* hypertext)
    : hypertext_(hypertext), counted_(ChangeFacade(hypertext).BumpIgnore(1))
{
}

StIgnoreChanges::StIgnoreChanges(const Node* node) : StIgnoreChanges(DocumentOf(node)) {}

StIgnoreChanges::~StIgnoreChanges()
{
    if (counted_) {
        ChangeFacade(hypertext_).BumpIgnore(-1);
    }
}
