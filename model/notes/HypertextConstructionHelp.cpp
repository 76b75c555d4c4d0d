/*
 * Fills a registry through an attribute builder that is made on the first call and kept for later
 * ones.
 */
#include "model/notes/HypertextConstructionHelp.h"

#include "model/attributes/builtin/InitialAttributes.h"
#include "model/notes/Hypertext.h"

void HypertextConstructionHelp::InitializeProperties(Props* registry)
{
    if (!builder_)
        builder_.reset(new InitialAttributesForPomel(document_));
    builder_->Build(registry);
}

bool HypertextConstructionHelp::IsBeingRead() const { return document_ && document_->IsBeingRead(); }
