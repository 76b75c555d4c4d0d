#pragma once

#include "graphics/PColor.h"
#include "graphics/SPoint.h"
#include "graphics/SRect.h"
#include "graphics/TextSpan.h"
#include "model/links/DocumentIdentifier.h"
#include "model/links/LinkStyle.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

class LinkHolder;
class LinkType;
class Node;
class XMLWriter;

// A link from one note to another: its ends, type name, guard, comment, web address,
// drawing offsets, pads, width, arrow and the documents of its ends. The document owns
// every link and keeps it in its link store; notes never own theirs. This is the whole
// interface the system uses on links; the concrete link supplies the spans and the looks
// it takes from its type.
//
// Agents read links on other threads while the main thread edits them: the ends and the
// numbers are atomic, and the texts, offsets and document identifiers are copied out
// under a lock shared with other links (LinkLocks).
class Link {
public:
    static constexpr std::string_view kPrototypeType = "prototype";
    // The whole form of ToXML writes anchors up to here.
    static constexpr int32_t kWholeTextLength = 1000000;

    virtual ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // A copy with another source, added to that source's document.
    virtual Link* Clone(Node* source) const = 0;
    // Takes the link out of its document and frees it once no reader may still hold it.
    virtual void Delete();
    // The "link" element; hidden links are left out by the document writer, not here.
    virtual void ToXML(XMLWriter& writer) const;
    // Nothing for an anchor that ends after the range; "sstart" counts from its location.
    virtual void ToXML(XMLWriter& writer, int32_t location, int32_t length) const;

    // Ends.
    virtual bool StartsAt(const Node* note) const;
    virtual bool EndsAt(const Node* note) const;
    virtual bool SourceOrDestinationAreChildrenOf(const Node* note) const;
    virtual bool SourceOrDestinationAreDescendantsOf(const Node* note) const;
    Node* SourceNode() const { return source_.load(std::memory_order_acquire); }
    // Takes the note's document as the source document; the source number stays.
    virtual void SetSourceNode(Node* note);
    Node* DestNode() const { return destination_.load(std::memory_order_acquire); }
    // Takes the note's document and number as the destination's.
    virtual void SetDestNode(Node* note);

    // Kinds.
    virtual bool IsTextLink() const { return false; }
    bool IsWebLink() const { return hasURL_.load(std::memory_order_relaxed) && IsTextLink(); }
    // Within the anchor, both ends included.
    virtual bool IsTextLinkFor(int32_t position) const;
    virtual bool IsGraphicLink() const = 0;
    virtual bool IsGraphicLinkFor(int32_t position) const;
    virtual bool IsPlainLink() const = 0;
    // With a hidden or missing source; a link that is not a web link also with a hidden
    // or missing destination.
    virtual bool IsHidden() const;
    virtual bool GuardSatisfied(std::string_view text) const;

    // Texts.
    virtual std::string Name() const;
    virtual std::string Label() const;
    virtual std::string NSLabel() const { return Label(); }
    virtual std::string Guard() const;
    virtual std::string URL() const;
    // The address when it is one a browser can open; empty otherwise.
    virtual std::string GetNSURL() const;
    virtual void SetURL(std::string_view url);
    virtual std::string Target() const;
    virtual void SetTarget(std::string_view target);
    virtual std::string Title() const;
    virtual void SetTitle(std::string_view title);
    // The anchored part of the source's text; "(web)" for an anchor past its end.
    virtual std::string AnchorText() const;
    bool IsPrototype() const { return isPrototype_.load(std::memory_order_relaxed); }
    virtual std::string Comment() const;
    virtual void SetComment(std::string_view comment);
    // The name, or "---" without one.
    virtual std::string FullName() const;

    // Looks; the concrete link takes what it does not set from its type.
    virtual PColor GetColor() const { return PColor::Black(); }
    virtual std::string GetColorString() const;
    virtual LinkStyle GetStyle() const { return {}; }
    virtual LinkStyle GetStyleImmediate() const { return {}; }
    virtual void SetStyle(const LinkStyle&) {}
    virtual void SetColor(std::string_view) {}
    virtual LinkType GetType() const;
    virtual void SetBold(bool) {}
    virtual void SetDashed(bool) {}
    virtual void SetDotted(bool) {}
    virtual bool Bold() const { return false; }
    virtual bool Dashed() const { return false; }
    virtual bool Dotted() const { return false; }
    virtual void SetBroad(bool) {}
    virtual bool IsBroad() const { return false; }
    virtual void SetLinear(bool) {}
    virtual bool Linear() const { return false; }
    virtual void SetLinkWidth(double width) { linkWidth_.store(width, std::memory_order_relaxed); }
    virtual double LinkWidth() const { return linkWidth_.load(std::memory_order_relaxed); }
    virtual void SetVisible(bool) {}
    virtual bool Visible() const { return true; }
    virtual bool ShowLabel() const { return true; }
    // Records the change on both ends.
    virtual void SetName(std::string_view name);
    virtual void SetGuard(std::string_view guard);

