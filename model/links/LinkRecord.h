#pragma once

#include <cstdint>
#include <string>

class Link;
class Node;

// A plain description of a link: its ends, the anchor in the source's text, its type
// name and web address. Links are made from records, and a record taken from a link
// makes the same link again, from another source when one is set.
class LinkRecord {
public:
    LinkRecord() = default;
    // A snapshot of the link as it stands.
    explicit LinkRecord(const Link& link);
    virtual ~LinkRecord() = default;

    Node* SourceNode() const { return source; }
    void SetSourceNode(Node* note) { source = note; }
    Node* DestNode() const { return destination; }
    void SetDestNode(Node* note) { destination = note; }
    // An anchor of at least one character in the source's text.
    bool IsTextLink() const { return source && sourceStart >= 0 && sourceLength > 0; }

    // Makes the link in the document of its source and answers it; none without a source.
    virtual Link* CreateLink() const;

    Node* source = nullptr;
    Node* destination = nullptr;
    // Start -1: no anchor.
    int32_t sourceStart = -1;
    int32_t sourceLength = 0;
    std::string name;
    std::string url;
    bool hidden = false;
};
