#pragma once

#include "model/links/IndexedNodeVector.h"
#include "model/links/LinkRecord.h"
#include "platform/dispatch/OperationQueue.h"
#include "platform/dispatch/SerialQueue.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class Hypertext;
class XMLItem;

// Turns the links section of a document file into the document's links. The elements are
// read and their ends found in parallel, through an index of the notes by identity; the
// checks that read note text and the creation run on one serial queue, and every accepted
// link is made at the end in one batch, in file order, with change recording off and the
// document marked as being read. One builder serves one read of one document.
class VylLinkBuilder {
public:
    static constexpr std::string_view kQueueName = "com.morvanda.vylanthor.linkBuilder";

    explicit VylLinkBuilder(Hypertext* hypertext);
    VylLinkBuilder(const VylLinkBuilder&) = delete;
    VylLinkBuilder& operator=(const VylLinkBuilder&) = delete;
    ~VylLinkBuilder();

    // Makes a link of every child element that names notes of the document (or another
    // document), whatever the element's name; returns once the last one is made.
    void MakeLinks(const XMLItem& links);

    Hypertext* GetHypertext() const { return hypertext_; }

private:
    // On an operation thread: reads the elements of one run into their slots.
    void MakeLinkRecords(const XMLItem& links, size_t first, size_t end);
    void MakeLinkRecord(const XMLItem& element, size_t index);
    // Whether the record may become a link.
    bool ValidateLink(const LinkRecord& record);
    // A web link's anchor must be a non-empty span inside its source's text.
    static bool WebSpanFits(const LinkRecord& record);
    // Waits for the operations, then makes the accepted links in file order.
    void Finish();
    void MakeLink(LinkRecord& record) const;

    Hypertext* const hypertext_;
    const std::unique_ptr<IndexedNodeVector> pnv_;
    platform::SerialQueue serial_;
    platform::OperationQueue tasks_;
    // One slot per element, in file order; empty for an element that gives no link.
    std::vector<std::optional<LinkRecord>> linkRecords_;
};
