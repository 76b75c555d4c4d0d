#pragma once

#include "graphics/SPoint.h"
#include "graphics/SRect.h"
#include "model/links/DocumentIdentifier.h"
#include "model/links/LinkStyle.h"

#include <cstdint>
#include <istream>
#include <string>

class Hypertext;
class Link;
class LinkHolder;
class Node;
class XMLItem;

// A plain description of a link: its ends, spans, type name, texts, looks and the
// documents of its ends. Every link is made from one; reading a document makes one per
// "link" element, and a record taken from a link before it is edited or deleted makes
// the same link again. A value, copied member by member; it owns none of its notes.
class LinkRecord {
public:
    // No ends, no spans, no name.
    LinkRecord() = default;
    // With that source's default link type name, and that anchor and rectangle.
    LinkRecord(Node* source, int32_t start, int32_t length, const SRect& rect);
    explicit LinkRecord(Node* source);
    // With the documents and numbers of both ends.
    LinkRecord(Node* source, Node* destination);
    // A snapshot: every field as the link shows it, its type's style, colour and arrow
    // type included; the serial too, so that an undo can bring the same link back.
    explicit LinkRecord(const Link& link);
    virtual ~LinkRecord() = default;
    LinkRecord(const LinkRecord&) = default;
    LinkRecord& operator=(const LinkRecord&) = default;

    // The record of one "link" element; the caller resolves the ends.
    static LinkRecord FromXML(const XMLItem& element);

    // Makes the link in its source's document, registers its type there and answers it;
    // none, and nothing done, without a source and a source document. Takes the
    // destination's document and number into the record first.
    virtual Link* CreateLink();
    virtual LinkHolder* GetLinkHolder() const;
    // A source, and a destination where web links point.
    virtual bool IsWebLink() const;
    // A source and an anchor of at least one unit.
    virtual bool IsTextLink() const { return source && sourceStart >= 0 && sourceLength > 0; }
    // Ends, texts, spans and rectangle as the link text on the clipboard holds them; the
    // ends are found in the document by number and creator. Fields the stream does not
    // hold keep their values.
    virtual void FromStream(std::istream& stream, const Hypertext* document);
    virtual Node* SourceNode() const { return source; }
    virtual void SetSourceNode(Node* note) { source = note; }
    virtual Node* DestNode() const { return destination; }
    virtual void SetDestNode(Node* note) { destination = note; }
    virtual void SetStyle(const LinkStyle& linkStyle) { style = LinkStyle(linkStyle.AsInt()); }

    Node* source = nullptr;
    Node* destination = nullptr;
    // Starts count UTF-16 units; -1: no span.
    int32_t sourceStart = -1;
    int32_t sourceLength = 0;
    int32_t destStart = -1;
    int32_t destLength = 0;
    SRect rect;
    SPoint labelOffset;
    SPoint controlPointOffset;
    double linkWidth = 1.0;
    std::string guard;
    std::string name;
    std::string url;
    std::string target;
    std::string title;
    std::string styleClass;
    std::string comment;
    LinkStyle style;
    // Empty or "normal": the type's colour.
    std::string color;
    // -1: the type's.
    int64_t arrowType = -1;
    int64_t sourcePad = 0;
    int64_t destPad = 0;
    DocumentIdentifier sourceDocument;
    uint32_t sourceNumber = 0;
    DocumentIdentifier destDocument;
    uint32_t destNumber = 0;
    // The link's serial; a link made from a record marked for restoring takes it back
    // when the store has no link holding it. Never written to files.
    uint64_t serial = 0;
    bool restoreSerial = false;

private:
    // The source's default link type name, empty without a source.
    static std::string DefaultName(const Node* source);
};
