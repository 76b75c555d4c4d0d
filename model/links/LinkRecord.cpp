/*
 * Collects what a link is made of in one value, taken from a source note, an existing link, an XML
 * element or a character stream, and turns it into a Link through the source note's NodeLinks.
 * Reading from XML sets no end notes, only the destination's document and number, so a source must
 * be filled in before CreateLink can succeed.
 */
#include "model/links/LinkRecord.h"

#include "foundation/xml/XMLItem.h"
#include "model/links/Link.h"
#include "model/links/LinkHolder.h"
#include "model/links/LinkType.h"
#include "model/links/NodeFinder.h"
#include "model/links/NodeIndex.h"
#include "model/links/NodeLinks.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/NodeFacade.h"

#include <cctype>
#include <charconv>
#include <initializer_list>

namespace {

// A decimal integer after any blanks, read the same under every locale; 0 when there is
// none, and the stream's failure set.
template <typename T> T ReadInteger(std::istream& stream)
{
    stream >> std::ws;
    std::string digits;
    if (stream.peek() == '-' || stream.peek() == '+')
        digits += static_cast<char>(stream.get());
    // At the end of the input peek gives EOF, which is no digit, so the loop stops there.
    while (std::isdigit(stream.peek()))
        digits += static_cast<char>(stream.get());
    T value = 0;
    // std::from_chars takes a leading minus for signed types but no plus, so "+12" is read from
    // its second character. A minus before an unsigned number fails.
    const char* begin = digits.data() + (!digits.empty() && digits[0] == '+');
    // Also catches overflow: 3000000000 read as int32_t leaves the value 0 and sets the failure.
    if (std::from_chars(begin, digits.data() + digits.size(), value).ec != std::errc())
        stream.setstate(std::ios::failbit);
    return value;
}

// The note of that number and creator in the document, or none.
Node* ReadEnd(std::istream& stream, const Hypertext* document)
{
    // Number and creator are consumed even without a document, so the stream stands at the next
    // field either way. A note that is not found gives null without a stream failure, which
    // FromStream tells apart from a failed read.
    const auto number = ReadInteger<uint32_t>(stream);
    std::string creator;
    std::getline(stream, creator, '\0');
    NodeIndex* index = document ? NodeFinder(document).Index() : nullptr;
    return index ? index->Find(number, creator) : nullptr;
}

} // namespace

LinkRecord::LinkRecord(Node* source, int32_t start, int32_t length, const SRect& rect)
    : source(source), sourceStart(start), sourceLength(length), rect(rect), name(DefaultName(source))
{
}

LinkRecord::LinkRecord(Node* source) : source(source), name(DefaultName(source)) {}

LinkRecord::LinkRecord(Node* source, Node* destination)
    : source(source),
      destination(destination),
      name(DefaultName(source)),
      sourceDocument(DocumentIdentifier::Of(source)),
      sourceNumber(source ? source->GetFablemarshID() : 0),
      destDocument(DocumentIdentifier::Of(destination)),
      destNumber(destination ? destination->GetFablemarshID() : 0)
{
}

// Document identifiers and note numbers are asked of the link itself, where the constructor for
// two notes derives them from the notes.
LinkRecord::LinkRecord(const Link& link)
    : source(link.SourceNode()),
      destination(link.DestNode()),
      sourceStart(link.GetSourceStart()),
      sourceLength(link.GetSourceLength()),
      destStart(link.GetDestStart()),
      destLength(link.GetDestLength()),
      rect(link.GetGraphicRect()),
      labelOffset(link.LabelOffset()),
      controlPointOffset(link.ControlPointOffset()),
      linkWidth(link.LinkWidth()),
      guard(link.Guard()),
      name(link.Name()),
      url(link.URL()),
      target(link.Target()),
      title(link.Title()),
      styleClass(link.GetCSSClass()),
      comment(link.Comment()),
      style(link.GetStyle()),
      color(link.GetColorString()),
      arrowType(link.ArrowType()),
      sourcePad(link.SourcePad()),
      destPad(link.DestPad()),
      sourceDocument(link.SourceDocument()),
      sourceNumber(link.SourceID()),
      destDocument(link.DestDocument()),
      destNumber(link.DestID()),
      serial(link.Serial())
{
}

