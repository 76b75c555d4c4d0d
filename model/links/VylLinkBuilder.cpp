#include "model/links/VylLinkBuilder.h"

#include "foundation/xml/XMLItem.h"
#include "model/links/StChanges.h"
#include "model/notes/Hypertext.h"
#include "model/notes/HypertextFacade.h"
#include "model/notes/NodeText.h"

#include <algorithm>
#include <thread>

namespace {

// Elements read by one operation: enough to outweigh the cost of queuing it, few enough
// that every thread gets a share of a small document.
constexpr size_t kElementsPerTask = 64;

int32_t ProcessorCount() { return static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency())); }

} // namespace

VylLinkBuilder::VylLinkBuilder(Hypertext* hypertext)
    : hypertext_(hypertext)
    , pnv_(std::make_unique<IndexedNodeVector>(HypertextFacade(hypertext).GetAllNodes()))
    , serial_(std::string(kQueueName))
    , tasks_(ProcessorCount())
{
}

VylLinkBuilder::~VylLinkBuilder() = default;

void VylLinkBuilder::MakeLinks(const XMLItem& links)
{
    const size_t count = links.Children().size();
    linkRecords_.assign(count, std::nullopt);
    for (size_t first = 0; first < count; first += kElementsPerTask) {
        const size_t end = std::min(count, first + kElementsPerTask);
        tasks_.AddOperationWithBlock([this, &links, first, end] { MakeLinkRecords(links, first, end); });
    }
    Finish();
}

void VylLinkBuilder::MakeLinkRecords(const XMLItem& links, size_t first, size_t end)
{
    const XMLItem::ChildList& children = links.Children();
    for (size_t index = first; index < end; ++index)
        MakeLinkRecord(*children[index], index);
}

void VylLinkBuilder::MakeLinkRecord(const XMLItem& element, size_t index)
{
    LinkRecord record = LinkRecord::FromXML(element);
    const uint32_t sourceNumber = element.GetUnsignedLong("sourceid");
    const uint32_t destinationNumber = element.GetUnsignedLong("destid");
    Node* source = pnv_->Find(sourceNumber, element.Get("sourcecreator"));
    Node* destination = pnv_->Find(destinationNumber, element.Get("destcreator"));
    if (!record.url.empty())
        destination = HypertextFacade(hypertext_).Root();
    record.SetSourceNode(source);
    record.SetDestNode(destination);
    record.guard = element.Get("guard");
    record.comment = element.Get("comment");
    record.sourceNumber = sourceNumber;
    record.destNumber = destinationNumber;
    // Each element owns its slot, so only the checks that read note text need the queue.
    if (ValidateLink(record))
        linkRecords_[index] = std::move(record);
}

bool VylLinkBuilder::ValidateLink(const LinkRecord& record)
{
    if (!record.url.empty() && !serial_.Sync([&record] { return WebSpanFits(record); }))
        return false;
    if (!record.SourceNode() && record.sourceDocument.IsNone())
        return false;
    return record.DestNode() || !record.destDocument.IsNone();
}

bool VylLinkBuilder::WebSpanFits(const LinkRecord& record)
{
    // In 64 bits, so that no start and length can add up past the limit and wrap into range.
    const int64_t textLength = NodeText(record.SourceNode()).TextSize();
    const int64_t start = record.sourceStart;
    const int64_t length = record.sourceLength;
    return length > 0 && start >= 0 && start + length <= textLength;
}

void VylLinkBuilder::Finish()
{
    tasks_.WaitUntilAllOperationsAreFinished();
    serial_.Sync([] {});
    serial_.Sync([this] {
        hypertext_->IsBeingRead(true);
        {
            const StIgnoreChanges ignore(hypertext_);
            for (std::optional<LinkRecord>& record : linkRecords_)
                if (record)
                    MakeLink(*record);
        }
        hypertext_->IsBeingRead(false);
    });
}

void VylLinkBuilder::MakeLink(LinkRecord& record) const
{
    if (HypertextFacade(hypertext_).IsClosing())
        return;
    // Each record is made into a link once, so it serves as its own working copy.
    record.CreateLink();
}
