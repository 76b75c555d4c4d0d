/*
 * Builds a link from a record, registers it with its document's link store, and answers questions
 * about its look. Own settings come first; where they are unset, the link type is looked up by
 * name through FromType, so a change to a type shows in its links at once. Spans and style bits
 * are atomics, while the CSS class and own colour are strings guarded by a lock from LinkLocks.
 */
#include "model/links/CLink.h"

#include "model/links/ChangeFacets.h"
#include "model/links/LinkHolder.h"
#include "model/links/LinkLocks.h"
#include "model/links/LinkRecord.h"
#include "model/links/LinkTypes.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/NodeActions.h"
#include "model/notes/NodeFacade.h"
#include "model/notes/NodeLook.h"
#include "model/notes/VisibilityGeneration.h"

#include <mutex>

namespace {

// Both an empty colour and the normal colour's name mean that the link has none of its own and
// follows its type.
bool IsOwnColor(std::string_view color) { return !color.empty() && color != LinkType::kNormalColor; }

// A text link is anchored in the text the alias shows, which is its original's.
Node* AnchoredSource(const LinkRecord& record)
{
    return record.IsTextLink() ? record.source->GetOriginal() : record.source;
}

// A missing note or document counts as not being read.
bool IsBeingRead(const Node* note)
{
    const Hypertext* document = note ? note->GetHypertext() : nullptr;
    return document && document->IsBeingRead();
}

} // namespace

// The record is dereferenced at once, so the pointer must not be null.
CLink::CLink(const LinkRecord* record) : CLink(*record) {}

CLink::CLink(const LinkRecord& record)
    : Link(record.GetLinkHolder(), record.name, record.guard, AnchoredSource(record), record.destination),
      sourceSpan_(Pack(record.sourceStart, record.sourceLength)),
      destSpan_(Pack(record.destStart, record.destLength))
{
    // The ends are in place; their documents and numbers are the record's.
    MarkPrototypeSource();
    SetGuard(record.guard);
    SetComment(record.comment);
    SourceDocument(record.sourceDocument);
    SourceID(record.sourceNumber);
    DestDocument(record.destDocument);
    DestID(record.destNumber);
    // Target and title are taken over only along with a URL.
    if (!record.url.empty()) {
        SetURL(record.url);
        SetTarget(record.target);
        SetTitle(record.title);
    }
    SetCSSClass(record.styleClass);
    // The serial is settled before the link joins the store, so the store sees the final number.
    if (record.restoreSerial)
        SetSerial(record.serial);
    if (LinkHolder* holder = GetFile(); holder && record.source)
        holder->AddLink(this);
    SetStyle(record.style);
    if (IsOwnColor(record.color))
        SetColor(record.color);
    ArrowType(static_cast<int32_t>(record.arrowType));
    SourcePad(record.sourcePad);
    DestPad(record.destPad);
    SetLabelOffset(record.labelOffset);
    SetControlPointOffset(record.controlPointOffset);
    SetLinkWidth(record.linkWidth);
    NodeFacade(record.source).Changed(ChangeFacet::kLink);
    // Skipped while the document is being read, so loading saved links does not run their types'
    // actions again.
    if (!IsBeingRead(record.source))
        PerformOnLinkAction();
}

CLink::~CLink() = default;

Link* CLink::Clone(Node* source) const
{
    // The record carries over the link's settings; only the source is replaced. Without clearing
    // restoreSerial, the copy would take the original's serial.
    LinkRecord record(*this);
    record.SetSourceNode(source);
    record.restoreSerial = false;
    // The new link belongs to the store of its source's document, which it joins now.
    return new CLink(record);
}

void CLink::SetSource(Node* note)
{
    // The source must be set first, because the marking reads it back through SourceNode.
    SetSourceNode(note);
    MarkPrototypeSource();
}

void CLink::MarkPrototypeSource() const
{
    if (Node* source = SourceNode(); source && IsPrototype())
        NodeFacade(source).SetBoolean("IsPrototype", true);
}

bool CLink::IsTextLink() const
{
    // An all-zero span means no anchor, and so does a negative start. Start 0 with length 4 is a
    // text link, and so is start 5 with length 0.
    const int32_t start = GetSourceStart();
    if (start == 0 && GetSourceLength() == 0)
        return false;
    return start >= 0;
}

int32_t CLink::GetSourceEnd() const
{
    // A single load gives a start and length that belong together, even while another thread
    // changes the span. Start 10 and length 5 end at 15.
    const uint64_t span = sourceSpan_.load(std::memory_order_relaxed);
    return static_cast<int32_t>(span >> 32) + static_cast<int32_t>(span & 0xFFFFFFFFu);
}

int32_t CLink::GetDestEnd() const
{
    const uint64_t span = destSpan_.load(std::memory_order_relaxed);
    return static_cast<int32_t>(span >> 32) + static_cast<int32_t>(span & 0xFFFFFFFFu);
}

int32_t CLink::StartOf(const std::atomic<uint64_t>& span)
{
    return static_cast<int32_t>(span.load(std::memory_order_relaxed) >> 32);
}

int32_t CLink::LengthOf(const std::atomic<uint64_t>& span)
{
    return static_cast<int32_t>(span.load(std::memory_order_relaxed) & 0xFFFFFFFFu);
}

// Start goes in the upper 32 bits and length in the lower, so Pack(2, 5) is 0x0000000200000005.
// The casts to uint32_t matter for negative values: a length of -1 widened directly would set the
// upper bits too and destroy the start.
uint64_t CLink::Pack(int32_t start, int32_t length)
{
    return static_cast<uint64_t>(static_cast<uint32_t>(start)) << 32 | static_cast<uint32_t>(length);
}

