#pragma once

#include "foundation/xml/XMLAttributes.h"
#include "graphics/PColor.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One element of an XML text as the XML reader builds it: name, attributes, the character
// data directly inside it and its children, linked to parent and siblings. Every reader of
// XML in the system (document files, colour tables, settings, importers, file lists) walks
// these trees. A parent owns its children; deleting a root deletes its subtree.
class XMLItem {
public:
    using ChildList = std::vector<std::unique_ptr<XMLItem>>;
    using Visitor = std::function<void(XMLItem* item)>;

    explicit XMLItem(std::string kind);
    XMLItem(std::string nameSpace, std::string kind);
    // Frees the subtree without recursion, so a tree of any depth can be deleted.
    virtual ~XMLItem();
    XMLItem(const XMLItem&) = delete;
    XMLItem& operator=(const XMLItem&) = delete;

    // A parentless deep copy with positions 0; made without recursion.
    virtual std::unique_ptr<XMLItem> Copy() const;

    // Structure.
    virtual XMLItem* Parent() const { return parent_; }
    virtual bool IsRoot() const { return parent_ == nullptr; }
    virtual XMLItem* Son() const { return children_.empty() ? nullptr : children_.front().get(); }
    virtual XMLItem* Brother() const { return brother_; }
    virtual XMLItem* ElderBrother() const { return elderBrother_; }
    virtual XMLItem* LastChild() const { return children_.empty() ? nullptr : children_.back().get(); }
    // The first child, or the first following sibling, of that kind; none if there is none.
    virtual XMLItem* First(std::string_view kind) const;
    virtual XMLItem* Next(std::string_view kind) const;
    // All items below this one, not counting it.
    virtual int32_t Descendants() const;
    virtual const ChildList& Children() const { return children_; }
    virtual int32_t ChildCount() const { return static_cast<int32_t>(children_.size()); }
    // Appends the item as the last child and returns it.
    virtual XMLItem* AddChild(std::unique_ptr<XMLItem> item);
    // Appends a new, empty child of that kind and returns it.
    XMLItem* AddChild(std::string kind) { return AddChild(std::make_unique<XMLItem>(std::move(kind))); }
    virtual void ApplyToChildren(const Visitor& visit) const;
    // First of the kind, then each Next of the kind.
    virtual void ApplyToEach(std::string_view kind, const Visitor& visit) const;
    virtual void ApplyToFirst(std::string_view kind, const Visitor& visit) const;

    // Name, compared byte for byte.
    virtual bool Is(std::string_view kind) const { return kind_ == kind; }
    virtual const std::string& Kind() const { return kind_; }
    // The namespace the reader found the element in; "" when none.
    virtual const std::string& NameSpace() const { return nameSpace_; }

    // Text: all character data directly inside the element, unchanged.
    virtual const std::string& Text() const { return text_; }
    const std::string& UnicodeText() const { return Text(); }
    // The text when it is valid UTF-8, else none.
    virtual std::optional<std::string> NSText() const;
    virtual std::string TrimmedText() const;
    virtual int32_t TextAsInt() const;
    virtual double TextAsFloat() const;
    // On the trimmed text: false when empty, "0" or "false"; every other text is true.
    virtual bool TextAsBoolean() const;
    virtual void AddText(const char* bytes, uint32_t length) { text_.append(bytes, length); }
    virtual void AddText(std::string_view text) { text_.append(text); }

    // Attributes.
    // Pairs of name and value, ended by a null name (the form expat delivers); null sets nothing.
    virtual void SetAttributes(const char* const* pairs);
    virtual void AddAttribute(std::string name, std::string value);
    virtual void Set(std::string name, std::string value) { AddAttribute(std::move(name), std::move(value)); }
    virtual bool Has(std::string_view name) const { return attributes_.Has(name); }
    virtual std::string Get(std::string_view name) const { return attributes_.Get(name); }
    // The value when it is valid UTF-8, else none.
    virtual std::optional<std::string> GetNSString(std::string_view name) const;
    // 0 at once for an empty or missing value; else read as a number from the value's start.
    virtual int32_t GetLong(std::string_view name) const;
    virtual uint32_t GetUnsignedLong(std::string_view name) const;
    virtual double GetDouble(std::string_view name) const;
    // "1" and "true" are true, "", "0" and "false" false, anything else true when it reads
    // as a non-zero number (so "yes" and "TRUE" are false).
    virtual bool GetBoolean(std::string_view name) const;
    // The colour the value's text names; a missing value or one that names no colour gives
    // the colour of unreadable colour texts.
    virtual PColor GetColor(std::string_view name) const { return PColor(Value(name)); }
    virtual const XMLAttributes& Attributes() const { return attributes_; }

    // Offset in the parent's final text at which this element stands.
    virtual int64_t Position() const { return position_; }
    virtual void Position(int64_t position) { position_ = position; }

private:
    // This item without its children, links or position.
    std::unique_ptr<XMLItem> CopyNode() const;
    // The attribute's value, or "" when absent, without a copy.
    std::string_view Value(std::string_view name) const;

    XMLItem* parent_ = nullptr;
    XMLItem* brother_ = nullptr;
    XMLItem* elderBrother_ = nullptr;
    ChildList children_;
    XMLAttributes attributes_;
    std::string kind_;
    std::string nameSpace_;
    std::string text_;
    int64_t position_ = 0;
};
