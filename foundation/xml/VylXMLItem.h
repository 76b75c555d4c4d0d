#pragma once

#include "foundation/xml/XMLAttributes.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An element of the XML that the action language parses and queries by slash paths
// ("notes/note[2]/title", "a/b@id"). Names stay as written, prefix included. A parent holds
// its children; a child knows its parent weakly.
//
// A path's first step names the item the query runs on. A step is a name, optionally a
// 1-based position among the siblings of that name in brackets, optionally "@" and an
// attribute name; position 0 or none means any.
class VylXMLItem : public boost::enable_shared_from_this<VylXMLItem> {
public:
    using Pointer = boost::shared_ptr<VylXMLItem>;
    using Items = std::vector<Pointer>;

    // Items live in shared pointers (the parser makes them so), which itemsForPath hands out.
    virtual ~VylXMLItem() = default;

    // Makes this item the item's parent and appends it.
    void add(const Pointer& item);
    void addCharacters(std::string_view text) { value_.append(text); }

    int64_t count() const { return static_cast<int64_t>(children_.size()); }
    Pointer firstChild() const { return children_.empty() ? Pointer() : children_.front(); }
    Pointer lastChild() const { return children_.empty() ? Pointer() : children_.back(); }
    // None outside 0..count-1.
    Pointer child(int64_t index) const;
    Pointer first(std::string_view kind) const;
    // The n-th (from 0) of the children of that kind, or none.
    Pointer index(int64_t n, std::string_view kind) const;

    // The value or attribute at the path; the matches of several children joined as one
    // list text. None when this item does not match the path's first step; "" when it
    // matches but nothing below it does.
    std::optional<std::string> xpath(std::string_view path) const;
    // The items at the path; none and empty as for xpath.
    std::optional<Items> itemsForPath(std::string_view path);

    const std::string& kind() const { return kind_; }
    void setKind(std::string kind) { kind_ = std::move(kind); }
    // All character data directly inside the element, unchanged.
    const std::string& value() const { return value_; }
    void setValue(std::string value) { value_ = std::move(value); }
    const XMLAttributes& attributes() const { return attributes_; }
    void setAttributes(XMLAttributes attributes) { attributes_ = std::move(attributes); }
    const Items& children() const { return children_; }
    Pointer parent() const { return parent_.lock(); }

private:
    struct Step;
    enum class Query { Value, Items };
    static Step FirstStep(std::string_view path);
    // The index of the n-th child of that kind; count() when there is none.
    size_t IndexOf(int64_t n, std::string_view kind) const;
    // The children that a query for the rest of a path can match.
    std::span<const Pointer> Candidates(std::string_view rest, Query query) const;
    // Whether this item is the child that the step's position names among its parent's.
    bool IsAt(const Step& step) const;
    std::optional<std::string> Attribute(std::string_view name) const;

    std::string kind_;
    std::string value_;
    XMLAttributes attributes_;
    Items children_;
    boost::weak_ptr<VylXMLItem> parent_;
};