// Keeps the length, so the end moves along. To turn 10 to 15 into 12 to 20, set the start first,
// giving length 5, then the end, giving length 8. In the other order the length becomes 10 and the
// span ends at 22.
void CLink::SetStart(std::atomic<uint64_t>& span, int32_t start)
{
    uint64_t was = span.load(std::memory_order_relaxed);
    // A failed exchange reloads was, so the retry keeps the length another thread has just stored
    // instead of an outdated one.
    while (!span.compare_exchange_weak(was, Pack(start, static_cast<int32_t>(was & 0xFFFFFFFFu)),
        std::memory_order_relaxed)) {
    }
    // A span decides whether the link is a web link, which no hidden destination hides.
    VisibilityGeneration::Advance();
}

void CLink::SetLength(std::atomic<uint64_t>& span, int32_t length)
{
    uint64_t was = span.load(std::memory_order_relaxed);
    while (!span.compare_exchange_weak(was, Pack(static_cast<int32_t>(was >> 32), length),
        std::memory_order_relaxed)) {
    }
    // A span decides whether the link is a web link, which no hidden destination hides.
    VisibilityGeneration::Advance();
}

// Changing one bit atomically keeps a simultaneous change to another bit from being lost, which a
// separate load and store could not ensure.
void CLink::SetOwnBit(bool on, uint32_t bit)
{
    if (on)
        ownStyle_.fetch_or(bit, std::memory_order_relaxed);
    else
        ownStyle_.fetch_and(~bit, std::memory_order_relaxed);
}

std::string CLink::GetCSSClass() const
{
    // The copy returned is made while the lock is held, so a caller never sees a string that is
    // being reassigned.
    std::lock_guard lock(LinkLocks::For(this));
    return styleClass_;
}

void CLink::SetCSSClass(std::string_view styleClass)
{
    std::lock_guard lock(LinkLocks::For(this));
    styleClass_.assign(styleClass);
}

std::string CLink::OwnColor() const
{
    std::lock_guard lock(LinkLocks::For(this));
    return IsOwnColor(ownColor_) ? ownColor_ : std::string();
}

void CLink::SetColor(std::string_view color)
{
    std::lock_guard lock(LinkLocks::For(this));
    ownColor_.assign(color);
}

LinkTypes* CLink::Types() const
{
    LinkHolder* holder = GetFile();
    return holder ? holder->GetLinkTypes() : nullptr;
}

template <typename T, typename Fn> T CLink::FromType(T none, Fn&& fn) const
{
    LinkTypes* types = Types();
    if (!types)
        return none;
    // Fn runs while the table is locked, so it should only read the type. The explicit return type
    // T makes the result a copy that stays valid after the lock is released, which is why callers
    // pass a std::string and not a view as none.
    return types->Visit(Name(), [&fn](const LinkType& type) -> T { return fn(type); });
}

LinkType CLink::GetType() const
{
    return FromType(LinkType(), [](const LinkType& type) { return type; });
}

std::string CLink::Label() const
{
    LinkTypes* types = Types();
    const std::string name = Name();
    if (!types)
        return name;
    // A link without a table is labelled with its type name.
    return types->Visit(name, [](const LinkType& type) { return type.Label(); });
}

std::string CLink::GetColorString() const
{
    std::string own = OwnColor();
    if (!own.empty())
        return own;
    return FromType(std::string(LinkType::kNormalColor), [](const LinkType& type) { return type.ColorString(); });
}

PColor CLink::GetColor() const
{
    std::string color = OwnColor();
    // The own colour is tried first, then the type's; if that too is empty or normal, the link is
    // black. The name is translated through the source note's look only after the table's lock has
    // been released.
    if (color.empty())
        color = FromType(std::string(), [](const LinkType& type) { return type.ColorString(); });
    if (!IsOwnColor(color))
        return PColor::Black();
    return NodeLook(SourceNode()).TranslateColor(color);
}

bool CLink::UsingInheritedColor() const { return OwnColor().empty(); }

LinkStyle CLink::GetStyle() const
{
    // The styles are not merged: a link with its own bold bit does not also pick up dashes from
    // its type.
    const LinkStyle own = GetStyleImmediate();
    if (!own.IsNormal())
        return own;
    return FromType(LinkStyle(), [](const LinkType& type) { return type.Style(); });
}

bool CLink::Visible() const
{
    return FromType(true, [this](const LinkType& type) { return type.Visible() && !GetStyleImmediate().IsHidden(); });
}

bool CLink::ShowLabel() const
{
    return FromType(true, [](const LinkType& type) { return type.ShowLabel(); });
}

int32_t CLink::ArrowType() const
{
    // A negative number means unset and defers to the type, while 0 is a choice of the link's own.
    const int32_t own = RawArrowType();
    if (own >= 0)
        return own;
    return FromType(0, [](const LinkType& type) { return type.ArrowType(); });
}

std::string CLink::OnLink() const
{
    return FromType(std::string(), [](const LinkType& type) { return type.OnLink(); });
}

void CLink::PerformOnLinkAction()
{
    Node* source = SourceNode();
    if (!source)
        return;
    // The action text is a copy, so the link types are no longer locked when the action is
    // started.
    const std::string action = OnLink();
    if (!action.empty())
        NodeActions(source).PerformOnLinkAction(action, this);
}
