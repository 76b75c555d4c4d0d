#pragma once

#include "model/notes/NodeVector.h"

#include <string>
#include <string_view>

class MatchList;
class Node;

// An attribute reference of action code ("$Name(path).facet[key]") split once into
// its parts, and the notes it addresses relative to a context note. Assignments use
// it to know where to store; collection and value functions to know what to read.
// Nothing is rejected: a malformed reference yields whatever parts it has.
class AttributeToken {
public:
    // The context and the environment serve only to compute the key expression.
    AttributeToken(std::string_view reference, Node* context, MatchList& matches);
    virtual ~AttributeToken() = default;

    virtual std::string Name() const { return name_; }
    virtual std::string Path() const { return path_; }
    virtual std::string Facet() const { return facet_; }
    virtual std::string Key() const { return key_; }
    // A new string moved in, not assign: GCC 12 misreads assigning a view as an overlapping copy.
    virtual void Key(std::string_view key) { key_ = std::string(key); }

    // The context for an empty path or "find"; else the first note the path
    // designates, or null.
    virtual const Node* TargetFor(const Node* context, MatchList& matches) const;
    virtual Node* TargetFor(Node* context, MatchList& matches) const;
    // The context alone for an empty path; else every note the path designates,
    // falling back to the notes named by the path's value as an expression.
    virtual NodeVector TargetsFor(Node* context, MatchList& matches) const;

private:
    void Parse(std::string_view text, Node* context, MatchList& matches);
    bool AddressesContext() const { return path_.empty() || path_ == "find"; }
    Node* FirstTarget(const Node* context, MatchList& matches) const;

    std::string name_;
    std::string path_;
    std::string facet_;
    std::string key_;
};
