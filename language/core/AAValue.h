#pragma once

#include "language/core/ActionResult.h"

#include <string>

class MatchList;
class Node;

// A node of a parsed expression tree: every literal, reference, operator and function
// of the action language is one. Evaluated for a note in an environment, it yields an
// ActionResult; a node that could not be parsed carries its error message.
class AAValue {
public:
    virtual ~AAValue() = default;

    // An empty text result unless a kind of node says otherwise.
    virtual ActionResult ActionValue(Node*, MatchList&) { return ActionResult(std::string()); }
    virtual bool IsValid(const Node*, MatchList&) { return true; }
    // The parse error; empty for a valid node.
    virtual std::string Error() const { return {}; }
};
