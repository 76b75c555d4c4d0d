#pragma once

#include "language/core/ActionContext.h"
#include "language/core/ActionResult.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class Link;
class Node;

// The environment of one evaluation: the captures of the last pattern match (the
// strings of the vector), the local variables with their declared types, the copied
// action context and whether a return has run. A plain value, copied for nested scopes
// and never shared between threads.
class MatchList : public std::vector<std::string> {
public:
    // Declared types of variables, numbered as attribute types; kUntyped for none.
    static constexpr int32_t kUntyped = -1;
    static constexpr int32_t kSetType = 8;
    static constexpr int32_t kListType = 10;

    MatchList() = default;
    MatchList(const MatchList&) = default;
    MatchList& operator=(const MatchList&) = default;
    virtual ~MatchList() = default;

    // Binds the name to a text value of the given type, replacing any earlier binding.
    virtual void Bind(std::string_view name, std::string_view value, int32_t type);
    virtual bool HasBinding(std::string_view name) const;
    // The bound value's text; a list reads back without empty items, a set sorted and
    // without duplicates; the empty text for an unbound name.
    virtual std::string Lookup(std::string_view name) const;

    virtual const ActionContext& CurrentContext() const { return context_; }
    virtual ActionContext& CurrentContext() { return context_; }
    // Copies every field of the given context; null changes nothing.
    virtual void CurrentContext(const ActionContext* context);
    virtual Node* CurrentThat() const { return context_.CurrentThat(); }
    virtual void CurrentThat(Node* note) { context_.CurrentThat(note); }
    virtual Node* CurrentAgent() const { return context_.CurrentAgent(); }
    virtual void CurrentAgent(Node* note) { context_.CurrentAgent(note); }
    virtual Node* CurrentAdornment() const { return context_.CurrentAdornment(); }
    virtual void CurrentAdornment(Node* note) { context_.CurrentAdornment(note); }
    virtual Link* CurrentLink() const { return context_.CurrentLink(); }
    virtual void CurrentLink(Link* link) { context_.CurrentLink(link); }
    virtual bool Returned() const { return weHaveReturned_; }
    virtual void Returned(bool returned) { weHaveReturned_ = returned; }

private:
    std::map<std::string, ActionResult, std::less<>> localVariables_;
    std::map<std::string, int32_t, std::less<>> localVariableTypes_;
    ActionContext context_;
    bool weHaveReturned_ = false;
};
