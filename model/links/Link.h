#pragma once

#include <memory>
#include <string>
#include <string_view>

class Node;

// A link from one note to another, with its type name. The document's link
// store holds every link; notes never own theirs.
class Link {
public:
    static constexpr std::string_view kPrototypeType = "prototype";

    Link(Node* source, Node* destination, std::string_view type);
    virtual ~Link() = default;

    Node* SourceNode() const { return source_; }
    void SetSourceNode(Node* source) { source_ = source; }
    Node* DestNode() const { return destination_; }
    const std::string& Type() const { return type_; }
    bool IsPrototype() const { return type_ == kPrototypeType; }
    bool IsHidden() const { return hidden_; }
    void SetHidden(bool hidden) { hidden_ = hidden; }
    // A copy with the same ends and type.
    std::unique_ptr<Link> Clone() const;

private:
    Node* source_;
    Node* destination_;
    std::string type_;
    bool hidden_ = false;
};
