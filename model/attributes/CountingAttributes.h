#pragma once

#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeCacheSlot.h"

#include <cstdint>
#include <string_view>

// The base of the counting attributes: a read-only number worked out afresh for every
// read. Borrowed reads answer it through the one cache slot, which keeps its value while
// the count stays the same; typed reads get it without making a value at all.
class CachedAttribute : public ReadOnlyAttribute {
public:
    CachedAttribute(std::string_view name, Attribute* parent, bool editable, Type type);

    const Value* ValueFor(const Node* note) const override;
    void VisitValueFor(const Node* note, ValueVisitor visit) const override;
    // The number reported for the note, on the caller's thread; 0 here.
    virtual int32_t DoGetValue(const Node* note) const;

protected:
    AttributeCacheSlot& Slot() const { return slot_; }

private:
    mutable AttributeCacheSlot slot_;
};

// "ChildCount": the original's children that are not adornments.
class ChildCountAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(const Node* note) const override;
};

// "AdornmentCount": the original's adornments.
class AdornmentCountAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(const Node* note) const override;
};

// "DescendantCount": the notes of the original's subtree below it that are not adornments.
class DescendantCountAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(const Node* note) const override;
};

// "OutlineOrder": the note's place in the outline, as the note keeps it.
class OutlineOrderAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(const Node* note) const override;
};

// "OutlineDepth": steps from the note up to the root; 0 for the root.
class OutlineDepthAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(const Node* note) const override;
};

// "InboundLinkCount": the visible links arriving at the note itself, prototype links left out.
class InboundLinksAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(const Node* note) const override;
};

// "OutboundLinkCount": the visible links leaving the note itself, prototype and web links
// left out.
class OutboundLinksAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(const Node* note) const override;
};

// "WebLinkCount": the original's outbound web links, hidden and prototype links included.
class WebLinksAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(const Node* note) const override;
};

// "TextLinkCount": the original's outbound text links, hidden and prototype links included.
class TextLinksAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(const Node* note) const override;
};

// "PlainLinkCount": the note's own outbound links without a text anchor, whatever else
// they are.
class PlainLinksAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(const Node* note) const override;
};

// "TextLength": the original's text length in UTF-16 units.
class TextLengthAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(const Node* note) const override;
};

// "WordCount" and "Wordcount": the words of the original's plain text.
class WordCountAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(const Node* note) const override;
};

// "ImageCount": the attachments in the original's text.
class ImageCountAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(const Node* note) const override;
};

// "EstimatedNoteSize": the bytes of the original's text and name.
class NoteSizeAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(const Node* note) const override;
};
