#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Node;

// A link from one note to another, with its type name. The document's link
// store holds every link; notes never own theirs. A text link is anchored in a
// span of its source's text; a web link is a text link that carries a URL.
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
    // A span at a start of 0 or more, except the empty span at 0.
    bool IsTextLink() const;
    bool IsWebLink() const { return IsTextLink() && !url_.empty(); }
    // The anchor in the source's text; start -1 means none.
    int32_t GetSourceStart() const { return sourceStart_; }
    int32_t GetSourceLength() const { return sourceLength_; }
    void SetSourceStart(int32_t start) { sourceStart_ = start; }
    void SetSourceLength(int32_t length) { sourceLength_ = length; }
    const std::string& URL() const { return url_; }
    void SetURL(std::string_view url) { url_ = url; }
    // A copy with the same ends and type.
    std::unique_ptr<Link> Clone() const;

private:
    Node* source_;
    Node* destination_;
    std::string type_;
    std::string url_;
    int32_t sourceStart_ = -1;
    int32_t sourceLength_ = 0;
    bool hidden_ = false;
};
