/*
 * Keeps local variables in two maps under the same name, one for the text and one for the declared
 * type. Bind stores the text unchanged; Lookup applies the type when reading, passing lists and
 * sets through their list classes.
 */
#include "language/core/MatchList.h"

#include "foundation/lists/ActionList.h"
#include "foundation/lists/SetList.h"

void MatchList::Bind(std::string_view name, std::string_view value, int32_t type)
{
    // Both maps are overwritten together, so a name bound again cannot keep its earlier type.
    localVariables_.insert_or_assign(std::string(name), ActionResult(std::string(value)));
    localVariableTypes_.insert_or_assign(std::string(name), type);
}

bool MatchList::HasBinding(std::string_view name) const
{
    return localVariables_.find(name) != localVariables_.end();
}

std::string MatchList::Lookup(std::string_view name) const
{
    const auto found = localVariables_.find(name);
    if (found == localVariables_.end()) {
        return {};
    }
    const std::string text = found->second.AsString();
    const auto type = localVariableTypes_.find(name);
    const int32_t declared = type == localVariableTypes_.end() ? kUntyped : type->second;
    if (declared == kListType) {
        return ActionListNoComments(text, ';').ToString(";");
    }
    if (declared == kSetType) {
        return SetList(text, ';').ToString(";");
    }
    return text;
}

void MatchList::CurrentContext(const ActionContext* context)
{
    // Null leaves the current context as it was.
    if (context) {
        context_ = *context;
    }
}