std::string LinkRecord::DefaultName(const Node* source)
{
    const Hypertext* document = source ? source->GetHypertext() : nullptr;
    return document ? document->GetDefaultPathname() : std::string();
}

LinkRecord LinkRecord::FromXML(const XMLItem& element)
{
    LinkRecord record;
    record.name = element.Get("name");
    record.sourceStart = element.GetLong("sstart");
    record.sourceLength = element.GetLong("slen");
    record.destStart = element.GetLong("dstart");
    record.destLength = element.GetLong("dlen");
    record.style = LinkStyle(static_cast<uint32_t>(element.GetLong("style")));
    record.arrowType = element.GetLong("arrowtype");
    record.labelOffset = SPoint(element.GetDouble("labelx"), element.GetDouble("labely"));
    record.controlPointOffset = SPoint(element.GetDouble("cpx"), element.GetDouble("cpy"));
    // The width and the two pads are set only when the attribute is there; otherwise the record
    // keeps its initial values.
    if (element.Has("linkWidth"))
        record.linkWidth = element.GetDouble("linkWidth");
    if (element.Has("sourcepad"))
        record.sourcePad = element.GetLong("sourcepad");
    if (element.Has("destpad"))
        record.destPad = element.GetLong("destpad");
    record.color = element.Get("color");
    record.url = element.Get("URL");
    record.title = element.Get("title");
    record.styleClass = element.Get("class");
    record.target = element.Get("target");
    record.comment = element.Get("comment");
    // The guard is evaluated code: the link builder takes it, not this reading.
    record.rect = SRect(-1, -1, -1, -1);
    // Only the identifier and number are recorded; finding the note they stand for is left to the
    // caller.
    if (element.Has("destDoc")) {
        record.destDocument = DocumentIdentifier::FromText(element.Get("destDoc"));
        record.destNumber = element.GetUnsignedLong("destid");
    }
    return record;
}

Link* LinkRecord::CreateLink()
{
    // A link made without a source would belong to no document, and so to no one.
    if (!source)
        return nullptr;
    // The destination may have been set after the record was made, so its identity is taken
    // afresh. Without one, the identifier and number already in the record stand, such as those
    // from FromXML.
    if (destination) {
        destDocument = DocumentIdentifier::Of(destination);
        destNumber = destination->GetFablemarshID();
    }
    const NodeLinks links(source);
    Link* link = links.CreateLink(*this);
    if (link)
        links.UpdateLinkTypes(*link);
    return link;
}

LinkHolder* LinkRecord::GetLinkHolder() const
{
    // The facade is asked first, so that source is not called when it is not valid.
    return NodeFacade(source).Valid() ? source->GetLinkHolder() : nullptr;
}

bool LinkRecord::IsWebLink() const
{
    // The destination note decides; the record's url plays no part.
    return source && NodeFacade(destination).Valid() && destination->IsDestinationOfWebLink();
}

// Expects the two ends, five texts each closed by a null character, four integers for the spans
// and four for the rectangle. Reading stops at the first failure: fields before it have their new
// values and later ones keep their old, so the caller has to check the stream.
void LinkRecord::FromStream(std::istream& stream, const Hypertext* document)
{
    for (Node** end : {&source, &destination}) {
        // Held apart until the stream is checked, so that a failed read does not wipe the end
        // already in the record.
        Node* found = ReadEnd(stream, document);
        if (!stream)
            return;
        *end = found;
    }
    for (std::string* field : {&name, &guard, &url, &target, &title}) {
        std::string text;
        if (!std::getline(stream, text, '\0'))
            return;
        *field = std::move(text);
    }
    for (int32_t* field : {&sourceStart, &sourceLength, &destStart, &destLength}) {
        const auto value = ReadInteger<int32_t>(stream);
        if (!stream)
            return;
        *field = value;
    }
    // Gathered first, so the rectangle changes as a whole or not at all.
    int32_t corners[4];
    for (int32_t& corner : corners)
        corner = ReadInteger<int32_t>(stream);
    if (!stream)
        return;
    rect = SRect(corners[0], corners[1], corners[2], corners[3]);
    // Takes the one character that follows the last corner, so that the next read starts behind
    // it.
    stream.get();
}
