#include "model/notes/HypertextConstructionHelp.h"

#include "model/attributes/builtin/InitialAttributes.h"

void HypertextConstructionHelp::InitializeProperties(Props* registry)
{
    if (!builder_)
        builder_.reset(new InitialAttributesForPomel(document_));
    builder_->Build(registry);
}
