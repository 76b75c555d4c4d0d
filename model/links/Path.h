#pragma once

#include "model/notes/NodeVector.h"

#include <string>
#include <string_view>

class Hypertext;
class LinkBundle;
class Node;

// A link path: the links whose type carries one name. It answers in which order the
// notes those links join stand, and which chain of them leads from one note to another;
// the action language's path operator and the path panel ask it. The empty name is the
// unnamed path, shown and chosen as "<untitled>".
class Path {
public:
    static constexpr std::string_view untitled = "<untitled>";

    explicit Path(std::string_view name = {}) : name_(name) {}
    virtual ~Path() = default;

    // "<untitled>" for the unnamed path.
    virtual std::string Name() const;
    // The stored name, empty for the unnamed path.
    virtual const std::string& ActualName() const;
    virtual void SetName(std::string_view name);
    // Whether a link type of that name lies on the path; "<untitled>" names the unnamed one.
    virtual bool IsNamed(std::string_view name) const;

    // The notes joined by the document's visible links on the path, in path order.
    virtual void NodesOnPath(Hypertext* document, NodeVector& result) const;
    virtual NodeVector NodesOnPath(Hypertext* document) const;
    // A shortest chain of links on the path from start to target; with no target, the
    // chain to the note reached last. Start itself is not part of the chain's reach, so
    // a chain back to it is empty.
    virtual NodeVector NodesOnPath(Node* start, Node* target) const;

    // The notes joined by the links, in path order: a chain gives its notes in chain
    // order whatever the order of its links, and a note's later destinations stand
    // directly after it, before its earlier ones. Links lacking an end join nothing.
    static NodeVector OrderNotes(const LinkBundle& links);

private:
    std::string name_;
};
