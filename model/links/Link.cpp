/*
 * Keeps one connection between two notes, with its text anchors, drawing offsets and document
 * identifiers, and writes it as a link element. The end pointers are swapped atomically, while
 * strings, offsets and document identifiers are read and written under the lock that LinkLocks
 * gives for the link. Changing an end stores its document identifier, swaps the pointer, advances
 * the visibility generation and last tells the holder's links which note was there before. On
 * removal the holder is told before the ends are cleared.
 */
#include "model/links/Link.h"

#include "foundation/unicode/Utf16.h"
#include "foundation/xml/XMLWriter.h"
#include "model/links/ChangeFacets.h"
#include "model/links/LinkHolder.h"
#include "model/links/LinkLocks.h"
#include "model/links/LinkManager.h"
#include "model/links/LinkReclaimer.h"
#include "model/links/LinkType.h"
#include "model/notes/Node.h"
#include "model/notes/NodeFacade.h"
#include "model/notes/NodeText.h"
#include "model/notes/VisibilityGeneration.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>

namespace {

// Offsets this close to the computed place are the computed place.
double Snapped(double coordinate) { return std::fabs(coordinate) < 0.01 ? 0.0 : coordinate; }

// A scheme of a letter and then letters, digits, "+", "-" or ".", a colon, and no blank
// or control character anywhere.
bool IsOpenableAddress(std::string_view text)
{
    // The colon tests come before text[0] is read, so an empty text is refused without touching a
    // character. A leading colon, as in ":80", leaves no scheme and is refused too.
    const size_t colon = text.find(':');
    if (colon == 0 || colon == std::string_view::npos || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (size_t i = 0; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    // The cast keeps bytes from 0x80 up, as in UTF-8 text, from comparing as negative where char
    // is signed and being refused as control characters.
    for (const char c : text) {
        if (static_cast<unsigned char>(c) <= ' ')
            return false;
    }
    return true;
}

} // namespace

// Sets the ends directly rather than through the setters, so neither the holder's links nor the
// visibility generation is told here. The prototype flag is derived from the name, as SetName does
// again on each renaming.
Link::Link(LinkHolder* holder, std::string_view name, std::string_view guard, Node* source, Node* destination)
    : source_(source),
      destination_(destination),
      isPrototype_(name == kPrototypeType),
      holder_(holder),
      name_(name),
      guard_(guard)
{
}

Link::~Link()
{
    if (LinkHolder* holder = GetFile()) {
        // The holder is told while both ends are still set; they are cleared only after the link
        // has left it.
        holder->LinkRemoved(this);
        holder->RemoveLink(this);
    }
    holder_.store(nullptr);
    source_.store(nullptr);
    destination_.store(nullptr);
}

// Takes the link out of its holder, disconnects it and hands the object itself to LinkReclaimer.
// The link must have been made with new and have no other owner, and the caller must not use or
// delete it afterwards.
void Link::Delete()
{
    if (LinkHolder* holder = GetFile()) {
        holder->LinkRemoved(this);
        holder->RemoveLink(this);
    }
    Disconnect();
    LinkReclaimer::Retire(std::unique_ptr<Link>(this));
}

// The copy is finished before the lock is released, so a caller never holds a reference into a
// string that Write may be changing.
std::string Link::Read(const std::string& field) const
{
    std::lock_guard lock(LinkLocks::For(this));
    return field;
}

void Link::Write(std::string& field, std::string_view text)
{
    std::lock_guard lock(LinkLocks::For(this));
    field.assign(text);
}

bool Link::StartsAt(const Node* note) const
{
    const Node* source = SourceNode();
    return note && source && source == note && !IsHidden();
}

// The source is required too: IsHidden answers false for a link without one, so without this test
// such a link would count as ending here.
bool Link::EndsAt(const Node* note) const
{
    const Node* destination = DestNode();
    return note && SourceNode() && destination == note && !IsHidden();
}

bool Link::SourceOrDestinationAreChildrenOf(const Node* note) const
{
    const Node* source = SourceNode();
    const Node* destination = DestNode();
    return (source && source->Father() == note) || (destination && destination->Father() == note);
}

// Both ends must be present before either is tested, unlike in the children test, where one end
// alone can satisfy it.
bool Link::SourceOrDestinationAreDescendantsOf(const Node* note) const
{
    const Node* source = SourceNode();
    const Node* destination = DestNode();
    if (!source || !destination)
        return false;
    return NodeFacade(source).IsDescendedFrom(note) || NodeFacade(destination).IsDescendedFrom(note);
}

void Link::SetSourceNode(Node* note)
{
    // Worked out before the lock is taken, so the lock covers only the assignment.
    const DocumentIdentifier document = DocumentIdentifier::Of(note);
    {
        std::lock_guard lock(LinkLocks::For(this));
        sourceDocument_ = document;
    }
    Node* former = source_.exchange(note, std::memory_order_acq_rel);
    VisibilityGeneration::Advance();
    LinkHolder* holder = GetFile();
    // Nothing is reported when the note is the same or the holder does not have this link yet.
    // EndsChanged receives the former source with the present destination, the pair the link stood
    // for before the swap.
    if (former != note && holder && holder->Links() && holder->HasLink(this))
        holder->Links()->EndsChanged(this, former, DestNode());
}

void Link::SetDestNode(Node* note)
{
    const DocumentIdentifier document = DocumentIdentifier::Of(note);
    {
        std::lock_guard lock(LinkLocks::For(this));
        destDocument_ = document;
    }
    // Stored before the pointer is swapped with release order, so a thread that acquires the new
    // pointer sees this number or a later one. No destination gives 0.
    destID_.store(note ? note->GetFablemarshID() : 0, std::memory_order_relaxed);
    Node* former = destination_.exchange(note, std::memory_order_acq_rel);
    VisibilityGeneration::Advance();
    LinkHolder* holder = GetFile();
    if (former != note && holder && holder->Links() && holder->HasLink(this))
        holder->Links()->EndsChanged(this, SourceNode(), former);
}

// Both bounds are inclusive, so a position equal to GetSourceEnd still belongs to the anchor.
bool Link::IsTextLinkFor(int32_t position) const
{
    return IsTextLink() && GetSourceStart() <= position && position <= GetSourceEnd();
}

// Tests the place just after the position: with an anchor starting at 10, position 9 matches, and
// the position equal to the source end does not. IsTextLink must hold for the link as well.
bool Link::IsGraphicLinkFor(int32_t position) const { return IsGraphicLink() && IsTextLinkFor(position + 1); }

// The order of the tests decides the result. A link without a source is not hidden, and a hidden
// source hides web links too. The web test must come before the destination test, because any
// other link with a missing destination is hidden.
bool Link::IsHidden() const
{
    const Node* source = SourceNode();
    if (!source)
        return false;
    if (source->IsHidden())
        return true;
    if (IsWebLink())
        return false;
    const Node* destination = DestNode();
    return !destination || destination->IsHidden();
}

bool Link::GuardSatisfied(std::string_view) const { return true; }

std::string Link::Name() const { return Read(name_); }

std::string Link::Label() const { return Name(); }

std::string Link::Guard() const { return Read(guard_); }

std::string Link::URL() const { return Read(url_); }

// Only the form is checked, not whether the scheme is known: "mailto:a" is returned unchanged,
// while "notes/a" has no colon and gives an empty string.
std::string Link::GetNSURL() const
{
    std::string url = URL();
    return IsOpenableAddress(url) ? url : std::string();
}

void Link::SetURL(std::string_view url)
{
    Write(url_, url);
    hasURL_.store(!url.empty(), std::memory_order_relaxed);
    VisibilityGeneration::Advance();
}

std::string Link::Target() const { return Read(target_); }

void Link::SetTarget(std::string_view target) { Write(target_, target); }

std::string Link::Title() const { return Read(title_); }

void Link::SetTitle(std::string_view title) { Write(title_, title); }

std::string Link::AnchorText() const
{
    if (!IsTextLink())
        return {};
    const std::string text = NodeText(SourceNode()).GetText();
    const int64_t start = GetSourceStart();
    const int64_t left = static_cast<int64_t>(Utf16::Length(text)) - start;
    // The length is cut to what is left of the text: start 8 and length 5 in a text of 10 units
    // give 2. A start at or past the end leaves nothing and takes the "(web)" branch.
    const int64_t length = std::min<int64_t>(GetSourceLength(), left);
    if (length <= 0)
        return "(web)";
    // Anchors count UTF-16 units but the text is UTF-8, so both ends are turned into byte offsets
    // before the cut.
    const size_t from = Utf16::Utf8Offset(text, static_cast<size_t>(start));
    const size_t to = Utf16::Utf8Offset(text, static_cast<size_t>(start + length));
    return text.substr(from, to - from);
}

std::string Link::Comment() const { return Read(comment_); }

void Link::SetComment(std::string_view comment) { Write(comment_, comment); }

// The name is read once, so the test and the result agree even when another thread renames the
// link in between.
std::string Link::FullName() const
{
    std::string name = Name();
    return name.empty() ? std::string("---") : name;
}

std::string Link::GetColorString() const { return std::string(LinkType::kNormalColor); }

LinkType Link::GetType() const { return LinkType(); }

// The flag must follow the name, since it is not worked out again elsewhere here. Both end notes
// are then marked as changed, which the setters for guard, title, target, comment and URL do not
// do.
void Link::SetName(std::string_view name)
{
    Write(name_, name);
    isPrototype_.store(name == kPrototypeType, std::memory_order_relaxed);
    Changed();
}

void Link::SetGuard(std::string_view guard) { Write(guard_, guard); }

// The length must not be negative: the cast would turn -1 into 4294967295.
TextSpan Link::GetSourceRange() const
{
    return TextSpan(GetSourceStart(), static_cast<uint32_t>(GetSourceLength()), false);
}

TextSpan Link::GetDestRange() const
{
    return TextSpan(GetDestStart(), static_cast<uint32_t>(GetDestLength()), false);
}

void Link::BeTextLink(int32_t sourceStart, int32_t sourceLength, int32_t destStart, int32_t destLength)
{
    SetSourceStart(sourceStart);
    SetSourceLength(sourceLength);
    SetDestStart(destStart);
    SetDestLength(destLength);
}

void Link::BeGraphicLink(int32_t sourceStart, int32_t sourceLength, int32_t destStart, int32_t destLength,
    const SRect& rect)
{
    BeTextLink(sourceStart, sourceLength, destStart, destLength);
    SetGraphicRect(rect);
}

void Link::SetSourceRange(const TextSpan& range)
{
    SetSourceStart(range.Start());
    SetSourceLength(static_cast<int32_t>(range.Length()));
}

void Link::SetDestRange(const TextSpan& range)
{
    SetDestStart(range.Start());
    SetDestLength(static_cast<int32_t>(range.Length()));
}

SPoint Link::LabelOffset() const
{
    std::lock_guard lock(LinkLocks::For(this));
    return labelOffset_;
}

SPoint Link::ControlPointOffset() const
{
    std::lock_guard lock(LinkLocks::For(this));
    return controlPointOffset_;
}

// Each coordinate is snapped by itself, so (0.005, 3) is kept as (0, 3).
void Link::SetLabelOffset(const SPoint& offset)
{
    std::lock_guard lock(LinkLocks::For(this));
    labelOffset_ = SPoint(Snapped(offset.x), Snapped(offset.y));
}

void Link::SetControlPointOffset(const SPoint& offset)
{
    std::lock_guard lock(LinkLocks::For(this));
    controlPointOffset_ = SPoint(Snapped(offset.x), Snapped(offset.y));
}

void Link::Changed() const
{
    NodeFacade(SourceNode()).Changed(ChangeFacet::kLink);
    NodeFacade(DestNode()).Changed(ChangeFacet::kLink);
}

// A negative value of the link's own means that the type decides; 0 is already a choice of its own
// and is returned.
int32_t Link::ArrowType() const
{
    const int32_t own = RawArrowType();
    return own >= 0 ? own : GetType().ArrowType();
}

// Two unset identifiers do not count as the same document. Both are compared under one lock, so
// the answer never mixes an old one with a new one.
bool Link::SameDocument() const
{
    std::lock_guard lock(LinkLocks::For(this));
    return sourceDocument_ && sourceDocument_ == destDocument_;
}

DocumentIdentifier Link::SourceDocument() const
{
    std::lock_guard lock(LinkLocks::For(this));
    return sourceDocument_;
}

void Link::SourceDocument(std::string_view uuid) { SourceDocument(DocumentIdentifier::FromText(uuid)); }

void Link::SourceDocument(const DocumentIdentifier& document)
{
    std::lock_guard lock(LinkLocks::For(this));
    sourceDocument_ = document;
}

DocumentIdentifier Link::DestDocument() const
{
    std::lock_guard lock(LinkLocks::For(this));
    return destDocument_;
}

void Link::DestDocument(std::string_view uuid) { DestDocument(DocumentIdentifier::FromText(uuid)); }

void Link::DestDocument(const DocumentIdentifier& document)
{
    std::lock_guard lock(LinkLocks::For(this));
    destDocument_ = document;
}

void Link::ToXML(XMLWriter& writer) const
{
    // Every link of the document is written, however long its source's text: a whole
    // save must not lose links whose anchors lie far into a note.
    WriteElement(writer, 0);
}

// Leaves out a link whose anchor runs past the end of the range. For location 10 and length 20, an
// anchor at 25 of length 5 ends at 30 and is written, while one of length 6 is not. A negative
// start skips the test, so such a link is written. The sums are made in 64 bits and cannot
// overflow.
void Link::ToXML(XMLWriter& writer, int32_t location, int32_t length) const
{
    const int64_t start = GetSourceStart();
    if (start >= 0 && start + GetSourceLength() > static_cast<int64_t>(location) + length)
        return;
    WriteElement(writer, location);
}

void Link::WriteElement(XMLWriter& writer, int32_t location) const
{
    // Each end is read once, so the number and the creator written for it come from the same note
    // even if the link is given another end meanwhile.
    const Node* source = SourceNode();
    const Node* destination = DestNode();
    const int32_t start = GetSourceStart();
    const int32_t destStart = GetDestStart();
    const int32_t destLength = GetDestLength();
    const SPoint label = LabelOffset();
    const SPoint control = ControlPointOffset();

    writer.Open("link");
    writer.Put("name", Name());
    writer.PutUnsigned("sourceid", writer.UpdateLinkID(source ? source->GetFablemarshID() : SourceID()));
    writer.Put("sourcecreator", source ? source->Creator() : std::string());
    // The start is written relative to the location, so 25 becomes 15 for a range starting at 10.
    // A negative start is no offset and is written unshifted.
    writer.Put("sstart", start >= 0 ? start - location : start);
    writer.Put("slen", GetSourceLength());
    // A span at the very start of the destination's text is a span too; only the empty
    // one is left out, so files without spans read as before.
    if (destStart > 0 || (destStart == 0 && destLength > 0)) {
        writer.Put("dstart", destStart);
        writer.Put("dlen", destLength);
    }
    writer.PutUnsigned("style", GetStyleImmediate().AsInt());
    // The link's own value is written, not the resolved one from ArrowType, so a link that follows
    // its type still does so after reading.
    writer.Put("arrowtype", RawArrowType());
    writer.PutDouble("labelx", label.x);
    writer.PutDouble("labely", label.y);
    // One coordinate beyond half a unit is enough to write both: (0.3, 0.6) is written, (0.5, 0.5)
    // is not.
    if (std::fabs(control.x) > 0.5 || std::fabs(control.y) > 0.5) {
        writer.PutDouble("cpx", control.x);
        writer.PutDouble("cpy", control.y);
    }
    writer.PutDouble("linkWidth", LinkWidth());
    if (SourcePad() != 0)
        writer.PutDouble("sourcepad", static_cast<double>(SourcePad()));
    if (DestPad() != 0)
        writer.PutDouble("destpad", static_cast<double>(DestPad()));
    writer.PutUnsigned("destid", destination ? writer.UpdateLinkID(destination->GetFablemarshID()) : DestID());
    writer.Put("destcreator", destination ? destination->Creator() : std::string());
    // An inherited color is written as the normal color, so the file does not turn it into a
    // choice of the link's own.
    writer.Put("color", UsingInheritedColor() ? std::string(LinkType::kNormalColor) : GetColorString());
    if (IsWebLink())
        writer.Put("URL", URL());
    // These attributes are left out when empty, so a missing one has to be read as empty text.
    const auto putUnlessEmpty = [&writer](std::string_view name, const std::string& text) {
        if (!text.empty())
            writer.Put(name, text);
    };
    putUnlessEmpty("title", Title());
    putUnlessEmpty("class", GetCSSClass());
    putUnlessEmpty("target", Target());
    putUnlessEmpty("guard", Guard());
    putUnlessEmpty("comment", Comment());
    DocumentIdentifier sourceDocument = SourceDocument();
    // A source identifier that is not set is taken from the source note; the destination's is used
    // as stored. When both are set and equal neither is written, so their absence from an element
    // means that the link stays within one document.
    if (!sourceDocument)
        sourceDocument = DocumentIdentifier::Of(source);
    const DocumentIdentifier destDocument = DestDocument();
    // An end without a document is taken to lie elsewhere.
    if (!sourceDocument || sourceDocument != destDocument) {
        writer.Put("destDoc", destDocument.ToText());
        writer.Put("sourceDoc", sourceDocument.ToText());
    }
    writer.Close();
}