    // Spans: starts count UTF-16 units of the note's text, -1 for none.
    virtual TextSpan GetSourceRange() const;
    virtual int32_t GetSourceStart() const = 0;
    virtual int32_t GetSourceLength() const = 0;
    virtual TextSpan GetDestRange() const;
    virtual int32_t GetSourceEnd() const = 0;
    virtual int32_t GetDestStart() const = 0;
    virtual int32_t GetDestLength() const = 0;
    virtual int32_t GetDestEnd() const = 0;
    virtual std::string GetCSSClass() const { return {}; }
    virtual void BeTextLink(int32_t sourceStart, int32_t sourceLength, int32_t destStart, int32_t destLength);
    virtual void BeGraphicLink(int32_t sourceStart, int32_t sourceLength, int32_t destStart, int32_t destLength,
        const SRect& rect);
    virtual void SetSourceRange(const TextSpan& range);
    virtual void SetSourceStart(int32_t start) = 0;
    virtual void SetSourceLength(int32_t length) = 0;
    virtual void SetSourceEnd(int32_t end) = 0;
    virtual void SetDestRange(const TextSpan& range);
    virtual void SetDestStart(int32_t start) = 0;
    virtual void SetDestEnd(int32_t end) = 0;
    virtual void SetDestLength(int32_t length) = 0;
    virtual SRect GetGraphicRect() const = 0;
    virtual void SetGraphicRect(const SRect& rect) = 0;
    virtual void SetCSSClass(std::string_view) {}

    // Drawing.
    virtual SPoint LabelOffset() const;
    virtual SPoint ControlPointOffset() const;
    // Coordinates under 0.01 in size are stored as 0.
    virtual void SetLabelOffset(const SPoint& offset);
    virtual void SetControlPointOffset(const SPoint& offset);
    // Records the link facet on both ends.
    virtual void Changed() const;
    virtual int32_t AnimationState() const { return animationState_.load(std::memory_order_relaxed); }
    // Not part of the link's value: the map's drawing sets it on a constant link.
    virtual void AnimationState(int32_t state) const { animationState_.store(state, std::memory_order_relaxed); }
    // The own arrow type when 0 or more, else the type's.
    virtual int32_t ArrowType() const;
    // -1 returns the link to its type's arrow type.
    virtual void ArrowType(int32_t arrowType) { arrowType_.store(arrowType, std::memory_order_relaxed); }
    virtual int32_t RawArrowType() const { return static_cast<int32_t>(arrowType_.load(std::memory_order_relaxed)); }
    virtual int64_t DestPad() const { return destPad_.load(std::memory_order_relaxed); }
    virtual void DestPad(int64_t pad) { destPad_.store(pad, std::memory_order_relaxed); }
    virtual int64_t SourcePad() const { return sourcePad_.load(std::memory_order_relaxed); }
    virtual void SourcePad(int64_t pad) { sourcePad_.store(pad, std::memory_order_relaxed); }
    virtual int8_t Dragging() const { return dragging_.load(std::memory_order_relaxed); }
    virtual void Dragging(int8_t dragging) { dragging_.store(dragging, std::memory_order_relaxed); }

    // Type and document.
    virtual bool UsingInheritedColor() const { return false; }
    virtual std::string OnLink() const { return {}; }
    virtual void PerformOnLinkAction() {}
    LinkHolder* GetFile() const { return holder_.load(std::memory_order_acquire); }
    // Forgets the holder, so that destroying the link tells no one.
    virtual void Disconnect() { holder_.store(nullptr, std::memory_order_release); }
    // Both ends recorded in one document; false without a source document.
    virtual bool SameDocument() const;
    virtual DocumentIdentifier SourceDocument() const;
    // None for a text that is not UUID text.
    virtual void SourceDocument(std::string_view uuid);
    virtual void SourceDocument(const DocumentIdentifier& document);
    virtual DocumentIdentifier DestDocument() const;
    virtual void DestDocument(std::string_view uuid);
    virtual void DestDocument(const DocumentIdentifier& document);
    virtual uint32_t DestID() const { return destID_.load(std::memory_order_relaxed); }
    virtual void DestID(uint32_t number) { destID_.store(number, std::memory_order_relaxed); }
    virtual uint32_t SourceID() const { return sourceID_.load(std::memory_order_relaxed); }
    virtual void SourceID(uint32_t number) { sourceID_.store(number, std::memory_order_relaxed); }

    // Unique in the document and never reused; 0 until the store gives one.
    uint64_t Serial() const { return serial_.load(std::memory_order_relaxed); }
    void SetSerial(uint64_t serial) { serial_.store(serial, std::memory_order_relaxed); }

protected:
    // The ends without their documents and numbers, which the maker sets.
    Link(LinkHolder* holder, std::string_view name, std::string_view guard, Node* source, Node* destination);

private:
    // The element's attributes, with "sstart" counted from the location.
    void WriteElement(XMLWriter& writer, int32_t location) const;
    // The text field under the link's lock.
    std::string Read(const std::string& field) const;
    void Write(std::string& field, std::string_view text);

    // The fields every list query reads come first, so that they share the object's first
    // cache line.
    std::atomic<Node*> source_;
    std::atomic<Node*> destination_;
    // Kept beside the texts so that the queries run per link take no lock.
    std::atomic<bool> hasURL_{false};
    std::atomic<bool> isPrototype_{false};
    std::atomic<LinkHolder*> holder_;
    std::string name_;
    std::string guard_;
    std::string url_;
    std::string title_;
    std::string target_;
    std::string comment_;
    std::atomic<double> linkWidth_{1.0};
    std::atomic<int8_t> dragging_{0};
    SPoint labelOffset_;
    SPoint controlPointOffset_;
    mutable std::atomic<int32_t> animationState_{0};
    std::atomic<int64_t> arrowType_{-1};
    std::atomic<int64_t> sourcePad_{0};
    std::atomic<int64_t> destPad_{0};
    DocumentIdentifier sourceDocument_;
    std::atomic<uint32_t> sourceID_{0};
    DocumentIdentifier destDocument_;
    std::atomic<uint32_t> destID_{0};
    std::atomic<uint64_t> serial_{0};
};
