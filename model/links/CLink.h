#pragma once

#include "model/links/Link.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

class LinkRecord;
class LinkType;
class LinkTypes;

// The one concrete link, always made from a record; it enters its document's link store
// as it is made. It holds the anchor in its source's text, a span in its destination's,
// a CSS class and its own style and colour; everything else it looks like (label, colour,
// style, visibility, label display, the action run when it is made) follows its type,
// looked up by name in the document's link types each time it is asked.
class CLink : public Link {
public:
    explicit CLink(const LinkRecord& record);
    explicit CLink(const LinkRecord* record);
    ~CLink() override;

    Link* Clone(Node* source) const override;
    // SetSourceNode; a prototype link also marks its new source as a prototype.
    virtual void SetSource(Node* note);

    // Spans.
    bool IsTextLink() const override;
    bool IsGraphicLink() const override { return false; }
    bool IsPlainLink() const override { return GetSourceLength() == 0; }
    bool GuardSatisfied(std::string_view) const override { return true; }
    int32_t GetSourceStart() const override { return StartOf(sourceSpan_); }
    int32_t GetSourceLength() const override { return LengthOf(sourceSpan_); }
    int32_t GetSourceEnd() const override;
    int32_t GetDestStart() const override { return StartOf(destSpan_); }
    int32_t GetDestLength() const override { return LengthOf(destSpan_); }
    int32_t GetDestEnd() const override;
    void SetSourceStart(int32_t start) override { SetStart(sourceSpan_, start); }
    void SetSourceLength(int32_t length) override { SetLength(sourceSpan_, length); }
    void SetSourceEnd(int32_t end) override { SetLength(sourceSpan_, end - GetSourceStart()); }
    void SetDestStart(int32_t start) override { SetStart(destSpan_, start); }
    void SetDestEnd(int32_t end) override { SetLength(destSpan_, end - GetDestStart()); }
    void SetDestLength(int32_t length) override { SetLength(destSpan_, length); }
    // The rectangle of the record the link was made from; never changed.
    SRect GetGraphicRect() const override { return rect_; }
    void SetGraphicRect(const SRect&) override {}
    std::string GetCSSClass() const override;
    void SetCSSClass(std::string_view styleClass) override;

    // Looks.
    std::string Label() const override;
    PColor GetColor() const override;
    std::string GetColorString() const override;
    bool UsingInheritedColor() const override;
    LinkStyle GetStyle() const override;
    LinkStyle GetStyleImmediate() const override { return LinkStyle(ownStyle_.load(std::memory_order_relaxed)); }
    void SetStyle(const LinkStyle& style) override { ownStyle_.store(style.AsInt(), std::memory_order_relaxed); }
    // "normal" returns the link to its type's colour.
    void SetColor(std::string_view color) override;
    LinkType GetType() const override;
    void SetBold(bool on) override { SetOwnBit(on, LinkStyle::kBold); }
    void SetDashed(bool on) override { SetOwnBit(on, LinkStyle::kDashed); }
    void SetDotted(bool on) override { SetOwnBit(on, LinkStyle::kDotted); }
    void SetBroad(bool on) override { SetOwnBit(on, LinkStyle::kBroad); }
    void SetLinear(bool on) override { SetOwnBit(on, LinkStyle::kLinear); }
    // These test the link's own style only, never its type's.
    bool Bold() const override { return GetStyleImmediate().IsBold(); }
    bool Dashed() const override { return GetStyleImmediate().IsDashed(); }
    bool Dotted() const override { return GetStyleImmediate().IsDotted(); }
    bool IsBroad() const override { return GetStyleImmediate().IsBroad(); }
    bool Linear() const override { return GetStyleImmediate().IsLinear(); }
    void SetVisible(bool visible) override { SetOwnBit(!visible, LinkStyle::kHidden); }
    // The type is shown and the link's own hidden bit is clear.
    bool Visible() const override;
    bool ShowLabel() const override;
    int32_t ArrowType() const override;
    using Link::ArrowType;
    std::string OnLink() const override;
    // Runs the type's action for the source, this link current, on the agent queue.
    void PerformOnLinkAction() override;

private:
    // A span is one word, so that its start and length are read together without a lock.
    static int32_t StartOf(const std::atomic<uint64_t>& span);
    static int32_t LengthOf(const std::atomic<uint64_t>& span);
    static uint64_t Pack(int32_t start, int32_t length);
    static void SetStart(std::atomic<uint64_t>& span, int32_t start);
    static void SetLength(std::atomic<uint64_t>& span, int32_t length);
    void SetOwnBit(bool on, uint32_t bit);
    // A prototype link marks its source as a prototype.
    void MarkPrototypeSource() const;
    // The own colour when it is set, else empty.
    std::string OwnColor() const;
    // The document's link types; none without a holder.
    LinkTypes* Types() const;
    // fn of the link's type under the table's lock, or none without a table.
    template <typename T, typename Fn> T FromType(T none, Fn&& fn) const;

    SRect rect_;
    std::atomic<uint64_t> sourceSpan_;
    std::atomic<uint64_t> destSpan_;
    std::string styleClass_;
    std::atomic<uint32_t> ownStyle_{0};
    std::string ownColor_;
};
